#include "inspector/ScreeningThresholdsEditor.h"

#include "inspector/InspectorLabels.h"
#include "inspector/KeyedRowColumn.h"
#include "inspector/SelectedPanelSpecs.h"
#include "inspector/ThresholdValues.h"
#include "interactive/editors/FormWidgets.h"
#include "model/widgets/SemanticColors.h"
#include "model/widgets/SystemFonts.h"
#include "platform/symbols/SymbolImages.h"
#include "store/PanelsStore.h"

#include <QBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QToolButton>

ScreeningThresholdsEditor::ScreeningThresholdsEditor(PanelsStore& store, QWidget* parent)
    : QWidget(parent), m_store(store)
{
    QVBoxLayout* column = FormWidgets::stack(this, 6);
    column->addWidget(InspectorLabels::secondary(QStringLiteral("Screening Thresholds"),
                                                 SystemFonts::caption(QFont::DemiBold)));
    QFont italic = SystemFonts::caption();
    italic.setItalic(true);
    m_emptyNote = InspectorLabels::secondary(QStringLiteral("No thresholds \u2014 any score passes."), italic);
    column->addWidget(m_emptyNote);
    m_criticalRows = new KeyedRowColumn(6);
    column->addWidget(m_criticalRows);
    m_totalRows = new KeyedRowColumn(6);
    column->addWidget(m_totalRows);
    m_addMenu = makeAddMenu();
    column->addWidget(m_addMenu, 0, Qt::AlignLeft);
}

QToolButton* ScreeningThresholdsEditor::makeAddMenu()
{
    auto* button = new QToolButton;
    button->setText(QStringLiteral("Add Screening Threshold"));
    button->setFont(SystemFonts::caption());
    button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    button->setAutoRaise(true);
    button->setPopupMode(QToolButton::InstantPopup);
    const int box = SystemFonts::symbolBox(10);
    button->setIconSize(QSize(box, box));
    button->setIcon(QIcon(SymbolImages::pixmap(QStringLiteral("plus.circle"), QSize(box, box),
                                               SemanticColors::accent(palette()), devicePixelRatioF())));
    auto* menu = new QMenu(button);
    menu->addAction(QStringLiteral("Critical items"), this, &ScreeningThresholdsEditor::addCriticalThreshold);
    menu->addAction(QStringLiteral("Total score"), this, &ScreeningThresholdsEditor::addTotalThreshold);
    button->setMenu(menu);
    return button;
}

QList<ThresholdRow*> ScreeningThresholdsEditor::rowsOf(const KeyedRowColumn* column)
{
    QList<ThresholdRow*> rows;
    for (QWidget* row : column->rows())
        rows << static_cast<ThresholdRow*>(row);
    return rows;
}

void ScreeningThresholdsEditor::showThresholds(const InteractivePanelSpec& spec)
{
    m_critical = spec.criticalThresholds;
    m_total = spec.totalThresholds;
    m_emptyNote->setVisible(m_critical.isEmpty() && m_total.isEmpty());
    showRows(m_criticalRows, m_critical, ThresholdRow::Kind::criticalItems);
    showRows(m_totalRows, m_total, ThresholdRow::Kind::totalScore);
}

void ScreeningThresholdsEditor::showRows(KeyedRowColumn* column, const QList<NumericThreshold>& list,
                                         ThresholdRow::Kind kind)
{
    QStringList keys;
    for (const NumericThreshold& entry : list)
        keys << entry.id.toString();
    column->arrange(keys, [&](qsizetype) { return makeRow(kind); });
    const QList<ThresholdRow*> rows = rowsOf(column);
    for (qsizetype position = 0; position < rows.size(); ++position)
        rows.at(position)->setThreshold(list.at(position));
}

ThresholdRow* ScreeningThresholdsEditor::makeRow(ThresholdRow::Kind kind)
{
    auto* row = new ThresholdRow(kind);
    connect(row, &ThresholdRow::operatorChosen, this, [this, row, kind](NumericOperator op) {
        editEntry(row, kind, [op](QList<NumericThreshold>& list, qsizetype at) { list[at].op = op; });
    });
    connect(row, &ThresholdRow::valueStepped, this, [this, row, kind](qint64 value) {
        editEntry(row, kind, [value](QList<NumericThreshold>& list, qsizetype at) { list[at].value = double(value); });
    });
    connect(row, &ThresholdRow::labelEdited, this, [this, row, kind](const QString& label) {
        editEntry(row, kind, [label](QList<NumericThreshold>& list, qsizetype at) { list[at].label = label; });
    });
    connect(row, &ThresholdRow::removeClicked, this, [this, row, kind] {
        editEntry(row, kind, [](QList<NumericThreshold>& list, qsizetype at) { list.removeAt(at); });
    });
    return row;
}

void ScreeningThresholdsEditor::editEntry(ThresholdRow* row, ThresholdRow::Kind kind, const Edit& edit)
{
    const bool critical = kind == ThresholdRow::Kind::criticalItems;
    const qsizetype position = (critical ? m_criticalRows : m_totalRows)->rows().indexOf(row);
    QList<NumericThreshold> list = critical ? m_critical : m_total;
    if (position < 0 || position >= list.size())
        return;
    edit(list, position);
    if (critical)
        commitThresholds(list, m_total);
    else
        commitThresholds(m_critical, list);
}

void ScreeningThresholdsEditor::addCriticalThreshold()
{
    commitThresholds(m_critical + QList{ThresholdValues::newEntry(1)}, m_total);
}

void ScreeningThresholdsEditor::addTotalThreshold()
{
    commitThresholds(m_critical, m_total + QList{ThresholdValues::newEntry(ThresholdValues::nextTotalValue(m_total))});
}

void ScreeningThresholdsEditor::commitThresholds(const QList<NumericThreshold>& critical,
                                                 const QList<NumericThreshold>& total)
{
    SelectedPanelSpecs::changeInteractiveSpec(m_store, [&](InteractivePanelSpec& spec) {
        spec.criticalThresholds = critical;
        spec.totalThresholds = total;
        return true;
    });
}
