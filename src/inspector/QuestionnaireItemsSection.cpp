#include "inspector/QuestionnaireItemsSection.h"

#include "inspector/FindingsQueries.h"
#include "inspector/InspectorLabels.h"
#include "inspector/KeyedRowColumn.h"
#include "inspector/QuestionnaireItemRow.h"
#include "inspector/SelectedPanelSpecs.h"
#include "inspector/SelectedPanelWatch.h"
#include "interactive/editors/FormWidgets.h"
#include "interactive/editors/LabeledStepper.h"
#include "interactive/editors/MultilineTextEditor.h"
#include "interactive/editors/QuestionnaireItemFormSheet.h"
#include "model/widgets/SystemFonts.h"
#include "store/AbsentWhenEmpty.h"
#include "store/PanelsStore.h"

#include <QBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>

QuestionnaireItemsSection::QuestionnaireItemsSection(PanelsStore& store, InspectorCoordinator&, QWidget* parent)
    : QWidget(parent), m_store(store)
{
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(10);
    addSteppers(column);
    m_attribution = new MultilineTextEditor(QStringLiteral("Attribution text (optional, appended to results)"),
                                            QString(), 44, 80, SystemFonts::caption());
    connect(m_attribution, &MultilineTextEditor::textChanged, this,
            &QuestionnaireItemsSection::setQuestionnaireAttribution);
    column->addWidget(m_attribution);
    column->addWidget(FormWidgets::divider());
    column->addWidget(makeHeader());

    m_emptyText = InspectorLabels::secondary(QStringLiteral("No items yet \u2014 add one to get started."),
                                             SystemFonts::caption());
    m_emptyText->setContentsMargins(0, 8, 0, 8);
    column->addWidget(m_emptyText);
    m_rows = new KeyedRowColumn(0);
    column->addWidget(m_rows);

    new SelectedPanelWatch(store, [this] { showSelectedPanel(); }, this);
}

void QuestionnaireItemsSection::addSteppers(QBoxLayout* column)
{
    const QuestionnaireSpec defaults = SelectedPanelSpecs::defaultQuestionnaire();
    m_criticalStepper = new LabeledStepper(QStringLiteral("Refer if "), defaults.criticalFailThreshold, 1, 20);
    m_criticalStepper->setSuffix(QStringLiteral("+ critical fail"));
    m_totalStepper = new LabeledStepper(QStringLiteral("...or "), defaults.totalFailThreshold, 1, 50);
    m_totalStepper->setSuffix(QStringLiteral("+ total fail"));
    for (LabeledStepper* stepper : {m_criticalStepper, m_totalStepper})
        column->addWidget(stepper, 0, Qt::AlignLeft);
    connect(m_criticalStepper, &LabeledStepper::valueChanged, this,
            [this](qint64 critical) { commitQuestionnaireThresholds(critical, m_totalStepper->value()); });
    connect(m_totalStepper, &LabeledStepper::valueChanged, this,
            [this](qint64 total) { commitQuestionnaireThresholds(m_criticalStepper->value(), total); });
}

QWidget* QuestionnaireItemsSection::makeHeader()
{
    auto* header = new QWidget;
    auto* row = new QHBoxLayout(header);
    row->setContentsMargins(0, 0, 0, 0);
    m_count = InspectorLabels::secondary(FindingsQueries::countText(0, QStringLiteral("item")), SystemFonts::caption());
    row->addWidget(m_count);
    row->addStretch();
    m_addItem = new QPushButton(QStringLiteral("Add Item"));
    connect(m_addItem, &QPushButton::clicked, this, &QuestionnaireItemsSection::addItem);
    row->addWidget(m_addItem);
    return header;
}

QList<QuestionnaireItemRow*> QuestionnaireItemsSection::rows() const
{
    QList<QuestionnaireItemRow*> rows;
    for (QWidget* row : m_rows->rows())
        rows << static_cast<QuestionnaireItemRow*>(row);
    return rows;
}

QuestionnaireItemRow* QuestionnaireItemsSection::makeRow()
{
    auto* row = new QuestionnaireItemRow;
    connect(row, &QuestionnaireItemRow::openClicked, this, &QuestionnaireItemsSection::editItem);
    connect(row, &QuestionnaireItemRow::deleteClicked, this, &QuestionnaireItemsSection::deleteQuestionnaireItem);
    return row;
}

void QuestionnaireItemsSection::showSelectedPanel()
{
    const QuestionnaireSpec spec = SelectedPanelSpecs::questionnaireSpec(m_store);
    m_criticalStepper->setValue(spec.criticalFailThreshold);
    m_totalStepper->setValue(spec.totalFailThreshold);
    {
        const QSignalBlocker blocker(m_attribution);
        m_attribution->setText(spec.attributionText.value_or(QString()));
    }
    InspectorLabels::setText(m_count, FindingsQueries::countText(spec.items.size(), QStringLiteral("item")));
    m_emptyText->setVisible(spec.items.isEmpty());
    m_rows->setVisible(!spec.items.isEmpty());
    QStringList keys;
    for (const QuestionnaireItem& item : spec.items)
        keys << item.id;
    m_rows->arrange(keys, [this](qsizetype) { return makeRow(); });
    const QList<QuestionnaireItemRow*> shown = rows();
    for (qsizetype index = 0; index < shown.size(); ++index)
        shown.at(index)->setItem(spec.items.at(index));
}

void QuestionnaireItemsSection::changeQuestionnaire(const std::function<bool(QuestionnaireSpec&)>& change)
{
    SelectedPanelSpecs::changeQuestionnaireSpec(m_store, change);
}

void QuestionnaireItemsSection::commitQuestionnaireThresholds(qint64 critical, qint64 total)
{
    changeQuestionnaire([&](QuestionnaireSpec& spec) {
        spec.criticalFailThreshold = critical;
        spec.totalFailThreshold = total;
        return true;
    });
}

void QuestionnaireItemsSection::setQuestionnaireAttribution(const QString& text)
{
    changeQuestionnaire([&](QuestionnaireSpec& spec) {
        spec.attributionText = absentWhenEmpty(text);
        return true;
    });
}

void QuestionnaireItemsSection::deleteQuestionnaireItem(const QString& id)
{
    changeQuestionnaire([&](QuestionnaireSpec& spec) {
        spec.items.removeIf([&](const QuestionnaireItem& item) { return item.id == id; });
        return true;
    });
}

void QuestionnaireItemsSection::addItem()
{
    presentItemForm({});
}

void QuestionnaireItemsSection::editItem(const QuestionnaireItem& item)
{
    presentItemForm({item});
}

void QuestionnaireItemsSection::saveQuestionnaireItem(const QuestionnaireItem& item,
                                                      const QuestionnaireItemEditTarget& target)
{
    if (target.existing)
        replaceQuestionnaireItem(item);
    else
        appendQuestionnaireItem(item);
    closeItemForm();
}

void QuestionnaireItemsSection::replaceQuestionnaireItem(const QuestionnaireItem& item)
{
    changeQuestionnaire([&](QuestionnaireSpec& spec) {
        for (QuestionnaireItem& stored : spec.items) {
            if (stored.id == item.id) {
                stored = item;
                return true;
            }
        }
        return false;
    });
}

void QuestionnaireItemsSection::appendQuestionnaireItem(const QuestionnaireItem& item)
{
    changeQuestionnaire([&](QuestionnaireSpec& spec) {
        spec.items.append(item);
        return true;
    });
}

QuestionnaireItemFormSheet* QuestionnaireItemsSection::itemSheet() const
{
    return qobject_cast<QuestionnaireItemFormSheet*>(m_sheet.sheet());
}

void QuestionnaireItemsSection::presentItemForm(const QuestionnaireItemEditTarget& target)
{
    if (m_sheet.sheet() && m_editingItem && m_editingItem->identity() == target.identity())
        return;
    m_editingItem = target;
    m_sheet.open(new QuestionnaireItemFormSheet(
                     target.existing, [this, target](const QuestionnaireItem& saved) { saveQuestionnaireItem(saved, target); },
                     this),
                 [this] { m_editingItem.reset(); });
}

void QuestionnaireItemsSection::closeItemForm()
{
    m_editingItem.reset();
    m_sheet.close();
}
