#pragma once

#include <QWidget>

// The note across the top of the panel while Vantrel may not send keystrokes to other
// applications, with a button that opens the desktop's settings; a divider line below it.
class AccessibilityBanner : public QWidget {
    Q_OBJECT
public:
    static inline const QString message =
        QStringLiteral("Vantrel requires accessibility permission to expand text into other applications");

    explicit AccessibilityBanner(QWidget* parent = nullptr);

signals:
    void enableClicked();
};
