#include "platform/workspace/TerminalEmulators.h"

#include <QSet>

namespace {

// The names the programs give their windows by default, which differ from the programs' names:
// xterm and uxterm ("xterm" with "XTerm" or "UXTerm"), rxvt-unicode ("URxvt"), GNOME Terminal
// ("gnome-terminal-server", "Gnome-terminal"), st (the terminal type it announces,
// "st-256color"), WezTerm ("org.wezfurlong.wezterm"); the others use their own name. foot draws
// on Wayland only and never has an X11 window.
const QSet<QString>& names()
{
    static const QSet<QString> known{
        QStringLiteral("xterm"), QStringLiteral("uxterm"), QStringLiteral("urxvt"),
        QStringLiteral("gnome-terminal"), QStringLiteral("gnome-terminal-server"), QStringLiteral("konsole"),
        QStringLiteral("xfce4-terminal"), QStringLiteral("kitty"), QStringLiteral("alacritty"),
        QStringLiteral("st"), QStringLiteral("st-256color"), QStringLiteral("tilix"), QStringLiteral("terminator"),
        QStringLiteral("org.wezfurlong.wezterm"), QStringLiteral("lxterminal"), QStringLiteral("mate-terminal"),
        QStringLiteral("qterminal"), QStringLiteral("sakura"),
    };
    return known;
}

} // namespace

bool TerminalEmulators::contains(const QString& instance, const QString& windowClass)
{
    return names().contains(instance.toLower()) || names().contains(windowClass.toLower());
}
