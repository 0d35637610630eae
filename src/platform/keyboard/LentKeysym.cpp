#include "platform/keyboard/LentKeysym.h"

#include <xkbcommon/xkbcommon.h>

namespace {

constexpr char32_t lastLatin1 = 0xff;
constexpr unsigned long unicodeKeysyms = 0x1000000;

} // namespace

unsigned long LentKeysym::forCharacter(char32_t character)
{
    const xkb_keysym_t keysym = xkb_utf32_to_keysym(character);
    if (keysym == XKB_KEY_NoSymbol || character <= lastLatin1)
        return keysym;
    return unicodeKeysyms + character;
}
