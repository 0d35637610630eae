#include "model/widgets/UnusedTextMark.h"

#include <QLineEdit>
#include <QPalette>

namespace {

const char* const property = "unusedText";

} // namespace

namespace UnusedTextMark {

void set(QLineEdit* field, bool unused)
{
    if (isSet(field) == unused)
        return;
    field->setProperty(property, unused);
    if (!unused) {
        // An empty palette takes the field's colours from its parent again, light or dark.
        field->setPalette(QPalette());
        return;
    }
    QPalette colors = field->palette();
    colors.setColor(QPalette::Text, QColor(255, 59, 48));
    field->setPalette(colors);
}

bool isSet(const QLineEdit* field)
{
    return field->property(property).toBool();
}

} // namespace UnusedTextMark
