#include "ViewFixture.h"

#include "interactive/views/ClinicalRationaleSheet.h"
#include "interactive/views/InteractiveFindingsSummarySheet.h"
#include "model/text/VisibleText.h"

#include <QCheckBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

namespace {

QStringList checkBoxes(const QWidget& sheet)
{
    QStringList boxes;
    for (QCheckBox* box : sheet.findChildren<QCheckBox*>())
        boxes << box->text() + (box->isChecked() ? QStringLiteral(" [x]") : QStringLiteral(" [ ]"));
    return boxes;
}

QCheckBox* checkBox(const QWidget& sheet, const QString& title)
{
    for (QCheckBox* box : sheet.findChildren<QCheckBox*>()) {
        if (box->text() == title)
            return box;
    }
    return nullptr;
}

} // namespace

class SheetsTest : public ::testing::Test {
protected:
    // A sheet whose text names the four switches, recording what its buttons hand back.
    InteractiveFindingsSummarySheet& sheet(bool hasDescription, bool hasPrefix, bool hasSuffix, bool description,
                                           bool rationale)
    {
        made = std::make_unique<InteractiveFindingsSummarySheet>(
            [](bool d, bool r, bool p, bool s) {
                return QStringLiteral("<d=%1 r=%2 p=%3 s=%4>").arg(d).arg(r).arg(p).arg(s);
            },
            hasDescription, hasPrefix, hasSuffix, description, rationale, [this] { calls << QStringLiteral("cancel"); },
            [this](const QString& text) { calls << text; });
        return *made;
    }

    std::unique_ptr<InteractiveFindingsSummarySheet> made;
    QStringList calls;
};

TEST_F(SheetsTest, CheckBoxesFollowWhatThePanelHas)
{
    struct Case {
        bool hasDescription, hasPrefix, hasSuffix, description, rationale;
        QStringList boxes;
        QString preview;
    } cases[] = {
        {false, false, false, true, false, {QStringLiteral("Include Clinical Rationale [ ]")}, "<d=0 r=0 p=0 s=0>"},
        {false, true, false, false, true,
         {QStringLiteral("Include Clinical Rationale [x]"), QStringLiteral("Include Prefix [x]")},
         "<d=0 r=1 p=1 s=0>"},
        {true, false, true, false, false,
         {QStringLiteral("Include Description [ ]"), QStringLiteral("Include Clinical Rationale [ ]"),
          QStringLiteral("Include Suffix [x]")},
         "<d=0 r=0 p=0 s=1>"},
        {true, true, true, true, true,
         {QStringLiteral("Include Description [x]"), QStringLiteral("Include Clinical Rationale [x]"),
          QStringLiteral("Include Prefix [x]"), QStringLiteral("Include Suffix [x]")},
         "<d=1 r=1 p=1 s=1>"},
    };
    for (const Case& c : cases) {
        InteractiveFindingsSummarySheet& made = sheet(c.hasDescription, c.hasPrefix, c.hasSuffix, c.description, c.rationale);
        EXPECT_EQ(checkBoxes(made), c.boxes) << c.preview.toStdString();
        EXPECT_EQ(made.preview()->toPlainText(), c.preview);
    }
}

TEST_F(SheetsTest, UncheckingChangesThePreviewAndReturnInsertsIt)
{
    InteractiveFindingsSummarySheet& made = sheet(true, false, false, true, true);
    checkBox(made, QStringLiteral("Include Clinical Rationale"))->click();
    EXPECT_EQ(made.preview()->toPlainText(), QStringLiteral("<d=1 r=0 p=0 s=0>"));
    QTest::keyClick(&made, Qt::Key_Return);
    EXPECT_EQ(calls, QStringList{QStringLiteral("<d=1 r=0 p=0 s=0>")});
    buttonIn(made, QStringLiteral("Insert"))->click();
    buttonIn(made, QStringLiteral("Cancel"))->click();
    EXPECT_EQ(calls, (QStringList{QStringLiteral("<d=1 r=0 p=0 s=0>"), QStringLiteral("<d=1 r=0 p=0 s=0>"),
                                  QStringLiteral("cancel")}));
}

TEST_F(SheetsTest, PreviewShowsMarkupAsPlainTextAndTheStartOfALongLine)
{
    const QString longLine(100'000, QLatin1Char('x'));
    const QString text = QStringLiteral("<b>a < b</b>\n") + longLine + QStringLiteral("\nend");
    InteractiveFindingsSummarySheet made([text](bool, bool, bool, bool) { return text; }, false, false, false, false,
                                         false, [] {}, [this](const QString& inserted) { calls << inserted; });
    EXPECT_EQ(made.preview()->toPlainText(),
              QStringLiteral("<b>a < b</b>\n") + VisibleText::of(longLine) + QStringLiteral("\nend"));
    QTest::keyClick(&made, Qt::Key_Return);
    EXPECT_EQ(calls, QStringList{text});
}

TEST_F(SheetsTest, LinesPastWhatThePreviewShowsAreLeftOutOfItOnly)
{
    const QString text = QStringLiteral("short line\n").repeated(500'000);
    InteractiveFindingsSummarySheet made([text](bool, bool, bool, bool) { return text; }, false, false, false, false,
                                         false, [] {}, [this](const QString& inserted) { calls << inserted; });
    const QString preview = made.preview()->toPlainText();
    EXPECT_LT(preview.size(), text.size() / 10);
    EXPECT_TRUE(preview.endsWith(QChar(0x2026)));
    EXPECT_TRUE(text.startsWith(preview.chopped(1)));
    QTest::keyClick(&made, Qt::Key_Return);
    EXPECT_EQ(calls, QStringList{text});
}

TEST(RationaleSheetTest, ImplicationSummaryNamesEachCategoryAndRule)
{
    InteractiveFinding finding = sideSelectFinding(
        QStringLiteral("a"), {implication(QStringLiteral("Balance"), 3),
                              implication(QStringLiteral("Gait"), 1, InteractiveSideRule::oppositeSide)});
    EXPECT_EQ(ClinicalRationaleSheet::implicationSummary(finding), QStringLiteral("Balance: ipsilateral · Gait: contralateral"));
    EXPECT_EQ(ClinicalRationaleSheet::implicationSummary(sideSelectFinding(QStringLiteral("b"), {})), QString());
}

TEST(RationaleSheetTest, ListsGroupsWithFindingsAndMarksMissingRationale)
{
    InteractiveFinding documented = sideSelectFinding(QStringLiteral("a"), {implication(QStringLiteral("Balance"))});
    documented.clinicalRationale = QString();
    InteractiveFinding undocumented = sideSelectFinding(QStringLiteral("b"), {});
    int done = 0;
    ClinicalRationaleSheet sheet(QStringLiteral("   "),
                                 {{QStringLiteral("Balance"), {documented}},
                                  {QStringLiteral("Empty"), {}},
                                  {QString(), {undocumented}}},
                                 [&done] { ++done; });
    QStringList texts;
    QLabel* missing = nullptr;
    for (QLabel* label : sheet.findChildren<QLabel*>()) {
        texts << label->text();
        if (label->text() == ClinicalRationaleSheet::missingRationale)
            missing = label;
    }
    EXPECT_TRUE(texts.contains(QStringLiteral("Balance")));
    EXPECT_FALSE(texts.contains(QStringLiteral("Empty")));
    EXPECT_FALSE(texts.contains(QStringLiteral("   ")));
    ASSERT_NE(missing, nullptr);
    EXPECT_TRUE(missing->font().italic());
    EXPECT_EQ(texts.count(ClinicalRationaleSheet::missingRationale), 1);
    buttonIn(sheet, QStringLiteral("Done"))->click();
    EXPECT_EQ(done, 1);
}
