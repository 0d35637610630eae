#include "LegacyKeysymCharacters.h"

#include "platform/keyboard/LentKeysym.h"

#include <xkbcommon/xkbcommon-compose.h>
#include <xkbcommon/xkbcommon.h>

#include <dlfcn.h>

#include <cstdint>
#include <cstdio>
#include <string>

#include <gtest/gtest.h>

namespace {

std::string describe(char32_t character, unsigned long keysym, char32_t read)
{
    char text[64];
    std::snprintf(text, sizeof text, "U+%04X lent as 0x%lx reads U+%04X", unsigned(character), keysym, unsigned(read));
    return text;
}

// The characters with a legacy keysym whose lent keysym `read` turns into another character or
// none (0), each described.
template <typename Read>
std::vector<std::string> readOtherwise(Read read)
{
    std::vector<std::string> found;
    for (const char32_t c : legacyKeysymCharacters()) {
        const unsigned long keysym = LentKeysym::forCharacter(c);
        if (const char32_t got = read(keysym); got != c)
            found.push_back(describe(c, keysym, got));
    }
    return found;
}

} // namespace

// Qt and kitty read keys through xkbcommon.
TEST(LentKeysymTest, XkbcommonReadsEveryLentKeysymAsItsCharacter)
{
    EXPECT_EQ(readOtherwise([](unsigned long keysym) { return char32_t(xkb_keysym_to_utf32(xkb_keysym_t(keysym))); }),
              std::vector<std::string>());
}

// A key that starts a compose sequence gives no character of its own, and the keys after it
// may go into the sequence: "΅Ά" arrived as nothing in xterm. The X library, GTK and xkbcommon
// compose by the same table of the locale.
TEST(LentKeysymTest, NoLentKeysymStartsAComposeSequence)
{
    xkb_context* context = xkb_context_new(XKB_CONTEXT_NO_FLAGS);
    xkb_compose_table* table = xkb_compose_table_new_from_locale(context, "C.UTF-8", XKB_COMPOSE_COMPILE_NO_FLAGS);
    ASSERT_NE(table, nullptr);
    xkb_compose_state* state = xkb_compose_state_new(table, XKB_COMPOSE_STATE_NO_FLAGS);
    EXPECT_EQ(readOtherwise([state](unsigned long keysym) -> char32_t {
                  xkb_compose_state_reset(state);
                  xkb_compose_state_feed(state, xkb_keysym_t(keysym));
                  if (xkb_compose_state_get_status(state) != XKB_COMPOSE_NOTHING)
                      return 0;
                  return xkb_keysym_to_utf32(xkb_keysym_t(keysym));
              }),
              std::vector<std::string>());
    xkb_compose_state_unref(state);
    xkb_compose_table_unref(table);
    xkb_context_unref(context);
}

// GTK's editors and terminals read keys through GTK's own table, which differs from
// xkbcommon's: GTK 3 read "⟨⟩" as "〈〉" and gave nothing for "─┌⎡⎣". Asked of the installed
// libraries themselves.
TEST(LentKeysymTest, GtkReadsEveryLentKeysymAsItsCharacter)
{
    for (const char* library : {"libgdk-3.so.0", "libgtk-4.so.1"}) {
        void* handle = dlopen(library, RTLD_NOW | RTLD_LOCAL);
        ASSERT_NE(handle, nullptr) << library << " is missing; scripts/deps installs it";
        const auto toUnicode = reinterpret_cast<std::uint32_t (*)(unsigned)>(dlsym(handle, "gdk_keyval_to_unicode"));
        ASSERT_NE(toUnicode, nullptr) << library;
        EXPECT_EQ(readOtherwise([toUnicode](unsigned long keysym) { return char32_t(toUnicode(unsigned(keysym))); }),
                  std::vector<std::string>())
            << library;
    }
}
