#include "library/widgets/VariablesSection.h"

#include "insertion/VariablesSystem.h"

#include "QtPrinting.h"
#include "WaitUntil.h"

#include <QDate>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

TEST(VariablesSectionTest, ThirtyRowsInCatalogueOrderWithLivePreviews)
{
    const QList<VariablesSection::Row> rows = VariablesSection::variableRows();
    ASSERT_EQ(rows.size(), 30);
    QStringList descriptions;
    for (const VariablesSection::Row& row : rows) {
        if (descriptions.isEmpty() || descriptions.last() != row.description)
            descriptions.append(row.description);
    }
    QStringList catalogue;
    for (const VariablesSystem::VariableDocumentation& entry : VariablesSystem::documentation())
        catalogue.append(entry.description);
    EXPECT_EQ(descriptions, catalogue);
    const auto year = std::find_if(rows.begin(), rows.end(), [](const auto& row) { return row.token == "{{year}}"; });
    ASSERT_NE(year, rows.end());
    EXPECT_EQ(year->output, QString::number(QDate::currentDate().year()));
    EXPECT_NE(rows[0].id, VariablesSection::variableRows()[0].id);
}

TEST(VariablesSectionTest, InsertedTemplatesKeepTheTokenAndTakeFixedOrPreviewLabels)
{
    const QString today = QDate::currentDate().toString("yyyy-MM-dd");
    const struct {
        QString token;
        QString label;
    } cases[] = {
        {"{{tab}}", "\u21E5 Tab"},
        {"{{enter}}", "\u21B5 Enter"},
        {"{{space}}", "Space"},
        {"{{undo}}", "Undo"},
        {"{{date:yyyy-MM-dd}}", today},
        {"Line 1{{enter}}Line 2", "Line 1\nLine 2"},
        {"{{bullet}}Item", "\u2022 Item"},
        {"{{TAB}}", VariablesSystem::process("{{TAB}}")},
    };
    for (const auto& c : cases) {
        const ButtonTemplate made = VariablesSection::variableTemplate(c.token, ButtonSize::large);
        EXPECT_EQ(made.label, c.label) << c.token.toStdString();
        EXPECT_EQ(made.description, c.label);
        EXPECT_EQ(made.output, c.token);
        EXPECT_EQ(made.category, "Variables");
        EXPECT_EQ(made.width, 80);
        EXPECT_EQ(made.height, 40);
        EXPECT_EQ(made.colorHex, std::nullopt);
        EXPECT_EQ(made.textColorHex, std::nullopt);
    }
}

TEST(VariablesSectionTest, HeaderTogglesTheListAndInsertHandsOnTheTemplate)
{
    QList<ButtonTemplate> inserted;
    VariablesSection section(ButtonSize::small, [&](const ButtonTemplate& made) { inserted.append(made); });
    section.resize(600, 400);
    section.show();
    EXPECT_FALSE(section.list()->isVisible());
    EXPECT_NE(section.header()->findChild<QLabel*>("chevron.up"), nullptr);

    QTest::mouseClick(section.header(), Qt::LeftButton, {}, QPoint(300, 10));
    ASSERT_TRUE(section.list()->isVisible());
    EXPECT_NE(section.header()->findChild<QLabel*>("chevron.down"), nullptr);
    const QList<QWidget*> lines = section.list()->findChildren<QWidget*>("variableLine");
    ASSERT_EQ(lines.size(), 30);
    EXPECT_FALSE(lines[0]->autoFillBackground());
    EXPECT_TRUE(lines[1]->autoFillBackground());
    EXPECT_FALSE(lines[2]->autoFillBackground());

    lines[0]->findChild<QPushButton*>()->click();
    ASSERT_EQ(inserted.size(), 1);
    EXPECT_EQ(inserted[0].output, VariablesSection::variableRows()[0].token);
    EXPECT_EQ(inserted[0].width, 40);

    QTest::mouseClick(section.header(), Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_FALSE(section.isExpanded());
    EXPECT_TRUE(waitUntil([&] { return !section.list()->isVisible(); })) << "the list leaves once it has faded";
}
