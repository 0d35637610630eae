#include "model/widgets/CaptionLabel.h"

#include "model/widgets/SemanticColors.h"
#include "model/widgets/SystemFonts.h"

#include <QLabel>

QLabel* captionLabel(const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setFont(SystemFonts::caption());
    label->setWordWrap(true);
    QPalette colors = label->palette();
    colors.setColor(QPalette::WindowText, SemanticColors::secondaryLabel(colors));
    label->setPalette(colors);
    return label;
}
