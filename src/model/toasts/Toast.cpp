#include "model/toasts/Toast.h"

QColor Toast::color(Style style)
{
    switch (style) {
    case Style::info: return QColor(0x00, 0x7A, 0xFF);
    case Style::success: return QColor(0x34, 0xC7, 0x59);
    case Style::warning: return QColor(0xFF, 0x95, 0x00);
    case Style::error: return QColor(0xFF, 0x3B, 0x30);
    }
    return QColor(0x00, 0x7A, 0xFF);
}

QString Toast::symbolName(Style style)
{
    switch (style) {
    case Style::info: return QStringLiteral("info.circle.fill");
    case Style::success: return QStringLiteral("checkmark.circle.fill");
    case Style::warning: return QStringLiteral("exclamationmark.triangle.fill");
    case Style::error: return QStringLiteral("xmark.circle.fill");
    }
    return QStringLiteral("info.circle.fill");
}
