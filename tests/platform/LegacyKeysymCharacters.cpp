/*
 * Tries each code point from the space to U+10FFFF and keeps those whose keysym is a legacy one.
 */
#include "LegacyKeysymCharacters.h"

#include <xkbcommon/xkbcommon.h>

std::vector<char32_t> legacyKeysymCharacters()
{
    std::vector<char32_t> found;
    for (char32_t c = 0x20; c < 0x110000; ++c) {
        // DEL and the C1 controls are not printable.
        if (c >= 0x7f && c < 0xa0)
            continue;
        const xkb_keysym_t keysym = xkb_utf32_to_keysym(c);
        if (keysym != XKB_KEY_NoSymbol && keysym < 0x1000000)
            found.push_back(c);
    }
    return found;
}
