#include "interactive/views/InteractiveFindingsSummarySheet.h"

#include "interactive/views/ViewParts.h"
#include "model/text/VisibleText.h"
#include "model/widgets/SystemFonts.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Far more than the review of any sheet of findings fills; the preview stops there.
constexpr qsizetype previewLimit = 64 * VisibleText::limit;

// The review as the preview lays it out: no line longer than a view shows and nothing past
// previewLimit, since a text from a file may hold megabytes in one line.
QString previewOf(const QString& text)
{
    QStringList lines = VisibleText::of(text, previewLimit).split(u'\n');
    for (QString& line : lines)
        line = VisibleText::of(line);
    return lines.join(u'\n');
}

} // namespace

InteractiveFindingsSummarySheet::InteractiveFindingsSummarySheet(
    TextProvider summaryTextProvider, bool hasDescription, bool hasPrefix, bool hasSuffix,
    bool initialIncludeDescription, bool initialIncludeRationale, std::function<void()> onCancel,
    std::function<void(const QString&)> onConfirm, QWidget* parent)
    : QWidget(parent),
      m_provider(std::move(summaryTextProvider)),
      m_onConfirm(std::move(onConfirm)),
      m_includeDescription(hasDescription && initialIncludeDescription),
      m_includeRationale(initialIncludeRationale),
      m_includePrefix(hasPrefix),
      m_includeSuffix(hasSuffix)
{
    setMaximumSize(420, 500);
    auto* column = new QVBoxLayout(this);
    column->setSpacing(12);
    column->addWidget(ViewParts::toneLabel(QStringLiteral("Review & Insert"), SystemFonts::headline(),
                                           ViewParts::Tone::primary));
    m_choices = new QWidget;
    auto* choices = new QVBoxLayout(m_choices);
    choices->setContentsMargins(0, 0, 0, 0);
    choices->setSpacing(5);
    column->addWidget(m_choices);
    if (hasDescription)
        addChoice(QStringLiteral("Include Description"), m_includeDescription);
    addChoice(QStringLiteral("Include Clinical Rationale"), m_includeRationale);
    if (hasPrefix)
        addChoice(QStringLiteral("Include Prefix"), m_includePrefix);
    if (hasSuffix)
        addChoice(QStringLiteral("Include Suffix"), m_includeSuffix);
    column->addWidget(ViewParts::divider());

    m_preview = new QPlainTextEdit;
    m_preview->setReadOnly(true);
    m_preview->setFont(SystemFonts::system(13));
    m_preview->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_preview->setFrameShape(QFrame::NoFrame);
    column->addWidget(m_preview, 1);

    auto* buttons = new QHBoxLayout;
    auto* cancel = new QPushButton(QStringLiteral("Cancel"));
    connect(cancel, &QPushButton::clicked, this, [onCancel = std::move(onCancel)] { onCancel(); });
    auto* insert = ViewParts::prominentButton(QStringLiteral("Insert"));
    connect(insert, &QPushButton::clicked, this, &InteractiveFindingsSummarySheet::confirm);
    buttons->addWidget(cancel);
    buttons->addStretch(1);
    buttons->addWidget(insert);
    column->addLayout(buttons);
    updatePreview();
}

QCheckBox* InteractiveFindingsSummarySheet::addChoice(const QString& title, bool& state)
{
    auto* box = new QCheckBox(title);
    box->setFont(SystemFonts::caption());
    box->setChecked(state);
    connect(box, &QCheckBox::toggled, this, [this, &state](bool on) {
        state = on;
        updatePreview();
    });
    m_choices->layout()->addWidget(box);
    return box;
}

QString InteractiveFindingsSummarySheet::summaryText() const
{
    return m_provider(m_includeDescription, m_includeRationale, m_includePrefix, m_includeSuffix);
}

void InteractiveFindingsSummarySheet::updatePreview()
{
    m_preview->setPlainText(previewOf(summaryText()));
}

void InteractiveFindingsSummarySheet::confirm()
{
    m_onConfirm(summaryText());
}

void InteractiveFindingsSummarySheet::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        confirm();
        return;
    }
    QWidget::keyPressEvent(event);
}
