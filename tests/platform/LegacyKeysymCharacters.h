#pragma once

#include <vector>

// Every character xkbcommon gives a keysym of the old X11 sets (below the Unicode keysyms at
// 0x1000000): the printable ASCII and Latin-1 characters and those of the legacy tables above
// them, in code point order.
std::vector<char32_t> legacyKeysymCharacters();
