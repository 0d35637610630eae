#include "inspector/OpenLinkEditor.h"

#include "inspector/CommandRow.h"
#include "inspector/FirstSelectedButton.h"
#include "inspector/SelectionWrites.h"
#include "interactive/editors/LineTextField.h"
#include "model/document/OutputCommand.h"
#include "model/text/Trimming.h"
#include "model/widgets/CaptionLabel.h"
#include "model/widgets/SystemFonts.h"
#include "store/PanelsStore.h"

#include <QBoxLayout>
#include <QLineEdit>

OpenLinkEditor::OpenLinkEditor(PanelsStore& store, QWidget* parent) : QWidget(parent), m_store(store)
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(8);
    layout->addWidget(captionLabel(QStringLiteral("Tapping the button opens this URL in the default browser."), this));
    m_linkRow = new CommandRow(QStringLiteral("Clear link"), this);
    connect(m_linkRow, &CommandRow::clearClicked, this, [this] { SelectionWrites::setOutput(m_store, std::nullopt); });
    layout->addWidget(m_linkRow);
    m_field = new LineTextField(this);
    field()->setFont(SystemFonts::system(12));
    field()->setPlaceholderText(QStringLiteral("https://example.com"));
    field()->setAccessibleName(QStringLiteral("https://example.com"));
    connect(field(), &QLineEdit::textEdited, this, &OpenLinkEditor::commitLink);
    layout->addWidget(m_field);
    layout->addStretch();
    refresh();
}

void OpenLinkEditor::refresh()
{
    const std::optional<QString> link = outputCommandArgument(firstSelectedOutput(m_store), OutputCommand::url);
    m_linkRow->setVisible(link.has_value());
    if (link)
        m_linkRow->setCommand(QStringLiteral("globe"), *link);
    m_field->setEnabled(!m_store.selection().isEmpty());
    const QString before = field()->text();
    const int cursor = field()->cursorPosition();
    m_field->setText(link.value_or(QString()));
    if (field()->text() != before)
        field()->setCursorPosition(std::min(cursor, int(field()->text().size())));
}

QLineEdit* OpenLinkEditor::field() const
{
    return m_field->lineEdit();
}

void OpenLinkEditor::commitLink(const QString& text)
{
    const QString trimmed = trimmedWhitespaceAndNewlines(text);
    SelectionWrites::setOutput(m_store, trimmed.isEmpty() ? std::nullopt
                                                          : std::optional<QString>(QStringLiteral("{{url:") + trimmed
                                                                                   + QStringLiteral("}}")));
}
