#include "HugeText.h"

#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextEdit>

#include <algorithm>

namespace {

constexpr qsizetype hugeSize = 5 * 1024 * 1024;

qsizetype longestParagraph(const QTextDocument& document)
{
    qsizetype longest = 0;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next())
        longest = std::max<qsizetype>(longest, block.length() - 1);
    return longest;
}

qsizetype laidOutText(const QWidget& widget)
{
    if (const auto* label = qobject_cast<const QLabel*>(&widget))
        return label->text().size();
    if (const auto* button = qobject_cast<const QAbstractButton*>(&widget))
        return button->text().size();
    if (const auto* field = qobject_cast<const QLineEdit*>(&widget))
        return field->text().size();
    if (const auto* editor = qobject_cast<const QTextEdit*>(&widget))
        return longestParagraph(*editor->document());
    if (const auto* editor = qobject_cast<const QPlainTextEdit*>(&widget))
        return longestParagraph(*editor->document());
    return 0;
}

} // namespace

QString hugeText(const QString& start)
{
    QString text = start + QLatin1Char(' ');
    text.reserve(hugeSize);
    while (text.size() < hugeSize)
        text += QStringLiteral("lorem ipsum dolor sit amet ");
    // Ends in no blank, so that a field that trims what it saves keeps it whole.
    text.truncate(hugeSize - 1);
    return text + QLatin1Char('.');
}

qsizetype longestLaidOutText(const QWidget& widget)
{
    qsizetype longest = laidOutText(widget);
    for (const QWidget* inside : widget.findChildren<QWidget*>())
        longest = std::max(longest, laidOutText(*inside));
    return longest;
}

QStringList buttonsPastTheRightEdge(const QWidget& widget)
{
    QStringList past;
    for (const QAbstractButton* button : widget.findChildren<QAbstractButton*>()) {
        if (button->isVisibleTo(&widget) && button->mapTo(&widget, QPoint(button->width(), 0)).x() > widget.width())
            past.append(button->text().left(40) + QLatin1Char('/') + button->metaObject()->className());
    }
    return past;
}
