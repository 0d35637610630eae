#pragma once

#include <QObject>
#include <QPointer>
#include <QSize>
#include <QString>

#include <memory>

class InspectorCoordinator;
class InspectorPanelWindow;
class PanelsStore;
class QWidget;
class ToastManager;
class UserDefaults;

// The owner of the one floating "Inspector" window of edit mode. The window is made on the
// first show and afterwards only shown and hidden; each show gives it fresh content for the
// store and coordinator passed. Main thread only.
class InspectorWindow : public QObject {
    Q_OBJECT
public:
    static inline const QString frameKey = QStringLiteral("InspectorWindowFrame");
    static constexpr QSize initialSize{560, 680};
    static constexpr QSize minimumSize{520, 400};

    // `defaults` keeps the window's frame across runs; `toasts` is where its sections report.
    InspectorWindow(UserDefaults& defaults, ToastManager& toasts, QObject* parent = nullptr);
    ~InspectorWindow() override;

    // The window is kept above `owner`'s window (the main panel) once it exists.
    void keepAbove(QWidget* owner);
    // Makes the window on first use, else replaces its content; brings it to the front with
    // the keyboard.
    void show(PanelsStore& store, InspectorCoordinator& coordinator);
    // Hides the window (when there is one) and closes the colour panel, whose edit ends.
    void hide();
    bool isVisible() const;
    // None until the first show.
    QWidget* window() const;

private:
    UserDefaults& m_defaults;
    ToastManager& m_toasts;
    QPointer<QWidget> m_owner;
    std::unique_ptr<InspectorPanelWindow> m_window;
};
