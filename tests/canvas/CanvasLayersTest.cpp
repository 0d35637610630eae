/*
 * Tests what the canvas draws and which layer takes the pointer: the grid, the view-mode
 * background, the buttons with their picture faces, and the muted colour effect. Each canvas test
 * shows a panel first, then changes the store or settings and reads the result from the canvas
 * items, from what was inserted, or from pixels of a grabbed image. The last test feeds in damaged
 * button data and expects the canvas to keep working.
 */
#include "CanvasFixture.h"

#include "canvas/CanvasBackgroundLayer.h"
#include "canvas/MutedColorsEffect.h"
#include "canvas/SafeGridBackground.h"
#include "canvas/ViewModeButton.h"

#include "QtPrinting.h"
#include "WaitUntil.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <limits>

#include <sys/stat.h>

using namespace std::chrono_literals;

namespace {

class CanvasLayersTest : public CanvasFixture {
protected:
    QColor pixel(const QPoint& point)
    {
        // Pending events run first, so that updates still queued are in the picture before a pixel
        // is read.
        QApplication::processEvents();
        return canvas().grab().toImage().pixelColor(point);
    }

    QString writeImage(const QString& name, const QColor& color)
    {
        // The picture is 40 by 20, the same 2:1 shape as the 80 by 40 buttons that show it.
        QImage image(40, 20, QImage::Format_ARGB32);
        image.fill(color);
        const QString path = QDir(folder.path()).filePath(name);
        image.save(path);
        return path;
    }

    QTemporaryDir folder;
};

} // namespace

TEST_F(CanvasLayersTest, TheGridIsFaintInViewModeAndFullInEditModeAndTakesNoClicks)
{
    showPanel({});
    EXPECT_DOUBLE_EQ(canvas().grid()->opacity(), 0.3);
    EXPECT_EQ(canvas().grid()->step(), 10);
    EXPECT_EQ(canvas().grid()->acceptedMouseButtons(), Qt::NoButton);
    // The canvas follows the store directly: no event loop runs between this change and the checks
    // below.
    sandbox.store.setEditing(true);
    EXPECT_DOUBLE_EQ(canvas().grid()->opacity(), 1.0);
    EXPECT_EQ(canvas().viewBackground(), nullptr);
    EXPECT_TRUE(canvas().viewModeButtons().isEmpty()) << "edit mode does not show the view-mode buttons";
}

TEST_F(CanvasLayersTest, TheViewBackgroundEndsAFloatingMoveAndIsAbsentInSimpleMode)
{
    const PanelButton a = button("A", 10, 10);
    showPanel({a});
    ASSERT_NE(canvas().viewBackground(), nullptr);
    sandbox.store.setFloatingButtonID(a.id);
    // The point is clear of the button, which covers 10 to 70 across and 10 to 40 down, so the
    // click reaches the background.
    click({200, 300});
    EXPECT_FALSE(sandbox.store.floatingButtonID());

    sandbox.settings.setSimpleMode(true);
    EXPECT_EQ(canvas().viewBackground(), nullptr);
    sandbox.store.setFloatingButtonID(a.id);
    click({200, 300});
    EXPECT_EQ(sandbox.store.floatingButtonID(), a.id) << "the empty canvas takes no tap in simple mode";
}

TEST_F(CanvasLayersTest, AClickOrHoverJustBesideAButtonIsTheCanvas)
{
    const PanelButton a = button("A", 100, 100, 60, 30, QString("aaa"));
    showPanel({a});
    // The button spans 100 to 160 across and 100 to 130 down. This point lies 3 to the left of it,
    // and (130, 133) below lies 3 under it, while (101, 110) is just inside.
    move({97, 110});
    EXPECT_FALSE(item(a)->isHovered());
    click({97, 110});
    click({130, 133});
    EXPECT_TRUE(inserted.isEmpty()) << "the room kept for the outline and the magnification takes no clicks";
    click({101, 110});
    EXPECT_EQ(inserted, QStringList{"aaa"});
}

TEST_F(CanvasLayersTest, ThePointerIsTrackedWhileHoveringAndKeptWhenItLeaves)
{
    showPanel({button("A", 10, 10)});
    // With no pointer event yet, the stored position is the origin, and a paste without a hover
    // relies on that.
    EXPECT_EQ(sandbox.store.lastCanvasPointer, QPointF(0, 0));
    move({47, 122});
    EXPECT_EQ(sandbox.store.lastCanvasPointer, QPointF(47, 122));
    move({20, 20});
    EXPECT_EQ(sandbox.store.lastCanvasPointer, QPointF(20, 20)) << "also over a button";
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(canvas().viewport(), &leave);
    EXPECT_EQ(sandbox.store.lastCanvasPointer, QPointF(20, 20));
}

TEST_F(CanvasLayersTest, MutedColoursTintTheButtonsButNotTheWindowBackground)
{
    const PanelButton red = [] {
        // The label is empty so that the pixel read at the centre, (150, 130), is button colour
        // and not text.
        PanelButton made = button("", 100, 100, 100, 60);
        made.colorHex = "#EF4444";
        made.updateCachedColors();
        return made;
    }();
    showPanel({red});
    const QColor plainButton = pixel({150, 130});
    const QColor plainBackground = pixel({5, 5});

    sandbox.settings.setMutedButtonColors(true);
    // The strength may take time to reach its end value, and a pixel read before then could show a
    // tint in between.
    EXPECT_TRUE(waitUntil([&] { return canvas().mutedColors()->strength() == 1.0; }));
    const QColor mutedButton = pixel({150, 130});
    EXPECT_LT(mutedButton.hsvSaturationF(), plainButton.hsvSaturationF() - 0.05);
    EXPECT_GT(mutedButton.lightnessF(), plainButton.lightnessF());
    // The effect must stay off the canvas background, so this pixel has to match exactly.
    EXPECT_EQ(pixel({5, 5}), plainBackground);

    sandbox.settings.setMutedButtonColors(false);
    EXPECT_TRUE(waitUntil([&] { return canvas().mutedColors()->strength() == 0.0; }));
    EXPECT_EQ(pixel({150, 130}), plainButton);
}

TEST(MutedColorsEffectTest, SaturationAndBrightnessFollowTheStrength)
{
    const QRgb red = qRgba(255, 0, 0, 255);
    EXPECT_EQ(MutedColorsEffect::muted(red, 0), red);
    const QRgb muted = MutedColorsEffect::muted(red, 1);
    // Luma 0.2126: red becomes 0.2126 + 0.7874 × 0.7 + 0.08, the others 0.2126 × 0.3 + 0.08.
    EXPECT_EQ(qRed(muted), qRound((0.2126 + 0.7874 * 0.7 + 0.08) * 255));
    EXPECT_EQ(qGreen(muted), qRound((0.2126 * 0.3 + 0.08) * 255));
    EXPECT_EQ(qBlue(muted), qGreen(muted));
    // The added brightness of 0.08 must not reach fully transparent pixels, or the empty area
    // around the buttons would show.
    EXPECT_EQ(MutedColorsEffect::muted(qRgba(0, 0, 0, 0), 1), qRgba(0, 0, 0, 0)) << "clear stays clear";
}

TEST_F(CanvasLayersTest, AnImageButtonShowsItsPictureUnlessPreviewsAreOffOrItCannotBeRead)
{
    const QString green = writeImage("green.png", Qt::green);
    const QString corrupt = QDir(folder.path()).filePath("corrupt.png");
    QFile file(corrupt);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The data opens with the PNG signature but holds no picture, so a look at the name or the
    // first bytes is not enough: only decoding shows that it cannot be used.
    file.write("\x89PNG\r\n\x1a\nthis is not a picture");
    file.close();

    PanelButton picture = button("Pic", 10, 10, 80, 40);
    picture.setImagePath(green);
    PanelButton broken = button("Broken", 100, 10, 80, 40);
    broken.setImagePath(corrupt);
    PanelButton missing = button("Missing", 190, 10, 80, 40);
    missing.setImagePath(folder.path() + "/gone.png");
    showPanel({picture, broken, missing});

    EXPECT_TRUE(item(picture)->showsImageFace());
    // This is the centre of the button, which spans 10 to 90 across and 10 to 50 down.
    EXPECT_EQ(pixel({50, 30}), QColor(Qt::green));
    EXPECT_FALSE(item(broken)->showsImageFace());
    EXPECT_FALSE(item(missing)->showsImageFace());

    sandbox.settings.setShowImageButtonPreviews(false);
    EXPECT_FALSE(item(picture)->showsImageFace());
    EXPECT_NE(pixel({50, 30}), QColor(Qt::green));
}

TEST_F(CanvasLayersTest, AButtonWhoseImagePathChangesGetsAFreshItem)
{
    PanelButton a = button("A", 10, 10);
    showPanel({a});
    move({30, 20});
    ViewModeButton* before = item(a);
    ASSERT_TRUE(before->isHovered());
    // A copy of the panel is changed and put back whole, so the canvas has to match buttons to
    // existing items itself.
    PanelDefinition panel = *sandbox.store.selectedPanel();
    panel.buttons[0].label = "Renamed";
    sandbox.store.setPanels({panel});
    EXPECT_EQ(item(a), before) << "same id and image path: the state stays";
    EXPECT_TRUE(item(a)->isHovered());
    panel.buttons[0].setImagePath(writeImage("p.png", Qt::blue));
    sandbox.store.setPanels({panel});
    EXPECT_NE(item(a), before);
    // The pointer has not moved since, but the new item starts without the hover state of the old
    // one.
    EXPECT_FALSE(item(a)->isHovered());
}

TEST_F(CanvasLayersTest, DamagedButtonsAreSkippedOrDrawnSanely)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    PanelButton notANumber = button("NaN", nan, 10);
    PanelButton far = button("Far", 1e300, -1e300, 1e300, 1e300);
    PanelButton wide = button("Wide", 0, 600, 1e300, 30);
    PanelButton longText = button(QString(10000, 'L'), 10, 100, 80, 40, QString(10000, 'o'));
    longText.setFontSize(1e300);
    longText.setCornerRadius(nan);
    PanelButton twin = button("Twin", 10, 200);
    PanelButton twinCopy = twin;
    // The copy keeps the id of its twin and differs only in position, so items cannot be told
    // apart by id alone.
    twinCopy.y = 250;
    PanelButton brokenImage = button("Img", 10, 300);
    brokenImage.setImagePath(QString("/nonexistent/\u00e9/x.png"));
    PanelButton pipeImage = button("Pipe", 100, 300);
    pipeImage.setImagePath(QDir(folder.path()).filePath("pipe.png"));
    // Opening a named pipe for reading waits until something writes to it, so a canvas that simply
    // opened this path would hang here.
    ASSERT_EQ(mkfifo(QFile::encodeName(*pipeImage.imagePath()).constData(), 0600), 0);
    sandbox.settings.setFontFamily("No Such Font");
    sandbox.settings.setHoverMagnification(1e300);
    showPanel({notANumber, far, wide, longText, twin, twinCopy, brokenImage, pipeImage});

    // Eight buttons go in and seven items come out. The far one counts, as its coordinates are
    // finite.
    EXPECT_EQ(canvas().viewModeButtons().size(), 7) << "only the button without a number is left out";
    // Hovering brings the huge magnification into play before the canvas is painted into the grab.
    move({50, 120});
    EXPECT_FALSE(canvas().grab().isNull());
    click({50, 120});
    ASSERT_EQ(inserted.size(), 1);
    EXPECT_EQ(inserted.first().size(), 10000);
    click({20, 610});
    // A button made without an output inserts its label.
    EXPECT_EQ(inserted.last(), "Wide");
    // Only the copy covers this point: it spans 250 to 280 down, and the first twin ends at 230.
    click({20, 260});
    EXPECT_EQ(inserted.last(), "Twin") << "both copies of a repeated id are there";
}
