#pragma once

#include <thread>

// The first text the panel measures makes the font library read its whole configuration, a few
// milliseconds spent on the way to the first frame. Begun on a thread of its own while the panel
// is still being built, that reading is done (or under way) when the first text is measured; the
// font library may be set up from any thread, and Qt then finds it ready.
class FontWarmUp {
public:
    FontWarmUp();
    ~FontWarmUp();

    FontWarmUp(const FontWarmUp&) = delete;
    FontWarmUp& operator=(const FontWarmUp&) = delete;

private:
    std::thread m_thread;
};
