#include "LegacyKeysymCharacters.h"
#include "X11Session.h"

#include "platform/keyboard/X11ClientPing.h"
#include "platform/keyboard/X11KeyboardDevice.h"

#include <QString>

#include <clocale>
#include <memory>
#include <string>

#include <gtest/gtest.h>

// After the others: Xlib's macros (Bool, None, …) would break them.
#include <xcb/xcb.h>

#include <X11/XKBlib.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/keysym.h>

namespace {

// Reads key presses as the applications built on the X library do (xterm, urxvt, st, alacritty)
// in a UTF-8 locale: its input method filters each press first, swallowing one that starts a
// compose sequence, then the press is looked up as UTF-8. A connection of its own, opened after
// the keys were lent, reads the keymap as it is then.
class XlibReader {
public:
    explicit XlibReader(const QString& display) : m_locale(std::setlocale(LC_CTYPE, nullptr))
    {
        std::setlocale(LC_CTYPE, "C.UTF-8");
        XSetLocaleModifiers("@im=none");
        m_display = XOpenDisplay(display.toLatin1().constData());
        m_window = XCreateSimpleWindow(m_display, DefaultRootWindow(m_display), 0, 0, 10, 10, 0, 0, 0);
        m_im = XOpenIM(m_display, nullptr, nullptr, nullptr);
        m_ic = m_im ? XCreateIC(m_im, XNInputStyle, XIMPreeditNothing | XIMStatusNothing, XNClientWindow, m_window,
                                nullptr)
                    : nullptr;
    }

    ~XlibReader()
    {
        if (m_ic)
            XDestroyIC(m_ic);
        if (m_im)
            XCloseIM(m_im);
        XCloseDisplay(m_display);
        std::setlocale(LC_CTYPE, m_locale.c_str());
    }

    bool isReady() const { return m_ic != nullptr; }

    unsigned modifiersOf(KeySym keysym) { return XkbKeysymToModifiers(m_display, keysym); }

    std::u32string read(unsigned keycode, unsigned state)
    {
        XEvent event{};
        event.xkey.type = KeyPress;
        event.xkey.display = m_display;
        event.xkey.window = m_window;
        event.xkey.root = DefaultRootWindow(m_display);
        event.xkey.keycode = keycode;
        event.xkey.state = state;
        event.xkey.same_screen = True;
        if (XFilterEvent(&event, m_window)) {
            XFree(Xutf8ResetIC(m_ic));
            return {};
        }
        char text[32];
        KeySym keysym = NoSymbol;
        Status status = 0;
        const int length = Xutf8LookupString(m_ic, &event.xkey, text, sizeof text, &keysym, &status);
        return QString::fromUtf8(text, length > 0 ? length : 0).toStdU32String();
    }

private:
    std::string m_locale;
    Display* m_display = nullptr;
    Window m_window = 0;
    XIM m_im = nullptr;
    XIC m_ic = nullptr;
};

std::string describe(char32_t character, const std::u32string& read)
{
    std::string text = "U+" + QString::number(uint(character), 16).toUpper().toStdString() + " reads";
    for (const char32_t c : read)
        text += " U+" + QString::number(uint(c), 16).toUpper().toStdString();
    return read.empty() ? text + " nothing" : text;
}

} // namespace

// Every character with a legacy keysym, lent to the spare keys at every level and group they
// hold, in as few rounds as the keys allow. With xkbcommon's legacy keysyms the X library read
// 113 of them otherwise ("⎡" as "⌜", box drawing as nothing); with Unicode keysyms in Latin-1 it
// read "é" as "�".
TEST(LentKeysymEndToEndTest, TheXLibraryReadsEveryLentKeyAsItsCharacter)
{
    X11Session session;
    ASSERT_TRUE(session.isReady()) << session.failure().toStdString();
    const std::unique_ptr<Display, int (*)(Display*)> display(XOpenDisplay(session.display().toLatin1().constData()),
                                                              XCloseDisplay);
    ASSERT_NE(display, nullptr);
    X11ClientPing ping(xcb_connect(session.display().toLatin1().constData(), nullptr));
    const auto device = X11KeyboardDevice::create(display.get(), ping);
    ASSERT_TRUE(device);
    const KeyboardDevice::Layout& layout = device->layout();
    const size_t width = layout.levelsPerKey;
    const size_t groups = layout.secondGroupFree ? 2 : 1;
    const size_t perRound = layout.spareKeycodes.size() * width * groups;
    ASSERT_GT(perRound, 0u);

    const std::vector<char32_t> characters = legacyKeysymCharacters();
    std::vector<std::string> readOtherwise;
    for (size_t first = 0; first < characters.size(); first += perRound) {
        std::vector<KeyboardDevice::SpareKey> keys;
        for (size_t k = 0; k < layout.spareKeycodes.size(); ++k) {
            KeyboardDevice::SpareKey key{layout.spareKeycodes[k], std::vector<char32_t>(width * groups, 0)};
            for (size_t slot = 0; slot < width * groups; ++slot) {
                const size_t index = first + (slot / width) * layout.spareKeycodes.size() * width + k * width + slot % width;
                if (index < characters.size())
                    key.characters[slot] = characters[index];
            }
            keys.push_back(key);
        }
        device->lend(keys);

        XlibReader reader(session.display());
        ASSERT_TRUE(reader.isReady());
        const unsigned levelThree = reader.modifiersOf(XK_ISO_Level3_Shift);
        for (const KeyboardDevice::SpareKey& key : keys) {
            for (size_t slot = 0; slot < key.characters.size(); ++slot) {
                const char32_t c = key.characters[slot];
                const size_t level = slot % width;
                const unsigned modifiers = ((level & 1) ? ShiftMask : 0) | ((level & 2) ? levelThree : 0);
                const std::u32string read = reader.read(key.keycode, XkbBuildCoreState(modifiers, int(slot / width)));
                if (c != 0 && read != std::u32string(1, c))
                    readOtherwise.push_back(describe(c, read));
            }
        }
    }
    EXPECT_EQ(readOtherwise, std::vector<std::string>());
}
