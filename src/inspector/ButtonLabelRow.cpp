#include "inspector/ButtonLabelRow.h"

#include "inspector/FirstSelectedButton.h"
#include "inspector/InspectorCoordinator.h"
#include "inspector/LoadedButtonCommit.h"
#include "interactive/editors/LineTextField.h"
#include "store/PanelsStore.h"

#include <QBoxLayout>
#include <QLabel>
#include <QLineEdit>

namespace {

constexpr int titleWidth = 60;

} // namespace

ButtonLabelRow::ButtonLabelRow(PanelsStore& store, InspectorCoordinator& coordinator, QWidget* parent)
    : QWidget(parent), m_store(store), m_coordinator(coordinator), m_field(new LineTextField(this))
{
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(8);
    auto* title = new QLabel(QStringLiteral("Label"), this);
    title->setFixedWidth(titleWidth);
    layout->addWidget(title);
    layout->addWidget(m_field, 1);
    field()->setPlaceholderText(QStringLiteral("Button label"));
    field()->setAccessibleName(QStringLiteral("Button label"));

    m_commit = new LoadedButtonCommit(field(), m_store.pendingEdits(), [this](const QUuid& buttonID) {
        // A label the field refuses shows only its start, which must never reach the button.
        if (m_field->refusesText())
            return;
        // The label goes in exactly as typed: spaces at either end and an empty label included.
        if (PanelsStore* target = m_coordinator.store())
            target->setLabelForButton(buttonID, field()->text(), {});
    });
    connect(field(), &QLineEdit::textEdited, m_commit, &LoadedButtonCommit::edited);
    connect(field(), &QLineEdit::returnPressed, m_commit, &LoadedButtonCommit::commit);
}

ButtonLabelRow::~ButtonLabelRow()
{
    // Going away writes nothing: the focus loss that comes with it is no edit of the user's.
    field()->removeEventFilter(m_commit);
}

QLineEdit* ButtonLabelRow::field() const
{
    return m_field->lineEdit();
}

void ButtonLabelRow::load()
{
    m_commit->load(soleSelectedButtonID(m_store));
    const std::optional<PanelButton> first = firstSelectedButton(m_store);
    m_field->setText(first ? first->label : QString());
    m_field->setEnabled(m_store.selection().size() == 1);
}
