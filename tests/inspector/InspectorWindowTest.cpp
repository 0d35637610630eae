#include "inspector/InspectorWindow.h"

#include "EditingFixture.h"

#include "inspector/EditorInspectorPanel.h"
#include "inspector/InspectorCoordinator.h"
#include "model/widgets/InspectorColorPanelBridge.h"

#include <QColorDialog>
#include <QWidget>

namespace {

class InspectorWindowTest : public EditingFixture {
protected:
    InspectorWindowTest() { load({samplePanel("Knee", 2)}); }

    // A colour edit under way, counting the colours it receives.
    void openColorPanel()
    {
        InspectorColorPanelBridge::shared().open([this](const QColor&) { ++coloursReceived; });
    }
    bool colorPanelShown() const { return InspectorColorPanelBridge::shared().panel()->isVisible(); }

    InspectorCoordinator coordinator{&store};
    InspectorWindow inspector{sandbox.reporting.defaults, sandbox.toasts};
    int coloursReceived = 0;
};

} // namespace

TEST_F(InspectorWindowTest, TheFirstShowMakesTheToolWindowWithItsTitleSizesAndNoMinimiseButton)
{
    EXPECT_EQ(inspector.window(), nullptr);
    inspector.show(store, coordinator);
    QWidget* window = inspector.window();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(inspector.isVisible());
    EXPECT_EQ(window->windowTitle(), "Inspector");
    EXPECT_EQ(window->size(), QSize(560, 680));
    EXPECT_EQ(window->minimumSize(), QSize(520, 400));
    EXPECT_EQ(window->windowType(), Qt::Tool);
    EXPECT_TRUE(window->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_TRUE(window->windowFlags().testFlag(Qt::WindowCloseButtonHint));
    EXPECT_FALSE(window->windowFlags().testFlag(Qt::WindowMinimizeButtonHint));
    EXPECT_NE(window->findChild<EditorInspectorPanel*>(), nullptr);
}

TEST_F(InspectorWindowTest, ShowingAgainKeepsTheOneWindowAndItsFrameAndGivesItNewContent)
{
    inspector.show(store, coordinator);
    QWidget* window = inspector.window();
    window->setGeometry(40, 50, 600, 500);
    const QRect frame = window->geometry();
    const auto* firstContent = window->findChild<EditorInspectorPanel*>();

    inspector.show(store, coordinator);
    EXPECT_EQ(inspector.window(), window);
    EXPECT_EQ(window->geometry(), frame);
    const QList<EditorInspectorPanel*> contents = window->findChildren<EditorInspectorPanel*>();
    ASSERT_EQ(contents.size(), 1);
    EXPECT_NE(contents.first(), firstContent);
}

TEST_F(InspectorWindowTest, HidingBeforeAnyShowOnlyClosesTheColourPanelAndEndsItsEdit)
{
    openColorPanel();
    inspector.hide();
    EXPECT_EQ(inspector.window(), nullptr);
    EXPECT_FALSE(colorPanelShown());
    InspectorColorPanelBridge::shared().colorChanged(Qt::red);
    EXPECT_EQ(coloursReceived, 0);
}

TEST_F(InspectorWindowTest, TheCloseButtonClosesTheColourPanelAndTheNextShowBringsBackTheSameWindow)
{
    inspector.show(store, coordinator);
    QWidget* window = inspector.window();
    window->setGeometry(30, 40, 580, 610);
    const QRect frame = window->geometry();
    openColorPanel();

    window->close();
    EXPECT_FALSE(inspector.isVisible());
    EXPECT_FALSE(colorPanelShown());
    InspectorColorPanelBridge::shared().colorChanged(Qt::red);
    EXPECT_EQ(coloursReceived, 0);

    inspector.show(store, coordinator);
    EXPECT_EQ(inspector.window(), window);
    EXPECT_TRUE(inspector.isVisible());
    EXPECT_EQ(window->geometry(), frame);
}

TEST_F(InspectorWindowTest, TheFrameIsKeptUnderItsNameAndRestoredByTheNextRun)
{
    inspector.show(store, coordinator);
    inspector.window()->setGeometry(70, 80, 610, 620);
    inspector.hide();
    EXPECT_FALSE(sandbox.reporting.defaults.dataValue("InspectorWindowFrame").isEmpty());

    InspectorWindow nextRun(sandbox.reporting.defaults, sandbox.toasts);
    nextRun.show(store, coordinator);
    EXPECT_EQ(nextRun.window()->geometry(), QRect(70, 80, 610, 620));
}
