#include "inspector/MiddleElidedLabel.h"

#include "model/text/VisibleText.h"

#include <QPainter>

namespace {

// Of a name longer than any view shows, only its start and its end can ever be seen.
QString visibleEnds(const QString& text)
{
    if (!VisibleText::isCut(text))
        return text;
    const qsizetype half = VisibleText::limit / 2;
    const qsizetype end = text.at(text.size() - half).isLowSurrogate() ? half - 1 : half;
    return VisibleText::of(text, half) + text.last(end);
}

} // namespace

MiddleElidedLabel::MiddleElidedLabel(QWidget* parent) : QLabel(parent)
{
    setTextFormat(Qt::PlainText);
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
}

void MiddleElidedLabel::setFullText(const QString& text)
{
    if (text == m_fullText)
        return;
    m_fullText = text;
    // A name may hold line breaks; one line shows them as spaces.
    setText(visibleEnds(text).replace(u'\n', u' ').replace(u'\r', u' '));
    update();
}

QSize MiddleElidedLabel::minimumSizeHint() const
{
    return {1, fontMetrics().height()};
}

void MiddleElidedLabel::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setPen(palette().color(QPalette::WindowText));
    painter.drawText(contentsRect(), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                     fontMetrics().elidedText(text(), Qt::ElideMiddle, contentsRect().width()));
}
