#include "interactive/editors/MultilineTextEditor.h"

#include "model/widgets/TooLongToEdit.h"
#include "model/widgets/SemanticColors.h"

#include <QAbstractTextDocumentLayout>
#include <QBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QScopedValueRollback>
#include <QTextEdit>

#include <algorithm>
#include <cmath>

namespace {

constexpr int padding = 2;
constexpr qreal cornerRadius = 6;

} // namespace

MultilineTextEditor::MultilineTextEditor(const QString& placeholder, const QString& text, qreal minHeight,
                                         qreal maxHeight, const QFont& font, QWidget* parent)
    : QWidget(parent), m_editor(new QTextEdit(this)), m_note(TooLongToEdit::note(this)), m_minHeight(minHeight),
      m_maxHeight(std::max(minHeight, maxHeight))
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(padding, padding, padding, padding);
    layout->addWidget(m_editor);
    layout->addWidget(m_note);

    // The editor draws no background of its own, so the field's fill shows through; its
    // built-in placeholder is drawn where the first typed character will stand, in the
    // palette's placeholder colour, and can be neither edited nor selected.
    m_editor->setFrameShape(QFrame::NoFrame);
    m_editor->setAcceptRichText(false);
    m_editor->setFont(font);
    m_editor->setPlaceholderText(placeholder);
    m_editor->viewport()->setAutoFillBackground(false);
    m_editor->setAutoFillBackground(false);
    showText(text);
    m_editor->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);

    connect(m_editor, &QTextEdit::textChanged, this, [this] {
        emit textChanged(this->text());
        if (!m_showingText)
            emit textEdited(this->text());
    });
    connect(m_editor->document()->documentLayout(), &QAbstractTextDocumentLayout::documentSizeChanged, this,
            &MultilineTextEditor::fitHeight);
    fitHeight();
}

QString MultilineTextEditor::text() const
{
    return m_refusedText ? *m_refusedText : m_editor->toPlainText();
}

void MultilineTextEditor::setText(const QString& text)
{
    if (text != this->text())
        showText(text);
}

void MultilineTextEditor::showText(const QString& text)
{
    const QScopedValueRollback showing(m_showingText, true);
    // Kept before the editor changes, so the change it reports hands on the whole text.
    m_refusedText = text.size() > TooLongToEdit::multilineLimit ? std::optional(text) : std::nullopt;
    m_editor->setReadOnly(refusesText());
    if (refusesText())
        TooLongToEdit::show(m_note, text.size());
    else
        m_note->hide();
    m_editor->setPlainText(refusesText() ? VisibleText::of(text) : text);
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
    // Around the text only: a note under it stands outside.
    const QRectF field = QRectF(m_editor->geometry()).marginsAdded(QMarginsF(padding, padding, padding, padding));
    outline.addRoundedRect(field.adjusted(0.5, 0.5, -0.5, -0.5), cornerRadius, cornerRadius);
    painter.fillPath(outline, palette().color(QPalette::Base));
    painter.setPen(QPen(SemanticColors::withOpacity(SemanticColors::secondaryLabel(palette()), 0.25), 1));
    painter.drawPath(outline);
}
