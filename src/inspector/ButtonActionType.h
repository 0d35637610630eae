#pragma once

#include <QList>
#include <QString>

// What a button does when it is clicked, as the inspector's action editor offers it. Worked
// out from the button's output each time, never stored with the button.
enum class ButtonActionType { text, injectImage, openFile, openLink };

namespace ButtonActionTypes {

// In the order of the type list.
const QList<ButtonActionType>& all();
// The title, which is also the raw value.
QString rawValue(ButtonActionType type);
QString symbolName(ButtonActionType type);

// The type whose editor edits `output`: a whole-text image, file or link command, else text.
// An empty text stands for no output.
ButtonActionType forOutput(const QString& output);

} // namespace ButtonActionTypes
