#include "app/AppStyle.h"

#include "app/DeferredIconEngine.h"

#include <QPointer>
#include <QStyleOption>
#include <QWidget>

#include <optional>

QIcon AppStyle::standardIcon(StandardPixmap standardIcon, const QStyleOption* option, const QWidget* widget) const
{
    if (standardIcon != SP_ToolBarHorizontalExtensionButton && standardIcon != SP_ToolBarVerticalExtensionButton)
        return QProxyStyle::standardIcon(standardIcon, option, widget);
    // The option is kept for its direction and the like; the object it styles may be gone by then.
    std::optional<QStyleOption> kept;
    if (option) {
        kept = *option;
        kept->styleObject = nullptr;
    }
    return QIcon(new DeferredIconEngine([base = QPointer<QStyle>(baseStyle()), standardIcon, kept,
                                         widget = QPointer<const QWidget>(widget)] {
        return base ? base->standardIcon(standardIcon, kept ? &*kept : nullptr, widget) : QIcon();
    }));
}
