#pragma once

#include <QColor>
#include <QFont>
#include <QString>

#include <optional>

class QLabel;
class QPushButton;
class QWidget;
struct InteractiveFinding;

// Small building blocks the interactive views share.
namespace ViewParts {

// Present when not empty once white space and line breaks are trimmed from both ends.
bool isPresent(const std::optional<QString>& text);
// Text in a palette role's colour, looked up again when the palette changes; of a text longer
// than any view shows (a name from a file may be megabytes long), only its start.
enum class Tone { primary, secondary, tertiary };
QLabel* toneLabel(const QString& text, const QFont& font, Tone tone, QWidget* parent = nullptr);
QWidget* divider(QWidget* parent = nullptr);
// The filled accent button of a view's main command; greyed while disabled.
QPushButton* prominentButton(const QString& title, QWidget* parent = nullptr);
// The finding's test name, 13 px semibold.
QLabel* findingTitle(const InteractiveFinding& finding, QWidget* parent = nullptr);
// The description in the caption style, or none when it is blank.
QLabel* findingDescription(const InteractiveFinding& finding, QWidget* parent = nullptr);
// The title with "⚠️" beside it when the finding is critical.
QWidget* titleWithCriticalMarker(const InteractiveFinding& finding, const QString& markerHelp,
                                 QWidget* parent = nullptr);

// The side and yes/no rows: the heading over the description at the leading edge, the choices
// at the trailing edge, 6 points above and below.
void layOutChoiceRow(QWidget* row, QWidget* heading, QWidget* description, QWidget* choices);

} // namespace ViewParts
