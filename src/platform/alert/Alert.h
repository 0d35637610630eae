#pragma once

#include <QPixmap>
#include <QString>
#include <QStringList>

class AlertPresenter;

// Every modal alert of the program goes through here, so tests can answer alerts beforehand
// and no test ever waits on a modal window.
class Alert {
public:
    enum class Style { informational, warning, critical };

    struct Request {
        QString message;
        QString informativeText;
        Style style = Style::informational;
        // The first button is the default one.
        QStringList buttons;
        // Shown instead of the style's icon when set.
        QPixmap icon;
    };

    // Shows the alert and returns the title of the button chosen; empty when it was dismissed.
    static QString run(const Request& request);

    static void use(AlertPresenter& presenter);
    static AlertPresenter& presenter();
};
