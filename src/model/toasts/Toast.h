#pragma once

#include <QColor>
#include <QString>
#include <QUuid>

// One transient message on screen; two toasts with the same text are still two toasts.
struct Toast {
    enum class Style { info, success, warning, error };

    QUuid id;
    QString message;
    Style style = Style::info;

    static QColor color(Style style);
    // The name of the style's symbol image.
    static QString symbolName(Style style);
};
