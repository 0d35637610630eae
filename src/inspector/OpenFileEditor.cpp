#include "inspector/OpenFileEditor.h"

#include "inspector/ChooserButton.h"
#include "inspector/CommandRow.h"
#include "inspector/FileIconName.h"
#include "inspector/FirstSelectedButton.h"
#include "inspector/OpenPanels.h"
#include "inspector/SelectionWrites.h"
#include "model/document/OutputCommand.h"
#include "model/widgets/CaptionLabel.h"
#include "store/PanelsStore.h"

#include <QBoxLayout>
#include <QPushButton>

OpenFileEditor::OpenFileEditor(PanelsStore& store, QWidget* parent) : QWidget(parent), m_store(store)
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(8);
    layout->addWidget(captionLabel(QStringLiteral("Tapping the button opens this file in its default app."), this));
    m_fileRow = new CommandRow(QStringLiteral("Clear file"), this);
    connect(m_fileRow, &CommandRow::clearClicked, this, [this] { SelectionWrites::setOutput(m_store, std::nullopt); });
    layout->addWidget(m_fileRow);
    m_choose = chooserButton(QStringLiteral("folder"), QStringLiteral("Choose File\u2026"), this);
    connect(m_choose, &QPushButton::clicked, this, &OpenFileEditor::chooseFileToOpen);
    layout->addWidget(m_choose, 0, Qt::AlignLeft);
    layout->addStretch();
    refresh();
}

void OpenFileEditor::refresh()
{
    const std::optional<QString> path = outputCommandArgument(firstSelectedOutput(m_store), OutputCommand::file);
    m_fileRow->setVisible(path.has_value());
    if (path)
        m_fileRow->setCommand(fileIconName(*path), lastPathComponent(*path));
    m_choose->setText(path ? QStringLiteral("Change File\u2026") : QStringLiteral("Choose File\u2026"));
    m_choose->setEnabled(!m_store.selection().isEmpty());
}

void OpenFileEditor::chooseFileToOpen()
{
    if (const std::optional<QString> path = OpenPanels::chooseFile(QStringLiteral("Choose File to Open")))
        SelectionWrites::setOutput(m_store, QStringLiteral("{{file:") + *path + QStringLiteral("}}"));
}
