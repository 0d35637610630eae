#pragma once

#include <QList>
#include <QString>

#include <optional>

// The preset sizes of the buttons the template library previews, drags and inserts, in canvas
// points.
enum class ButtonSize { small, standard, large };

namespace ButtonSizes {

// In the order the size picker lists them.
const QList<ButtonSize>& allCases();
// "Small", "Standard", "Large": the picker's labels.
QString rawValue(ButtonSize size);
// Exactly one of the three raw values, case-sensitive; anything else gives none.
std::optional<ButtonSize> fromRawValue(const QString& text);
double width(ButtonSize size);
double height(ButtonSize size);

} // namespace ButtonSizes
