#pragma once

#include "inspector/ThresholdRow.h"

#include <QList>
#include <QWidget>

#include <functional>

class KeyedRowColumn;
class PanelsStore;
class QLabel;
class QToolButton;
struct InteractivePanelSpec;

// The "Screening Thresholds" block of an interactive panel: a row per critical-item and per
// total-score threshold, in the order they were added, and the menu that adds one. Each edit
// writes both lists at once from the copy last shown, with every other field read fresh from
// the store.
class ScreeningThresholdsEditor : public QWidget {
    Q_OBJECT
public:
    explicit ScreeningThresholdsEditor(PanelsStore& store, QWidget* parent = nullptr);

    // Takes `spec` as the copy the rows show and edit.
    void showThresholds(const InteractivePanelSpec& spec);

    // The add menu's entries: at least 1 for critical items; one above the highest whole
    // total for the total score.
    void addCriticalThreshold();
    void addTotalThreshold();

    QList<ThresholdRow*> criticalRows() const { return rowsOf(m_criticalRows); }
    QList<ThresholdRow*> totalRows() const { return rowsOf(m_totalRows); }
    QLabel* emptyNote() const { return m_emptyNote; }
    QToolButton* addMenuButton() const { return m_addMenu; }

private:
    using Edit = std::function<void(QList<NumericThreshold>& list, qsizetype position)>;

    static QList<ThresholdRow*> rowsOf(const KeyedRowColumn* column);
    QToolButton* makeAddMenu();
    void showRows(KeyedRowColumn* column, const QList<NumericThreshold>& list, ThresholdRow::Kind kind);
    ThresholdRow* makeRow(ThresholdRow::Kind kind);
    // Applies `edit` to the row's entry in its list of the copy, then commits.
    void editEntry(ThresholdRow* row, ThresholdRow::Kind kind, const Edit& edit);
    void commitThresholds(const QList<NumericThreshold>& critical, const QList<NumericThreshold>& total);

    PanelsStore& m_store;
    QList<NumericThreshold> m_critical;
    QList<NumericThreshold> m_total;
    QLabel* m_emptyNote = nullptr;
    KeyedRowColumn* m_criticalRows = nullptr;
    KeyedRowColumn* m_totalRows = nullptr;
    QToolButton* m_addMenu = nullptr;
};
