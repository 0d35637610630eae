#pragma once

// The keysym a spare key is bound to for a character the layout lacks: one that every common
// application reads back as that very character.
//
// Applications turn the keysyms of the old X11 sets into characters with tables of their own:
// the X library's (xterm, urxvt, st, alacritty), GTK 3's, GTK 4's and xkbcommon's (Qt, kitty).
// Above Latin-1 the X library's and GTK 3's disagree with xkbcommon's on 119 of them: the X
// library reads the technical brackets "⎡⎣⎤⎦" as "⌜⌝⌞⌟" and the Hangul letters as other jamo,
// GTK 3 reads "⟨⟩" as "〈〉", and both give nothing for box drawing and several signs. And
// Greek_accentdieresis ("΅") starts a compose sequence in every one of them, which swallows it.
// The Unicode keysym (0x1000000 + the code point) is read as its character by all of them, except
// in Latin-1: the X library's UTF-8 lookup hands on such a keysym's one Latin-1 byte as if it
// were UTF-8, so xterm, st and alacritty show "�" for it. A Latin-1 keysym is the code point
// itself, and every table reads it alike. bench/keysym_survey.sh measures this.
class LentKeysym {
public:
    // 0 (NoSymbol) for a code point no keysym stands for: a surrogate, a non-character, one
    // beyond Unicode.
    static unsigned long forCharacter(char32_t character);
};
