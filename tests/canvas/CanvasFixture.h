#pragma once

#include "StoreSandbox.h"

#include "canvas/CanvasServices.h"
#include "canvas/EditablePanelCanvas.h"
#include "platform/alert/RecordingAlertPresenter.h"
#include "platform/permissions/RecordingInputPermissions.h"
#include "platform/workspace/RecordingWorkspace.h"

#include <gtest/gtest.h>

#include <QPointF>
#include <QStringList>

#include <memory>

class ViewModeButton;

// A canvas over a sandboxed store showing one selected standard panel, with recording
// permissions, workspace and alerts, and the insertions and beeps it asked for written down.
class CanvasFixture : public ::testing::Test {
protected:
    CanvasFixture();
    ~CanvasFixture() override;

    static PanelButton button(const QString& label, double x, double y, double width = 60, double height = 30,
                              std::optional<QString> output = std::nullopt);

    // Makes the panel with these buttons the selected one, and shows the canvas.
    void showPanel(const QList<PanelButton>& buttons);
    EditablePanelCanvas& canvas();
    ViewModeButton* item(const PanelButton& button);
    // The stored buttons of the selected panel.
    QList<PanelButton> storedButtons() const;

    // Mouse events at a point in canvas coordinates.
    void press(const QPointF& point, Qt::MouseButton button = Qt::LeftButton, Qt::KeyboardModifiers modifiers = {});
    void move(const QPointF& point, Qt::MouseButtons buttons = Qt::NoButton);
    void release(const QPointF& point, Qt::MouseButton button = Qt::LeftButton, Qt::KeyboardModifiers modifiers = {});
    // A release where the windowing system sends it: while a menu is open the menu has the
    // pointer, and the canvas never sees the release.
    void releaseOnScreen(const QPointF& point, Qt::MouseButton button, Qt::KeyboardModifiers modifiers = {});
    void click(const QPointF& point, Qt::MouseButton button = Qt::LeftButton, Qt::KeyboardModifiers modifiers = {});
    void advance(std::chrono::milliseconds step);

    StoreSandbox sandbox;
    RecordingInputPermissions permissions;
    RecordingWorkspace workspace;
    RecordingAlertPresenter alerts;
    QStringList inserted;
    int beeps = 0;

private:
    AlertPresenter& m_previousAlerts;
    std::unique_ptr<EditablePanelCanvas> m_canvas;
};
