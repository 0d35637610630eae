/*
 * Answers the transient scroll bar hint itself and leaves other hints to the proxied style.
 */
#include "app/navigation/TransientScrollBarStyle.h"

TransientScrollBarStyle::TransientScrollBarStyle(QObject* owner)
{
    // QWidget::setStyle does not take ownership, so the owner deletes the style as its QObject
    // parent.
    setParent(owner);
}

int TransientScrollBarStyle::styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                                       QStyleHintReturn* returnData) const
{
    if (hint == SH_ScrollBar_Transient)
        return 1;
    return QProxyStyle::styleHint(hint, option, widget, returnData);
}
