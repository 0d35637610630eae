#pragma once

#include <QProxyStyle>

// The application's style for a scroll bar that lies over what it scrolls, drawn thin, and shows
// only while the content moves or the pointer is on it.
class TransientScrollBarStyle : public QProxyStyle {
    Q_OBJECT
public:
    explicit TransientScrollBarStyle(QObject* owner);

    int styleHint(StyleHint hint, const QStyleOption* option = nullptr, const QWidget* widget = nullptr,
                  QStyleHintReturn* returnData = nullptr) const override;
};
