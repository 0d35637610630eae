#pragma once

#include "interactive/editors/QuestionnaireItemForm.h"

#include "interactive/editors/EditingSheet.h"

#include <functional>
#include <optional>

class MultilineTextEditor;
class QCheckBox;
class QLineEdit;
class QPushButton;
class SegmentedPicker;

// The sheet in which one question of a questionnaire is made or edited: its text, whether it
// is critical, and for a yes/no question the answer that fails or for a numeric one the bounds
// that flag a value. Save hands the item to the caller's handler and closes nothing: the caller
// closes the sheet.
class QuestionnaireItemFormSheet : public EditingSheet {
    Q_OBJECT
public:
    using SaveHandler = std::function<void(const QuestionnaireItem&)>;

    static constexpr int sheetWidth = 440;
    static constexpr int sheetHeight = 420;

    QuestionnaireItemFormSheet(const std::optional<QuestionnaireItem>& item, SaveHandler onSave,
                               QWidget* parent = nullptr);

    const QuestionnaireItemForm& form() const { return m_form; }
    QString title() const;
    void save();

    QPushButton* saveButton() const { return m_save; }
    QPushButton* cancelButton() const { return m_cancel; }
    MultilineTextEditor* questionField() const { return m_question; }
    QCheckBox* criticalToggle() const { return m_critical; }
    SegmentedPicker* typePicker() const { return m_type; }
    SegmentedPicker* failPicker() const { return m_fail; }
    QLineEdit* atOrAboveField() const { return m_atOrAbove; }
    QLineEdit* atOrBelowField() const { return m_atOrBelow; }

private:
    QWidget* makeForm();
    void refresh();

    std::optional<QuestionnaireItem> m_item;
    SaveHandler m_onSave;
    QuestionnaireItemForm m_form;

    QPushButton* m_cancel = nullptr;
    QPushButton* m_save = nullptr;
    MultilineTextEditor* m_question = nullptr;
    QCheckBox* m_critical = nullptr;
    SegmentedPicker* m_type = nullptr;
    SegmentedPicker* m_fail = nullptr;
    QLineEdit* m_atOrAbove = nullptr;
    QLineEdit* m_atOrBelow = nullptr;
};
