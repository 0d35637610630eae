#include "CanvasFixture.h"

#include "library/widgets/ButtonTemplateRow.h"

#include "QtPrinting.h"
#include "WaitUntil.h"

#include <QApplication>
#include <QDropEvent>
#include <QMimeData>

namespace {

// A template dragged from the "Panel Builder" and let go over the canvas in edit mode.
class TemplateDragToCanvasTest : public CanvasFixture {
protected:
    void dropOnCanvas(const QMimeData& data, const QPoint& point)
    {
        QDragEnterEvent enter(point, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(canvas().viewport(), &enter);
        ASSERT_TRUE(enter.isAccepted());
        QDropEvent drop(QPointF(point), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(canvas().viewport(), &drop);
    }
};

} // namespace

TEST_F(TemplateDragToCanvasTest, TheRowsPayloadBecomesAButtonOfThePickedSizeAtTheDropPoint)
{
    showPanel({});
    sandbox.store.setEditing(true);
    sandbox.store.beginEditSession();
    ButtonTemplate chosen;
    chosen.id = QUuid::createUuid();
    chosen.label = "BP || HR";
    chosen.output = "BP 120/80 || HR 60";
    chosen.category = "Vitals";
    chosen.width = 80;
    chosen.height = 40;
    chosen.colorHex = "#10B981";
    ButtonTemplateRow row(chosen, true, ButtonSize::small, [](const ButtonTemplate&) {});

    const std::unique_ptr<QMimeData> data = row.dragItemProvider();
    dropOnCanvas(*data, QPoint(100, 100));
    ASSERT_TRUE(waitUntil([&] { return sandbox.store.workingButtons().size() == 1; }));
    const PanelButton made = sandbox.store.workingButtons()[0];
    EXPECT_EQ(made.label, chosen.label);
    EXPECT_EQ(made.output, chosen.output);
    EXPECT_EQ(made.colorHex, chosen.colorHex);
    EXPECT_EQ(QSizeF(made.width, made.height), QSizeF(40, 20));
    EXPECT_EQ(QPointF(made.x, made.y), QPointF(80, 90));
    EXPECT_EQ(storedButtons().size(), 1) << "the panels file holds it at once";
}
