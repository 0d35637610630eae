#pragma once

#include <QObject>
#include <QString>
#include <QTimer>

class QWidget;
class UserDefaults;

// Keeps a top-level window's frame in the user defaults under one key: put back by restore(),
// saved once moving or resizing has come to rest and whenever the program hides the window.
class WindowFrameAutosave : public QObject {
    Q_OBJECT
public:
    // Watches `window`, which it must not outlive.
    WindowFrameAutosave(QWidget& window, UserDefaults& defaults, const QString& key);

    // Gives the window the stored frame; false, leaving the window as it is, when none is stored.
    bool restore();
    void save();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget& m_window;
    UserDefaults& m_defaults;
    QString m_key;
    QTimer m_pendingSave;
};
