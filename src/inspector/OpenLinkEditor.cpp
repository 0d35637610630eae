#include "inspector/OpenLinkEditor.h"

#include "inspector/CommandRow.h"
#include "inspector/FirstSelectedButton.h"
#include "inspector/SelectionWrites.h"
#include "model/document/OutputCommand.h"
#include "model/text/Trimming.h"
#include "model/widgets/CaptionLabel.h"
#include "model/widgets/SystemFonts.h"
#include "store/PanelsStore.h"

#include <QBoxLayout>
#include <QLineEdit>
#include <QSignalBlocker>

OpenLinkEditor::OpenLinkEditor(PanelsStore& store, QWidget* parent) : QWidget(parent), m_store(store)
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(8);
    layout->addWidget(captionLabel(QStringLiteral("Tapping the button opens this URL in the default browser."), this));
    m_linkRow = new CommandRow(QStringLiteral("Clear link"), this);
    connect(m_linkRow, &CommandRow::clearClicked, this, [this] { SelectionWrites::setOutput(m_store, std::nullopt); });
    layout->addWidget(m_linkRow);
    m_field = new QLineEdit(this);
    m_field->setFont(SystemFonts::system(12));
    m_field->setPlaceholderText(QStringLiteral("https://example.com"));
    m_field->setAccessibleName(QStringLiteral("https://example.com"));
    connect(m_field, &QLineEdit::textEdited, this, &OpenLinkEditor::commitLink);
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
    const QString current = link.value_or(QString());
    if (m_field->text() != current) {
        const QSignalBlocker blocker(m_field);
        const int cursor = m_field->cursorPosition();
        m_field->setText(current);
        m_field->setCursorPosition(std::min(cursor, int(current.size())));
    }
}

void OpenLinkEditor::commitLink(const QString& text)
{
    const QString trimmed = trimmedWhitespaceAndNewlines(text);
    SelectionWrites::setOutput(m_store, trimmed.isEmpty() ? std::nullopt
                                                          : std::optional<QString>(QStringLiteral("{{url:") + trimmed
                                                                                   + QStringLiteral("}}")));
}
