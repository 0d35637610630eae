#include "model/widgets/PlainToolTip.h"

#include <QString>
#include <QTextDocument>

namespace PlainToolTip {

// Markup that keeps the text's lines as they are, as a plain tooltip does: a paragraph would be
// wrapped wherever a line may break, as after each "/" of a path.
QString of(const QString& text)
{
    if (!Qt::mightBeRichText(text))
        return text;
    return QStringLiteral("<p style=\"white-space:pre\">") + text.toHtmlEscaped() + QStringLiteral("</p>");
}

} // namespace PlainToolTip
