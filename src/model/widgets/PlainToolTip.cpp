#include "model/widgets/PlainToolTip.h"

#include "model/text/VisibleText.h"

#include <QString>
#include <QTextDocument>

namespace PlainToolTip {

// Markup that keeps the text's lines as they are, as a plain tooltip does: a paragraph would be
// wrapped wherever a line may break, as after each "/" of a path. A tooltip shows no more than
// the visible prefix of a long text.
QString of(const QString& text)
{
    const QString shown = VisibleText::of(text);
    if (!Qt::mightBeRichText(shown))
        return shown;
    return QStringLiteral("<p style=\"white-space:pre\">") + shown.toHtmlEscaped() + QStringLiteral("</p>");
}

} // namespace PlainToolTip
