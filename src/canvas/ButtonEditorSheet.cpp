#include "canvas/ButtonEditorSheet.h"

#include "canvas/OutputKindOption.h"
#include "model/images/ImageImport.h"
#include "model/text/VisibleText.h"
#include "model/widgets/CaptionLabel.h"
#include "model/widgets/ImagePreview.h"
#include "model/widgets/SemanticColors.h"
#include "model/widgets/SystemFonts.h"
#include "model/widgets/TooLongToEdit.h"
#include "platform/symbols/SymbolImages.h"
#include "store/PanelsStore.h"

#include <QBoxLayout>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStackedWidget>

namespace {

constexpr int contentWidth = ButtonEditorSheet::sheetWidth - 2 * 20;
constexpr int previewSize = 48;

QFont callout()
{
    return SystemFonts::system(12);
}

QLabel* sectionTitle(const QString& text)
{
    auto* label = new QLabel(text);
    label->setFont(SystemFonts::subheadline());
    return label;
}

QVBoxLayout* stack(QWidget* owner, int spacing)
{
    auto* layout = new QVBoxLayout(owner);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(spacing);
    layout->setAlignment(Qt::AlignTop);
    return layout;
}

QString elidedInMiddle(const QLabel* label, const QString& text, int width)
{
    return label->fontMetrics().elidedText(VisibleText::of(text), Qt::ElideMiddle, width);
}

// Under a field that refused its text, the note that says so.
void addNoteIfRefused(QVBoxLayout* layout, bool refused, const QString& text)
{
    if (!refused)
        return;
    QLabel* note = TooLongToEdit::note();
    TooLongToEdit::show(note, text.size());
    layout->addWidget(note);
}

} // namespace

ButtonEditorSheet* ButtonEditorSheet::openEditButton(PanelsStore& store, const PanelButton& button, QWidget* parent)
{
    auto* sheet = new ButtonEditorSheet(
        button, QStringLiteral("Edit Button"),
        [&store, id = button.id](const QString& label, const QString& output, const std::optional<QString>& imagePath) {
            store.updateButton(id, label, output, imagePath);
        },
        parent);
    connect(sheet, &QDialog::finished, sheet, &QObject::deleteLater);
    sheet->open();
    return sheet;
}

ButtonEditorSheet::ButtonEditorSheet(const PanelButton& button, const QString& title, SaveHandler onSave, QWidget* parent)
    : QDialog(parent), m_button(button), m_title(title), m_onSave(std::move(onSave)),
      m_form(ButtonEditorForm::fromButton(button))
{
    setWindowTitle(title);
    setWindowModality(Qt::WindowModal);
    setFixedWidth(sheetWidth);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(20, 20, 20, 20);
    layout->setSpacing(14);
    auto* heading = new QLabel(title);
    heading->setFont(SystemFonts::headline());
    layout->addWidget(heading);
    layout->addWidget(makeLabelSection());
    layout->addWidget(makeOutputSection());
    layout->addWidget(makeButtonRow());
    refresh();
}

QWidget* ButtonEditorSheet::makeLabelSection()
{
    auto* section = new QWidget;
    QVBoxLayout* layout = stack(section, 4);
    layout->addWidget(sectionTitle(QStringLiteral("Label")));
    m_labelField = new QLineEdit;
    const bool refused = TooLongToEdit::fill(m_labelField, m_form.label);
    m_labelField->setPlaceholderText(QStringLiteral("Text shown on the button"));
    connect(m_labelField, &QLineEdit::textChanged, this, [this](const QString& text) {
        m_form.label = text;
        refresh();
    });
    layout->addWidget(m_labelField);
    addNoteIfRefused(layout, refused, m_form.label);
    return section;
}

QWidget* ButtonEditorSheet::makeOutputSection()
{
    auto* section = new QWidget;
    QVBoxLayout* layout = stack(section, 8);
    layout->addWidget(sectionTitle(QStringLiteral("Output")));

    auto* selector = new QHBoxLayout;
    selector->setSpacing(18);
    selector->addStretch();
    for (SimpleOutputType type : SimpleOutputTypes::all()) {
        auto* option = new OutputKindOption(type);
        connect(option, &QAbstractButton::clicked, this, [this, type] { setOutputType(type); });
        m_options.insert(type, option);
        selector->addWidget(option);
    }
    selector->addStretch();
    layout->addLayout(selector);

    m_fields = new QStackedWidget;
    m_fields->setMinimumHeight(120);
    m_fields->addWidget(makeTextFields());
    m_fields->addWidget(makeImageFields());
    m_fields->addWidget(makeFileFields());
    m_fields->addWidget(makeLinkFields());
    layout->addWidget(m_fields);
    return section;
}

QWidget* ButtonEditorSheet::makeTextFields()
{
    auto* page = new QWidget;
    QVBoxLayout* layout = stack(page, 4);
    m_textEditor = new QPlainTextEdit;
    const bool refused = TooLongToEdit::fill(m_textEditor, m_form.text);
    m_textEditor->setFont(SystemFonts::system(13));
    m_textEditor->setMinimumHeight(100);
    m_textEditor->setFrameShape(QFrame::NoFrame);
    m_textEditor->setStyleSheet(QStringLiteral("QPlainTextEdit { border: 1px solid %1; border-radius: 4px; }")
                                    .arg(SemanticColors::separator(palette()).name(QColor::HexArgb)));
    connect(m_textEditor, &QPlainTextEdit::textChanged, this, [this] {
        m_form.text = m_textEditor->toPlainText();
        refresh();
    });
    layout->addWidget(m_textEditor);
    addNoteIfRefused(layout, refused, m_form.text);
    layout->addWidget(captionLabel(QStringLiteral("The text typed into your notes. Leave empty to type the label instead.")));
    return page;
}

QWidget* ButtonEditorSheet::makeImageFields()
{
    auto* page = new QWidget;
    QVBoxLayout* layout = stack(page, 8);
    m_imageRow = new QWidget;
    auto* row = new QHBoxLayout(m_imageRow);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(8);
    m_imagePreview = new QLabel;
    m_imagePreview->setFixedSize(previewSize, previewSize);
    m_imagePreview->setAlignment(Qt::AlignCenter);
    m_imageName = new QLabel;
    m_imageName->setFont(callout());
    m_imageName->setTextFormat(Qt::PlainText);
    row->addWidget(m_imagePreview);
    row->addWidget(m_imageName, 1);
    layout->addWidget(m_imageRow);
    m_chooseImage = new QPushButton;
    // Return belongs to Save alone.
    m_chooseImage->setAutoDefault(false);
    connect(m_chooseImage, &QPushButton::clicked, this, &ButtonEditorSheet::chooseImage);
    layout->addWidget(m_chooseImage, 0, Qt::AlignLeft);
    layout->addWidget(captionLabel(QStringLiteral("Clicking the button pastes this image into your notes.")));
    return page;
}

QWidget* ButtonEditorSheet::makeFileFields()
{
    auto* page = new QWidget;
    QVBoxLayout* layout = stack(page, 8);
    m_fileRow = new QWidget;
    auto* row = new QHBoxLayout(m_fileRow);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(4);
    auto* symbol = new QLabel;
    const int box = SystemFonts::symbolBox(12);
    symbol->setPixmap(SymbolImages::pixmap(QStringLiteral("doc"), QSize(box, box),
                                           SemanticColors::primaryLabel(palette()), devicePixelRatioF()));
    m_fileName = new QLabel;
    m_fileName->setFont(callout());
    m_fileName->setTextFormat(Qt::PlainText);
    row->addWidget(symbol);
    row->addWidget(m_fileName, 1);
    layout->addWidget(m_fileRow);
    m_chooseFile = new QPushButton;
    m_chooseFile->setAutoDefault(false);
    connect(m_chooseFile, &QPushButton::clicked, this, &ButtonEditorSheet::chooseAnyFile);
    layout->addWidget(m_chooseFile, 0, Qt::AlignLeft);
    layout->addWidget(captionLabel(QStringLiteral("Clicking the button opens this file.")));
    return page;
}

QWidget* ButtonEditorSheet::makeLinkFields()
{
    auto* page = new QWidget;
    QVBoxLayout* layout = stack(page, 8);
    m_linkField = new QLineEdit;
    const bool refused = TooLongToEdit::fill(m_linkField, m_form.link);
    m_linkField->setPlaceholderText(QStringLiteral("https://example.com"));
    connect(m_linkField, &QLineEdit::textChanged, this, [this](const QString& text) {
        m_form.link = text;
        refresh();
    });
    layout->addWidget(m_linkField);
    addNoteIfRefused(layout, refused, m_form.link);
    layout->addWidget(captionLabel(QStringLiteral("Clicking the button opens this link in your browser.")));
    return page;
}

QWidget* ButtonEditorSheet::makeButtonRow()
{
    auto* row = new QWidget;
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addStretch();
    m_cancel = new QPushButton(QStringLiteral("Cancel"));
    m_cancel->setAutoDefault(false);
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
    m_save = new QPushButton(QStringLiteral("Save"));
    m_save->setDefault(true);
    connect(m_save, &QPushButton::clicked, this, &ButtonEditorSheet::save);
    layout->addWidget(m_cancel);
    layout->addWidget(m_save);
    return row;
}

void ButtonEditorSheet::setOutputType(SimpleOutputType type)
{
    m_form.outputType = type;
    refresh();
}

void ButtonEditorSheet::save()
{
    if (!canSave())
        return;
    const ButtonEditorForm::Result result = m_form.result(m_button);
    if (m_onSave)
        m_onSave(result.label, result.output, result.imagePath);
    accept();
}

std::optional<QString> ButtonEditorSheet::chooseFile(bool imagesOnly)
{
    QFileDialog dialog(this);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setLabelText(QFileDialog::Accept, QStringLiteral("Select"));
    if (imagesOnly)
        dialog.setNameFilter(imageFileNameFilter());
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    const QString chosen = dialog.selectedFiles().constFirst();
    return imagesOnly ? importImage(chosen) : chosen;
}

void ButtonEditorSheet::chooseImage()
{
    if (const auto path = chooseFile(true)) {
        m_form.imagePath = *path;
        refresh();
    }
}

void ButtonEditorSheet::chooseAnyFile()
{
    if (const auto path = chooseFile(false)) {
        m_form.filePath = *path;
        refresh();
    }
}

void ButtonEditorSheet::refresh()
{
    for (auto option = m_options.cbegin(); option != m_options.cend(); ++option)
        option.value()->setSelected(option.key() == m_form.outputType);
    m_fields->setCurrentIndex(int(SimpleOutputTypes::all().indexOf(m_form.outputType)));

    refreshImagePreview();
    m_chooseImage->setText(m_form.imagePath.isEmpty() ? QStringLiteral("Choose Image\u2026")
                                                      : QStringLiteral("Change Image\u2026"));
    m_fileRow->setVisible(!m_form.filePath.isEmpty());
    m_fileName->setText(elidedInMiddle(m_fileName, QFileInfo(m_form.filePath).fileName(), contentWidth - 20));
    m_chooseFile->setText(m_form.filePath.isEmpty() ? QStringLiteral("Choose File\u2026")
                                                    : QStringLiteral("Change File\u2026"));
    m_save->setEnabled(canSave());
}

void ButtonEditorSheet::refreshImagePreview()
{
    m_imageRow->setVisible(!m_form.imagePath.isEmpty());
    if (m_form.imagePath.isEmpty())
        return;
    m_imagePreview->setPixmap(imagePreviewPixmap(m_form.imagePath, previewSize, 6, devicePixelRatioF()));
    m_imageName->setText(elidedInMiddle(m_imageName, QFileInfo(m_form.imagePath).fileName(),
                                        contentWidth - previewSize - 8));
}

void ButtonEditorSheet::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // The panel never takes the keyboard on its own; the sheet needs it for typing.
    activateWindow();
    raise();
}
