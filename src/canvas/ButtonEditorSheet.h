#pragma once

#include "canvas/ButtonEditorForm.h"
#include "model/document/PanelButton.h"

#include <QDialog>
#include <QMap>

#include <functional>
#include <optional>

class OutputKindOption;
class PanelsStore;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QStackedWidget;

// The small sheet that names a button and decides what a click on it does: type a text, paste
// an image, open a file or open a link. It changes no button itself; Save hands the label, the
// output and the image path to the caller once and closes the sheet. Window-modal on the panel.
class ButtonEditorSheet : public QDialog {
    Q_OBJECT
public:
    using SaveHandler = std::function<void(const QString& label, const QString& output,
                                           const std::optional<QString>& imagePath)>;

    static constexpr int sheetWidth = 380;

    ButtonEditorSheet(const PanelButton& button, const QString& title, SaveHandler onSave, QWidget* parent = nullptr);

    // Opens the "Edit Button" sheet of a button, whose save goes to the store's
    // updateButton(). The sheet deletes itself once closed.
    static ButtonEditorSheet* openEditButton(PanelsStore& store, const PanelButton& button, QWidget* parent);

    const ButtonEditorForm& form() const { return m_form; }
    QString title() const { return m_title; }
    bool canSave() const { return m_form.canSave(); }

    void setOutputType(SimpleOutputType type);
    void save();
    // Asks for one file (an image when `imagesOnly`); an image is copied into the program's
    // images folder at once and the copy's path returned. None when the user cancels.
    std::optional<QString> chooseFile(bool imagesOnly);

    QLineEdit* labelField() const { return m_labelField; }
    QPlainTextEdit* textEditor() const { return m_textEditor; }
    QLineEdit* linkField() const { return m_linkField; }
    OutputKindOption* kindOption(SimpleOutputType type) const { return m_options.value(type); }
    QPushButton* chooseImageButton() const { return m_chooseImage; }
    QPushButton* chooseFileButton() const { return m_chooseFile; }
    QPushButton* saveButton() const { return m_save; }
    QPushButton* cancelButton() const { return m_cancel; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    QWidget* makeLabelSection();
    QWidget* makeOutputSection();
    QWidget* makeTextFields();
    QWidget* makeImageFields();
    QWidget* makeFileFields();
    QWidget* makeLinkFields();
    QWidget* makeButtonRow();
    void chooseImage();
    void chooseAnyFile();
    void refresh();
    void refreshImagePreview();

    PanelButton m_button;
    QString m_title;
    SaveHandler m_onSave;
    ButtonEditorForm m_form;

    QLineEdit* m_labelField = nullptr;
    QMap<SimpleOutputType, OutputKindOption*> m_options;
    QStackedWidget* m_fields = nullptr;
    QPlainTextEdit* m_textEditor = nullptr;
    QWidget* m_imageRow = nullptr;
    QLabel* m_imagePreview = nullptr;
    QLabel* m_imageName = nullptr;
    QPushButton* m_chooseImage = nullptr;
    QWidget* m_fileRow = nullptr;
    QLabel* m_fileName = nullptr;
    QPushButton* m_chooseFile = nullptr;
    QLineEdit* m_linkField = nullptr;
    QPushButton* m_cancel = nullptr;
    QPushButton* m_save = nullptr;
};
