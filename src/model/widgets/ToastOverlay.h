#pragma once

#include <QObject>
#include <QPointer>

class QGraphicsOpacityEffect;
class QParallelAnimationGroup;
class QWidget;
class ToastManager;
class ToastView;

// Shows the manager's current toast over the bottom of a host widget, above everything else
// in it. A toast arriving on an empty screen moves in from above with a fade and leaves the
// same way; a toast replacing another changes in place.
class ToastOverlay : public QObject {
    Q_OBJECT
public:
    ToastOverlay(QWidget* host, ToastManager& manager);

    // None until the first toast.
    ToastView* view() const { return m_view; }
    // Whether a toast is on screen or arriving (false once it starts to leave).
    bool isShowingToast() const { return m_shown; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void makeCard();
    void sync();
    void appear();
    void disappear();
    QRect restingGeometry() const;
    void animate(const QRect& from, const QRect& to, qreal fromOpacity, qreal toOpacity, bool hideAtEnd);

    QWidget* m_host;
    ToastManager& m_manager;
    QWidget* m_frame = nullptr;
    ToastView* m_view = nullptr;
    QGraphicsOpacityEffect* m_opacity = nullptr;
    QPointer<QParallelAnimationGroup> m_animation;
    bool m_shown = false;
};
