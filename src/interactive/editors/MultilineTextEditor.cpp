#include "interactive/editors/MultilineTextEditor.h"

#include "model/widgets/SemanticColors.h"

#include <QAbstractTextDocumentLayout>
#include <QBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QTextEdit>

#include <algorithm>
#include <cmath>

namespace {

constexpr int padding = 2;
constexpr qreal cornerRadius = 6;

} // namespace

MultilineTextEditor::MultilineTextEditor(const QString& placeholder, const QString& text, qreal minHeight,
                                         qreal maxHeight, const QFont& font, QWidget* parent)
    : QWidget(parent), m_editor(new QTextEdit(this)), m_minHeight(minHeight), m_maxHeight(std::max(minHeight, maxHeight))
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(padding, padding, padding, padding);
    layout->addWidget(m_editor);

    // The editor draws no background of its own, so the field's fill shows through; its
    // built-in placeholder is drawn where the first typed character will stand, in the
    // palette's placeholder colour, and can be neither edited nor selected.
    m_editor->setFrameShape(QFrame::NoFrame);
    m_editor->setAcceptRichText(false);
    m_editor->setFont(font);
    m_editor->setPlaceholderText(placeholder);
    m_editor->viewport()->setAutoFillBackground(false);
    m_editor->setAutoFillBackground(false);
    m_editor->setPlainText(text);
    m_editor->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);

    connect(m_editor, &QTextEdit::textChanged, this, [this] { emit textChanged(m_editor->toPlainText()); });
    connect(m_editor->document()->documentLayout(), &QAbstractTextDocumentLayout::documentSizeChanged, this,
            &MultilineTextEditor::fitHeight);
    fitHeight();
}

QString MultilineTextEditor::text() const
{
    return m_editor->toPlainText();
}

void MultilineTextEditor::setText(const QString& text)
{
    if (text != m_editor->toPlainText())
        m_editor->setPlainText(text);
}

void MultilineTextEditor::fitHeight()
{
    const qreal content = m_editor->document()->size().height() + 2 * m_editor->frameWidth();
    m_editor->setFixedHeight(int(std::ceil(std::clamp(content, m_minHeight, m_maxHeight))));
}

void MultilineTextEditor::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath outline;
    outline.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), cornerRadius, cornerRadius);
    painter.fillPath(outline, palette().color(QPalette::Base));
    painter.setPen(QPen(SemanticColors::withOpacity(SemanticColors::secondaryLabel(palette()), 0.25), 1));
    painter.drawPath(outline);
}
