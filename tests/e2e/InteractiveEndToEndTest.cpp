#include "CanvasEndToEndTest.h"

#include "WaitUntil.h"

#include "interactive/InteractiveFindingsViewModel.h"
#include "model/document/PanelListCodec.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QPalette>
#include <QThread>

namespace {

// Strips of one plain colour above, between and below the three findings: the findings' answer
// buttons stand at the right end of the column, midway between two strips.
constexpr const char* stripColors[] = {"FF00FF", "00FFFF", "FFFF00", "00FF00"};

InteractiveFinding finding(const QString& id, const QString& name, InteractiveFindingInput input,
                           const QString& category)
{
    InteractiveFinding made;
    made.id = id;
    made.testName = name;
    made.input = std::move(input);
    made.implications = {{category, InteractiveSideRule::sameSide, 1}};
    return made;
}

} // namespace

// The real program showing an interactive examination sheet while a terminal of notes has the
// keyboard.
class InteractiveEndToEndTest : public CanvasEndToEndTest {
protected:
    InteractiveEndToEndTest()
    {
        buttons.clear();
        for (const char* color : stripColors)
            buttons.append({QString(), QString(), 0, color});
    }

    void writePanels() override
    {
        const QString data = QFileInfo(panelsFile()).path();
        QDir().mkpath(data);
        const QList<InteractiveFinding> findings = {
            finding("reach", "Functional reach", {InteractiveFindingInput::SideSelect{}}, "Balance"),
            finding("step", "Step test", {InteractiveFindingInput::SideSelect{}}, "Gait"),
            finding("dizzy", "Dizziness on turning", {InteractiveFindingInput::YesNo{true}}, "Balance")};
        for (int i = 0; i < 4; ++i) {
            QImage strip(400, 8, QImage::Format_RGB32);
            strip.fill(QColor(QLatin1Char('#') + QLatin1String(stripColors[i])));
            const QString path = QDir(data).filePath(QLatin1String(stripColors[i]) + QStringLiteral(".png"));
            strip.save(path);
            spec.items.append(PanelItem{PanelItem::Image{QStringLiteral("strip%1").arg(i), path, std::nullopt}});
            if (i < 3)
                spec.items.append(PanelItem{findings.at(i)});
        }
        PanelDefinition panel;
        panel.id = QStringLiteral("e2e-exam");
        panel.title = QStringLiteral("Falls exam");
        panel.kind = PanelKind::interactive;
        panel.interactiveSpec = spec;
        QFile file(panelsFile());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(PanelListCodec::encode({panel}).value());
    }

    // Where the answer button `fromRight` points from the column's right edge stands, in the
    // row after strip `strip`.
    QPoint answerButton(int strip, int fromRight)
    {
        const QRect above = find(stripColors[strip]).value_or(QRect());
        const QRect below = find(stripColors[strip + 1]).value_or(QRect());
        return QPoint(above.right() + 1 - fromRight, (above.bottom() + below.top()) / 2);
    }

    // Below the top of the findings, away from the navigation's selected pill: the filled accent
    // buttons ("Review", "Insert") and the accent outlines of chosen answers.
    std::optional<QRect> accentPixels(int top)
    {
        return find(qPrintable(QGuiApplication::palette().color(QPalette::Highlight).name().mid(1).toUpper()),
                    QRect(0, top, 10000, 10000));
    }

    InteractivePanelSpec spec;
};

TEST_F(InteractiveEndToEndTest, ThreeAnswersReviewedAndInsertedArriveAsTheEngineWritesThem)
{
    const int findingsTop = find(stripColors[0]).value_or(QRect()).top();
    // "L" of the first row, "R" of the second, "Yes" of the third: centres 88, 16 and 108
    // points left of the column's right edge.
    click(answerButton(0, 88));
    QThread::msleep(400);
    click(answerButton(1, 16));
    QThread::msleep(400);
    click(answerButton(2, 108));
    QThread::msleep(700);

    // The outlines of the chosen answers stand above "Review", which spans the column.
    const std::optional<QRect> review = accentPixels(findingsTop);
    ASSERT_TRUE(review) << "no answer was chosen";
    click(QPoint(review->center().x(), review->bottom() - 6));
    // Under the dimmed layer only "Insert", at the sheet's trailing edge, keeps the accent.
    std::optional<QRect> insert;
    ASSERT_TRUE(waitUntil([&] { return (insert = accentPixels(findingsTop)) && *insert != *review; }, 10000))
        << "the review sheet did not open";
    click(QPoint(insert->right() - 10, insert->bottom() - 6));

    InteractiveFindingsViewModel engine(QStringLiteral("Falls exam"), spec);
    engine.setSelections({{QStringLiteral("reach"), InteractiveSide::left}, {QStringLiteral("step"), InteractiveSide::right}});
    engine.setYesNoAnswers({{QStringLiteral("dizzy"), true}});
    const QByteArray expected = engine.reviewText({false, false, false, false}).toUtf8();
    ASSERT_FALSE(expected.isEmpty());
    EXPECT_EQ(received(expected), expected);
    EXPECT_EQ(session.activeWindow(), terminal.window);
}
