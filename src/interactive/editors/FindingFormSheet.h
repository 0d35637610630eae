#pragma once

#include "interactive/editors/FindingForm.h"

#include "interactive/editors/EditingSheet.h"
#include <QStringList>

#include <functional>
#include <optional>

class LineTextField;
class MultilineTextEditor;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QStackedWidget;
class QVBoxLayout;

// The sheet in which one finding of an interactive panel is made or edited: its test, its
// answer kind with that kind's values, its categories and sides, a picture and text per grade,
// and its rationale. It works on a copy; Save hands a complete finding to the caller's handler
// and neither stores nor closes anything: the caller closes the sheet.
class FindingFormSheet : public EditingSheet {
    Q_OBJECT
public:
    using ImplicationRow = FindingForm::ImplicationRow;
    using SaveHandler = std::function<void(const InteractiveFinding&)>;

    static constexpr int sheetWidth = 550;
    static constexpr int sheetHeight = 700;

    FindingFormSheet(const std::optional<InteractiveFinding>& finding, const QStringList& availableCategories,
                     SaveHandler onSave, QWidget* parent = nullptr);

    const FindingForm& form() const { return m_form; }
    QString title() const;
    bool canSave() const { return m_form.canSave(); }
    // Builds the finding and hands it to the save handler, once per call.
    void save();
    // The type picker's handler: the kind at `index` becomes the kind saved, with its values.
    void applyInputType(int index);

    // The category rows and the grades (the sections of categories and graded responses).
    QStringList gradedResponseKeys() const { return m_form.gradedResponseKeys(); }
    void addImplicationRow();
    void removeImplicationRow(const QUuid& id);
    // Asks for a picture for the grade, copies it into the program's images folder and makes
    // it the grade's response; a cancelled choice changes nothing.
    void chooseImage(const QString& grade);
    void setResponseText(const QString& text, const QString& grade);
    void clearResponse(const QString& grade);

    QPushButton* saveButton() const { return m_save; }
    QPushButton* cancelButton() const { return m_cancel; }
    QLineEdit* testNameField() const;
    QLineEdit* descriptionField() const;
    QCheckBox* criticalToggle() const { return m_critical; }
    MultilineTextEditor* rationaleEditor() const { return m_rationale; }
    QComboBox* typePicker() const { return m_typePicker; }
    QWidget* currentKindEditor() const;
    QComboBox* sizePicker() const { return m_sizePicker; }
    QComboBox* aspectRatioPicker() const { return m_aspectRatioPicker; }
    QWidget* imageSettings() const { return m_imageSettings; }

private:
    QWidget* makeForm();
    void addTestSection(QVBoxLayout* form);
    void addInputTypeSection(QVBoxLayout* form);
    QWidget* makeGradedEditor();
    QWidget* makeYesNoEditor();
    QWidget* makeNumericEditor();
    void addCategoriesSection(QVBoxLayout* form);
    void addGradedResponsesSection(QVBoxLayout* form);
    QWidget* makeImageDisplaySettings();
    void addRationaleSection(QVBoxLayout* form);

    void rebuildFailureTypes();
    QWidget* failureTypeRow(qsizetype position);
    void rebuildThresholds();
    QWidget* thresholdRow(const NumericThreshold& threshold);
    void rebuildImplicationRows();
    QWidget* implicationRowEditor(const ImplicationRow& row);
    void rebuildGrades();
    QWidget* gradedResponseRow(const QString& key);
    // Keeps Save, the kind's editor, the image settings and the listed grades in step.
    void refresh();

    std::optional<InteractiveFinding> m_finding;
    SaveHandler m_onSave;
    FindingForm m_form;
    QStringList m_shownGrades;

    QPushButton* m_cancel = nullptr;
    QPushButton* m_save = nullptr;
    LineTextField* m_testName = nullptr;
    LineTextField* m_description = nullptr;
    QCheckBox* m_critical = nullptr;
    QComboBox* m_typePicker = nullptr;
    QStackedWidget* m_kindEditors = nullptr;
    QVBoxLayout* m_failureTypeRows = nullptr;
    QVBoxLayout* m_thresholdRows = nullptr;
    QVBoxLayout* m_implicationRows = nullptr;
    QWidget* m_imageSettings = nullptr;
    QComboBox* m_sizePicker = nullptr;
    QComboBox* m_aspectRatioPicker = nullptr;
    QVBoxLayout* m_gradeRows = nullptr;
    MultilineTextEditor* m_rationale = nullptr;
};
