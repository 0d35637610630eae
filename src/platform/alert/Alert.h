#pragma once

#include <QPixmap>
#include <QString>
#include <QStringList>

class AlertPresenter;
class QWidget;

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

    // Shows the alert and returns the title of the button chosen; Escape and the window's close
    // button choose the cancel answer.
    static QString run(const Request& request);
    // The answer of an alert that is dismissed rather than answered: the button titled "Cancel",
    // else the last one, which is the declining choice of every alert that has no "Cancel".
    static QString cancelAnswer(const Request& request);

    // The window alerts belong to when no other window of ours is in front: they are kept
    // above it, so one that floats above other programs cannot hide them.
    static void setMainWindow(QWidget* window);
    static QWidget* mainWindow();

    static void use(AlertPresenter& presenter);
    static AlertPresenter& presenter();
};
