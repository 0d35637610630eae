#include "ShownToolTip.h"
#include "ViewFixture.h"

#include "interactive/views/GradeKeys.h"
#include "interactive/views/GradeRow.h"
#include "interactive/views/GradeTile.h"
#include "interactive/views/GradedResponseGrid.h"
#include "interactive/views/ImageFrame.h"
#include "interactive/views/ScoreStrip.h"

#include <QImage>
#include <QLabel>
#include <QTemporaryDir>

namespace {

InteractiveFinding gradedImageFinding(const QString& id, const QMap<QString, GradedResponseInfo>& responses)
{
    InteractiveFinding finding = numericFinding(id, {});
    finding.gradedResponses = responses;
    return finding;
}

} // namespace

class GradedImagesTest : public ViewFixture {
protected:
    // A grade whose picture is a small PNG file in the test's folder.
    GradedResponseInfo pictured(const QString& name, const std::optional<QString>& description = std::nullopt)
    {
        const QString path = folder.filePath(name + QStringLiteral(".png"));
        QImage image(40, 30, QImage::Format_RGB32);
        image.fill(Qt::darkCyan);
        image.save(path);
        return {path, description, std::nullopt};
    }

    GradedResponseGrid* grid(const InteractiveFinding& finding, bool hideValues = false)
    {
        made = std::make_unique<GradedResponseGrid>(finding, ImageFrame::of(InteractiveImageSize::small,
                                                                            ImageAspectRatio::square),
                                                     120, hideValues, *model);
        return made.get();
    }

    QTemporaryDir folder;
    std::unique_ptr<GradedResponseGrid> made;
};

TEST_F(GradedImagesTest, GradesSortByTheirIntegerAndReadAsNumbers)
{
    const auto responses = gradedResponses({QStringLiteral("10"), QStringLiteral("2"), QStringLiteral("1"),
                                            QStringLiteral("x")});
    EXPECT_EQ(GradeKeys::sorted(responses),
              (QStringList{QStringLiteral("x"), QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("10")}));
    EXPECT_EQ(GradeKeys::valueOf(QStringLiteral("x")), 0);
    EXPECT_EQ(GradeKeys::valueOf(QStringLiteral("2.5")), 2.5);
    EXPECT_EQ(GradeKeys::valueOf(QStringLiteral("nan")), 0);
    EXPECT_EQ(GradeKeys::largestInteger(responses), 10);
    EXPECT_EQ(GradeKeys::largestInteger(gradedResponses({QStringLiteral("x"), QStringLiteral("2.5")})), 0);
}

TEST_F(GradedImagesTest, ImageFramesFollowSizeAndAspect)
{
    struct Case {
        InteractiveImageSize size;
        ImageAspectRatio aspect;
        std::optional<qreal> width;
        qreal height;
    } cases[] = {{InteractiveImageSize::extraLarge, ImageAspectRatio::square, 340, 340},
                 {InteractiveImageSize::large, ImageAspectRatio::landscape43, 240, 180},
                 {InteractiveImageSize::medium, ImageAspectRatio::portrait34, 120, 160},
                 {InteractiveImageSize::small, ImageAspectRatio::landscape169, 120, 67.5},
                 {InteractiveImageSize::large, ImageAspectRatio::portrait916, 135, 240},
                 {InteractiveImageSize::medium, ImageAspectRatio::unconstrained, std::nullopt, 160}};
    for (const Case& c : cases) {
        const ImageFrame frame = ImageFrame::of(c.size, c.aspect);
        EXPECT_EQ(frame.width.has_value(), c.width.has_value());
        if (c.width) {
            EXPECT_DOUBLE_EQ(*frame.width, *c.width);
        }
        EXPECT_DOUBLE_EQ(frame.height, c.height);
    }
    EXPECT_EQ(ImageFrame::of(InteractiveImageSize::medium, ImageAspectRatio::unconstrained)
                  .largestSide(InteractiveImageSize::medium),
              160);
}

TEST_F(GradedImagesTest, ScoreSumsTheAnswersAndTheLargestIntegerGrades)
{
    const auto four = gradedResponses({QStringLiteral("0"), QStringLiteral("4"), QStringLiteral("x")});
    const QList<InteractiveFinding> graded = {gradedImageFinding(QStringLiteral("a"), four),
                                              gradedImageFinding(QStringLiteral("b"), four),
                                              gradedImageFinding(QStringLiteral("c"), gradedResponses({QStringLiteral("x")}))};
    const ScoreStrip::Figures figures =
        ScoreStrip::figures(graded, {{QStringLiteral("a"), 1.5}, {QStringLiteral("b"), 1.0}, {QStringLiteral("z"), 9}});
    EXPECT_EQ(figures, (ScoreStrip::Figures{2, 8, 2, 3}));
    ScoreStrip strip;
    strip.setFigures(figures);
    EXPECT_EQ(strip.scoreText(), QStringLiteral("2"));
    EXPECT_EQ(strip.maximumText(), QStringLiteral("/ 8"));
    EXPECT_EQ(strip.answeredText(), QStringLiteral("2 of 3 graded"));
    strip.setFigures({0, 0, 0, 1});
    EXPECT_EQ(strip.maximumText(), QString());

    const double huge = std::numeric_limits<double>::max();
    EXPECT_EQ(ScoreStrip::figures(graded, {{QStringLiteral("a"), huge}, {QStringLiteral("b"), huge}}).score, 0);
    EXPECT_EQ(ScoreStrip::figures(graded, {{QStringLiteral("a"), 1e300}}).score, std::numeric_limits<qint64>::max());
}

TEST_F(GradedImagesTest, MissingImagesShowRowsAndTapsChooseOrClear)
{
    const InteractiveFinding finding = gradedImageFinding(
        QStringLiteral("g"), gradedResponses({QStringLiteral("2"), QStringLiteral("x"), QStringLiteral("1")}));
    modelOf(specOf({finding}));
    GradedResponseGrid* rows = grid(finding);
    EXPECT_FALSE(rows->showsImages());
    EXPECT_TRUE(labelTexts(*rows).contains(GradedResponseGrid::rowHint));
    ASSERT_EQ(rows->grades().size(), 3);
    EXPECT_EQ(rows->grades().at(0).first, QStringLiteral("x"));
    EXPECT_EQ(static_cast<GradeRow*>(rows->grades().at(2).second)->labelText(), QStringLiteral("Grade 2"));

    rows->grades().at(0).second->click();
    EXPECT_EQ(model->numericAnswers(), (QHash<QString, double>{{QStringLiteral("g"), 0.0}}));
    EXPECT_TRUE(rows->grades().at(0).second->isSelected());
    rows->grades().at(2).second->click();
    EXPECT_EQ(model->numericAnswers().value(QStringLiteral("g")), 2.0);
    EXPECT_FALSE(rows->grades().at(0).second->isSelected());
    rows->grades().at(2).second->click();
    EXPECT_TRUE(model->numericAnswers().isEmpty());
    EXPECT_FALSE(rows->grades().at(2).second->isSelected());
}

TEST_F(GradedImagesTest, ImagesShowTilesWithTheirHint)
{
    QMap<QString, GradedResponseInfo> responses;
    responses.insert(QStringLiteral("0"), pictured(QStringLiteral("zero"), QStringLiteral("<b>Steady</b> gait")));
    responses.insert(QStringLiteral("1"), {folder.filePath(QStringLiteral("missing.png")), std::nullopt, std::nullopt});
    const InteractiveFinding finding = gradedImageFinding(QStringLiteral("g"), responses);
    modelOf(specOf({finding}));
    GradedResponseGrid* tiles = grid(finding);
    EXPECT_TRUE(tiles->showsImages());
    EXPECT_TRUE(labelTexts(*tiles).contains(GradedResponseGrid::imageHint));
    auto* first = static_cast<GradeTile*>(tiles->grades().at(0).second);
    EXPECT_EQ(first->imageSize(), QSize(120, 90));
    // The description comes from the panel file; it shows as written, even when it reads like markup.
    EXPECT_EQ(shownToolTip(first->toolTip()), QStringLiteral("<b>Steady</b> gait"));
    EXPECT_TRUE(static_cast<GradeTile*>(tiles->grades().at(1).second)->imageSize().isEmpty());
    first->click();
    EXPECT_TRUE(first->isSelected());
    first->click();
    EXPECT_FALSE(first->isSelected());
}

TEST_F(GradedImagesTest, ExcludedFindingShowsNoHintAndHiddenValuesDropCaptions)
{
    InteractiveFinding finding = gradedImageFinding(QStringLiteral("g"), gradedResponses({QStringLiteral("1")}));
    finding.includeInOutput = false;
    modelOf(specOf({finding}));
    GradedResponseGrid* rows = grid(finding, true);
    EXPECT_FALSE(labelTexts(*rows).contains(GradedResponseGrid::rowHint));
    EXPECT_EQ(static_cast<GradeRow*>(rows->grades().at(0).second)->labelText(), QString());
}
