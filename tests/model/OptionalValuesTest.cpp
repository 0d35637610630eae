/*
 * Checks that OptionalText and OutOfLineOptional behave as the std::optional they replace, by
 * putting the same content in both and comparing the answers. The text test runs through every
 * pair of a small table, with the operands in either order, so a new row there is tested against
 * all the others. The tests with Boxed look at copying and at comparisons with a real optional.
 */
#include "model/document/OutOfLineOptional.h"
#include "model/text/OptionalText.h"

#include <QString>

#include <gtest/gtest.h>

#include <optional>

namespace {

// An OptionalText must answer every question as the std::optional<QString> it stands for.
struct TextCase {
    const char* name;
    std::optional<QString> value;
};

// QString() == "" holds, so the null and the empty text must compare equal to each other, yet both
// must differ from the absent one.
const TextCase textCases[] = {
    {"absent", std::nullopt},
    {"null text", QString()},
    {"empty text", QStringLiteral("")},
    {"text", QStringLiteral("a")},
};

TEST(OptionalTextTest, AnswersAsTheOptionalItStandsFor)
{
    for (const TextCase& held : textCases) {
        SCOPED_TRACE(held.name);
        const OptionalText text = held.value;
        EXPECT_EQ(text.has_value(), held.value.has_value());
        EXPECT_EQ(std::optional<QString>(text), held.value);
        // Only the absent row gives the fallback; a null text is a value and comes back itself.
        EXPECT_EQ(text.value_or(QStringLiteral("fallback")), held.value.value_or(QStringLiteral("fallback")));
        EXPECT_EQ(text == std::nullopt, held.value == std::nullopt);
        for (const TextCase& other : textCases) {
            SCOPED_TRACE(other.name);
            const bool equal = held.value == other.value;
            EXPECT_EQ(text == OptionalText(other.value), equal);
            EXPECT_EQ(text == other.value, equal);
            EXPECT_EQ(other.value == text, equal);
            EXPECT_EQ(text != other.value, !equal);
            EXPECT_EQ(other.value != text, !equal);
            // An absent optional must not be dereferenced, so the comparison with a bare QString
            // runs for present texts only.
            if (other.value) {
                EXPECT_EQ(text == *other.value, equal);
            }
        }
    }
}

TEST(OptionalTextTest, ANullTextAssignedStaysPresent)
{
    OptionalText text;
    text = QString();
    EXPECT_TRUE(text.has_value());
    EXPECT_TRUE(text->isEmpty());
    text.reset();
    EXPECT_FALSE(text.has_value());
}

struct Boxed {
    QString text;
    // Comparing two optionals compares their contents, which needs this operator.
    bool operator==(const Boxed& other) const = default;
};

TEST(OutOfLineOptionalTest, CopiesAreDeepAndCompareAsOptionals)
{
    OutOfLineOptional<Boxed> original = Boxed{QStringLiteral("a")};
    OutOfLineOptional<Boxed> copy = original;
    copy->text = QStringLiteral("b");
    EXPECT_EQ(original->text, QStringLiteral("a")) << "an edit through a copy reaches only the copy";

    OutOfLineOptional<Boxed> assigned;
    assigned = original;
    // The edit comes after the assignment, so a shared value would show up as c in assigned.
    original->text = QStringLiteral("c");
    EXPECT_EQ(assigned->text, QStringLiteral("a"));

    const std::optional<Boxed> none;
    const OutOfLineOptional<Boxed> absent;
    EXPECT_TRUE(absent == none);
    EXPECT_TRUE(none == absent);
    EXPECT_FALSE(none != absent);
    EXPECT_FALSE(assigned == none);
    EXPECT_TRUE(assigned == std::optional<Boxed>(Boxed{QStringLiteral("a")}));
    EXPECT_TRUE(std::optional<Boxed>(Boxed{QStringLiteral("a")}) == assigned);
    EXPECT_FALSE(assigned == std::optional<Boxed>(Boxed{QStringLiteral("b")}));
    EXPECT_EQ(std::optional<Boxed>(absent), none);
}

} // namespace
