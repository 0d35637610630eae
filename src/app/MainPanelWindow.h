#pragma once

#include <QSize>
#include <QString>
#include <QTimer>
#include <QWidget>

class QMenuBar;
class UserDefaults;

// The floating main panel: above other windows, on every virtual desktop, and never taking the
// keyboard from the application the user types into, unless edit mode asks for it. Its frame
// is kept in the user defaults and restored at the next start. Closing only hides it.
class MainPanelWindow : public QWidget {
    Q_OBJECT
public:
    static inline const QString frameKey = QStringLiteral("VantrelPanel");
    static constexpr QSize initialSize{360, 700};
    static constexpr QSize minimumContentSize{360, 400};
    // Where the panel first appears, measured from the bottom left of the screen.
    static constexpr QPoint initialOriginFromBottomLeft{700, 500};

    // Shows `content` (the main view), which it takes over.
    MainPanelWindow(QWidget* content, UserDefaults& defaults);

    // Shows the panel without taking the keyboard from the active application.
    void orderFront();
    // Shows the panel again when it is hidden or minimised; nothing when it is on screen.
    void reopen();
    // Whether a click may give the panel the keyboard. When it may, it takes it at once.
    void setAcceptsFocus(bool accepts);
    bool acceptsFocus() const;
    void saveFrame();
    // The menu bar above the content; the window takes it over.
    void setMenuBar(QMenuBar* bar);

    // The first place of the panel on a screen, moved inside the screen's available area.
    static QRect initialGeometry(const QRect& screen, const QRect& available);

signals:
    // Once, just after the first frame of the panel went to the screen.
    void firstFrameShown();

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void placeAtFirstStart();

    UserDefaults& m_defaults;
    bool m_painted = false;
    // Moving or resizing saves the frame once the pointer has come to rest.
    QTimer m_frameSave;
};
