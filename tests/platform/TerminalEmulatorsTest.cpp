#include "platform/workspace/TerminalEmulators.h"

#include <gtest/gtest.h>

// The WM_CLASS each program gives its windows by default, as xprop shows it.
TEST(TerminalEmulatorsTest, KnowsTheTerminalsByEitherPartOfTheirWindowClass)
{
    const std::pair<const char*, const char*> terminals[] = {
        {"xterm", "XTerm"},
        {"xterm", "UXTerm"},
        {"urxvt", "URxvt"},
        {"gnome-terminal-server", "Gnome-terminal"},
        {"konsole", "konsole"},
        {"xfce4-terminal", "Xfce4-terminal"},
        {"kitty", "kitty"},
        {"Alacritty", "Alacritty"},
        {"st-256color", "st-256color"},
        {"tilix", "Tilix"},
        {"terminator", "Terminator"},
        {"org.wezfurlong.wezterm", "org.wezfurlong.wezterm"},
        {"lxterminal", "Lxterminal"},
        {"mate-terminal", "Mate-terminal"},
        {"qterminal", "qterminal"},
        {"sakura", "Sakura"},
        // Renamed with -name or --class: the other part still tells.
        {"notes", "XTerm"},
        {"kitty", "Scratchpad"},
    };
    for (const auto& [instance, windowClass] : terminals)
        EXPECT_TRUE(TerminalEmulators::contains(instance, windowClass)) << instance << " " << windowClass;

    const std::pair<const char*, const char*> others[] = {
        {"gedit", "Gedit"}, {"vantrel", "Vantrel"}, {"libreoffice", "libreoffice-writer"},
        {"xtermish", "Xtermish"}, {"", ""},
    };
    for (const auto& [instance, windowClass] : others)
        EXPECT_FALSE(TerminalEmulators::contains(instance, windowClass)) << instance << " " << windowClass;
}
