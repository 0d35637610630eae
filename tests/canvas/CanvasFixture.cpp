/*
 * Sets up and drives the canvas for the tests. The constructor installs the recording alerts and
 * loads the sandbox, the canvas is built on first use from the sandbox's store, settings and
 * clock, and the mouse helpers send events straight to its viewport. What the canvas inserts or
 * beeps comes back through callbacks into the fixture's own members, so the canvas must not
 * outlive the fixture.
 */
#include "CanvasFixture.h"

#include "canvas/ViewModeButton.h"
#include "platform/alert/Alert.h"

#include <QApplication>
#include <QMouseEvent>
#include <QTest>

namespace {

QPoint viewportPoint(const QPointF& canvasPoint)
{
    // Canvas coordinates are used as viewport coordinates without scale or offset, only rounded to
    // whole pixels.
    return canvasPoint.toPoint();
}

} // namespace

CanvasFixture::CanvasFixture() : m_previousAlerts(Alert::presenter())
{
    Alert::use(alerts);
    sandbox.load();
}

CanvasFixture::~CanvasFixture()
{
    // The canvas goes first, while the recording alerts are still installed, so nothing it does on
    // closing reaches the previous presenter.
    m_canvas.reset();
    // Sheets and items closed by the canvas go away with the events still queued.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    Alert::use(m_previousAlerts);
}

PanelButton CanvasFixture::button(const QString& label, double x, double y, double width, double height,
                                  std::optional<QString> output)
{
    PanelButton made(QUuid::createUuid(), label, x, y, width, height);
    made.output = std::move(output);
    made.colorHex = QStringLiteral("#3B82F6");
    // The colour is assigned as a plain field, so the colours cached from it have to be refreshed
    // by hand.
    made.updateCachedColors();
    return made;
}

void CanvasFixture::showPanel(const QList<PanelButton>& buttons)
{
    PanelDefinition panel = samplePanel(QStringLiteral("Canvas"), 0);
    panel.buttons = buttons;
    sandbox.store.setPanels({panel});
    sandbox.store.setSelectedPanelID(panel.id);
    canvas().show();
}

EditablePanelCanvas& CanvasFixture::canvas()
{
    // Built late, so a test can change settings or the store before the canvas first reads them.
    if (!m_canvas) {
        CanvasServices services{sandbox.store,
                                sandbox.settings,
                                sandbox.clock,
                                permissions,
                                workspace,
                                [this](const QString& text) { inserted << text; },
                                [this] { ++beeps; }};
        m_canvas = std::make_unique<EditablePanelCanvas>(services);
    }
    return *m_canvas;
}

ViewModeButton* CanvasFixture::item(const PanelButton& button)
{
    return canvas().viewModeButton(button.id);
}

QList<PanelButton> CanvasFixture::storedButtons() const
{
    const auto panel = sandbox.store.selectedPanel();
    return panel ? panel->buttons : QList<PanelButton>();
}

void CanvasFixture::press(const QPointF& point, Qt::MouseButton button, Qt::KeyboardModifiers modifiers)
{
    QTest::mousePress(canvas().viewport(), button, modifiers, viewportPoint(point));
}

void CanvasFixture::move(const QPointF& point, Qt::MouseButtons buttons)
{
    QWidget* viewport = canvas().viewport();
    // The event is made by hand to carry the buttons held down, which a drag needs.
    QMouseEvent event(QEvent::MouseMove, point, viewport->mapToGlobal(point), Qt::NoButton, buttons, Qt::NoModifier);
    QApplication::sendEvent(viewport, &event);
}

void CanvasFixture::release(const QPointF& point, Qt::MouseButton button, Qt::KeyboardModifiers modifiers)
{
    QTest::mouseRelease(canvas().viewport(), button, modifiers, viewportPoint(point));
}

void CanvasFixture::releaseOnScreen(const QPointF& point, Qt::MouseButton button, Qt::KeyboardModifiers modifiers)
{
    QWidget* menu = QApplication::activePopupWidget();
    if (!menu) {
        release(point, button, modifiers);
        return;
    }
    // Goes through screen coordinates, because the menu is a window with its own origin.
    const QPoint onScreen = canvas().viewport()->mapToGlobal(viewportPoint(point));
    QTest::mouseRelease(menu, button, modifiers, menu->mapFromGlobal(onScreen));
}

void CanvasFixture::click(const QPointF& point, Qt::MouseButton button, Qt::KeyboardModifiers modifiers)
{
    press(point, button, modifiers);
    release(point, button, modifiers);
}

void CanvasFixture::advance(std::chrono::milliseconds step)
{
    sandbox.clock.advance(step);
}
