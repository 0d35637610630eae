#pragma once

class QLineEdit;

// A number field whose text does not read as a number keeps the value it had, so what the
// field shows is not what is stored. Such text is drawn in red until the field holds a number
// again (or is refilled from the stored value), so the user never takes it for the saved value.
// The state is also kept in the field's "unusedText" property.
namespace UnusedTextMark {

void set(QLineEdit* field, bool unused);
bool isSet(const QLineEdit* field);

} // namespace UnusedTextMark
