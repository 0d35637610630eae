#pragma once

#include "inspector/QuestionnaireItemEditTarget.h"
#include "inspector/SheetSlot.h"
#include "model/document/QuestionnaireSpec.h"

#include <QWidget>

#include <functional>
#include <optional>

class InspectorCoordinator;
class KeyedRowColumn;
class LabeledStepper;
class MultilineTextEditor;
class PanelsStore;
class QBoxLayout;
class QLabel;
class QPushButton;
class QuestionnaireItemFormSheet;
class QuestionnaireItemRow;

// The "Items" box of a questionnaire panel: the two refer-if limits, the attribution, and the
// questions, which are added and edited in the item form and deleted here. Each change writes
// the selected panel's whole questionnaire at once and saves the panels file; the sheet definition
// that a questionnaire already shown once runs on is left as it is.
class QuestionnaireItemsSection : public QWidget {
    Q_OBJECT
public:
    QuestionnaireItemsSection(PanelsStore& store, InspectorCoordinator& coordinator, QWidget* parent = nullptr);

    void commitQuestionnaireThresholds(qint64 critical, qint64 total);
    // An empty text stores no attribution; any other is stored as typed.
    void setQuestionnaireAttribution(const QString& text);
    void deleteQuestionnaireItem(const QString& id);
    // Opens the item form for a new question, or for `item`.
    void addItem();
    void editItem(const QuestionnaireItem& item);
    // Replaces the edited question or appends the new one, then closes the form.
    void saveQuestionnaireItem(const QuestionnaireItem& item, const QuestionnaireItemEditTarget& target);
    void replaceQuestionnaireItem(const QuestionnaireItem& item);
    void appendQuestionnaireItem(const QuestionnaireItem& item);

    const std::optional<QuestionnaireItemEditTarget>& editingQuestionnaireItem() const { return m_editingItem; }
    QuestionnaireItemFormSheet* itemSheet() const;
    LabeledStepper* criticalStepper() const { return m_criticalStepper; }
    LabeledStepper* totalStepper() const { return m_totalStepper; }
    MultilineTextEditor* attributionEditor() const { return m_attribution; }
    QLabel* countLabel() const { return m_count; }
    QPushButton* addItemButton() const { return m_addItem; }
    QLabel* emptyText() const { return m_emptyText; }
    QList<QuestionnaireItemRow*> rows() const;

private:
    void addSteppers(QBoxLayout* column);
    QWidget* makeHeader();
    QuestionnaireItemRow* makeRow();
    void showSelectedPanel();
    void changeQuestionnaire(const std::function<bool(QuestionnaireSpec&)>& change);
    void presentItemForm(const QuestionnaireItemEditTarget& target);
    void closeItemForm();

    PanelsStore& m_store;
    std::optional<QuestionnaireItemEditTarget> m_editingItem;
    SheetSlot m_sheet;
    LabeledStepper* m_criticalStepper = nullptr;
    LabeledStepper* m_totalStepper = nullptr;
    MultilineTextEditor* m_attribution = nullptr;
    QLabel* m_count = nullptr;
    QPushButton* m_addItem = nullptr;
    QLabel* m_emptyText = nullptr;
    KeyedRowColumn* m_rows = nullptr;
};
