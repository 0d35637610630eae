#include "inspector/ButtonLabelRow.h"

#include "inspector/FirstSelectedButton.h"
#include "inspector/InspectorCoordinator.h"
#include "inspector/LoadedButtonCommit.h"
#include "store/PanelsStore.h"

#include <QBoxLayout>
#include <QLabel>
#include <QLineEdit>

namespace {

constexpr int titleWidth = 60;

} // namespace

ButtonLabelRow::ButtonLabelRow(PanelsStore& store, InspectorCoordinator& coordinator, QWidget* parent)
    : QWidget(parent), m_store(store), m_coordinator(coordinator), m_field(new QLineEdit(this))
{
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(8);
    auto* title = new QLabel(QStringLiteral("Label"), this);
    title->setFixedWidth(titleWidth);
    layout->addWidget(title);
    layout->addWidget(m_field, 1);
    m_field->setPlaceholderText(QStringLiteral("Button label"));
    m_field->setAccessibleName(QStringLiteral("Button label"));

    m_commit = new LoadedButtonCommit(m_field, [this](const QUuid& buttonID) {
        // The label goes in exactly as typed: spaces at either end and an empty label included.
        if (PanelsStore* target = m_coordinator.store())
            target->setLabelForButton(buttonID, m_field->text(), {});
    });
    connect(m_field, &QLineEdit::returnPressed, m_commit, &LoadedButtonCommit::commit);
}

ButtonLabelRow::~ButtonLabelRow()
{
    // Going away writes nothing: the focus loss that comes with it is no edit of the user's.
    m_field->removeEventFilter(m_commit);
}

void ButtonLabelRow::load()
{
    const std::optional<QUuid> buttonID = soleSelectedButtonID(m_store);
    m_commit->load(buttonID);
    const std::optional<PanelButton> first = firstSelectedButton(m_store);
    const QString label = first ? first->label : QString();
    if (m_field->text() != label)
        m_field->setText(label);
    m_field->setEnabled(m_store.selection().size() == 1);
}
