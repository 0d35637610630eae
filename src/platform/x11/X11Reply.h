#pragma once

#include <cstdlib>
#include <memory>

// What xcb hands back, a reply or an event, belongs to the caller, who frees it with free().
struct FreeX11Reply {
    void operator()(void* reply) const { std::free(reply); }
};

template <typename T>
using X11Reply = std::unique_ptr<T, FreeX11Reply>;
