#include "library/DuplicateKey.h"
#include "library/TemplateFilter.h"
#include "model/text/VisibleText.h"

#include "QtPrinting.h"

#include <gtest/gtest.h>

namespace {

ButtonTemplate made(const QString& label, const QString& output = "x")
{
    ButtonTemplate result;
    result.id = QUuid::createUuid();
    result.label = label;
    result.output = output;
    return result;
}

QStringList labels(const QList<ButtonTemplate>& templates)
{
    QStringList result;
    for (const ButtonTemplate& buttonTemplate : templates)
        result.append(buttonTemplate.label + ":" + buttonTemplate.output);
    return result;
}

TemplateFilter filter(const std::optional<QString>& category, bool sort, bool hide)
{
    TemplateFilter result;
    result.selectedCategory = category;
    result.sortAlphabetically = sort;
    result.hideDuplicates = hide;
    return result;
}

} // namespace

TEST(TemplateFilterTest, SelectionSortAndDuplicates)
{
    const QMap<QString, QList<ButtonTemplate>> library{
        {"Exam", {made("cherry"), made("apple"), made("Banana"), made("apple"), made("Apple")}},
        {"Labs", {made("apple"), made("b", "2")}},
        {"Empty", {}},
    };
    const struct {
        TemplateFilter filter;
        QStringList shown;
    } cases[] = {
        {filter(std::nullopt, true, true), {}},
        {filter("Missing", true, true), {}},
        {filter("Empty", true, true), {}},
        {filter("Exam", false, false), {"cherry:x", "apple:x", "Banana:x", "apple:x", "Apple:x"}},
        {filter("Exam", true, false), {"apple:x", "apple:x", "Apple:x", "Banana:x", "cherry:x"}},
        {filter("Exam", false, true), {"cherry:x", "apple:x", "Banana:x", "Apple:x"}},
        {filter("Exam", true, true), {"apple:x", "Apple:x", "Banana:x", "cherry:x"}},
        {filter("All", false, false),
         {"cherry:x", "apple:x", "Banana:x", "apple:x", "Apple:x", "apple:x", "b:2"}},
        {filter("All", true, true), {"apple:x", "Apple:x", "b:2", "Banana:x", "cherry:x"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(labels(c.filter.apply(library)), c.shown) << c.filter.selectedCategory.value_or("(none)").toStdString();
}

TEST(TemplateFilterTest, SortIsStableForLabelsThatCompareEqual)
{
    const QMap<QString, QList<ButtonTemplate>> library{
        {"C", {made("b", "1"), made("A", "1"), made("a", "2"), made("A", "3"), made("a", "4")}}};
    QStringList shown = labels(filter("C", true, false).apply(library));
    // Case aside, the a's keep their order.
    EXPECT_EQ(shown.last(), "b:1");
    shown.removeLast();
    for (QString& entry : shown)
        entry = entry.mid(2);
    EXPECT_EQ(shown, (QStringList{"1", "2", "3", "4"}));
}

TEST(TemplateFilterTest, LabelsAlikeAsFarAsAViewShowsKeepTheirOrder)
{
    const QString start(VisibleText::limit, QLatin1Char('m'));
    const QMap<QString, QList<ButtonTemplate>> library{
        {"C", {made(start + "z", "1"), made("n", "2"), made(start + "a", "3"), made("a", "4")}}};
    QStringList outputs;
    for (const ButtonTemplate& shown : filter("C", true, false).apply(library))
        outputs.append(shown.output);
    EXPECT_EQ(outputs, (QStringList{"4", "1", "3", "2"}));
}

TEST(TemplateFilterTest, DuplicateKeyIsThePlainJoinedText)
{
    const QMap<QString, QList<ButtonTemplate>> library{{"C", {made("a|b", "c"), made("a", "b|c"), made("a", "bc")}}};
    EXPECT_EQ(labels(filter("C", false, true).apply(library)), (QStringList{"a|b:c", "a:bc"}));

    const QString huge(1'000'000, QLatin1Char('w'));
    const struct {
        ButtonTemplate first, second;
        bool same;
    } cases[] = {
        {made("a|b", "c"), made("a", "b|c"), true},
        {made("a|b", "c"), made("a", "bc"), false},
        {made("", ""), made("", ""), true},
        {made("|", ""), made("", "|"), true},
        {made("a", ""), made("", "a"), false},
        {made(huge, "a|" + huge), made(huge + "|a", huge), true},
        {made(huge, huge + "x"), made(huge, huge + "y"), false},
        {made("x" + huge, huge), made("y" + huge, huge), false},
    };
    for (const auto& c : cases) {
        const DuplicateKey first(c.first), second(c.second);
        EXPECT_EQ(first == second, c.same) << c.first.label.left(8).toStdString() << "|" << c.first.output.left(8).toStdString();
        if (c.same) {
            EXPECT_EQ(qHash(first, 7), qHash(second, 7));
        }
    }
}

TEST(TemplateFilterTest, ACategoryTitledAllStillSelectsEveryCategory)
{
    const QMap<QString, QList<ButtonTemplate>> library{{"All", {made("one")}}, {"Other", {made("two")}}};
    EXPECT_EQ(labels(filter("All", true, true).apply(library)), (QStringList{"one:x", "two:x"}));
}
