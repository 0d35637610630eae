// The finding form's categories section and its graded responses with the image settings.
#include "interactive/editors/FindingFormSheet.h"

#include "interactive/editors/FormWidgets.h"
#include "interactive/editors/LineTextField.h"
#include "model/widgets/CaptionLabel.h"
#include "interactive/editors/SegmentedPicker.h"
#include "model/text/VisibleText.h"
#include "model/images/ImageImport.h"
#include "model/widgets/ImagePreview.h"
#include "model/widgets/SemanticColors.h"
#include "model/widgets/SystemFonts.h"
#include "model/widgets/WheelFocusGuard.h"
#include "platform/symbols/SymbolImages.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

namespace {

constexpr int thumbnailSize = 34;

QLabel* gradeBadge(const QString& key)
{
    auto* badge = new QLabel(VisibleText::of(key));
    QFont font = SystemFonts::system(11, QFont::Bold);
    font.setStyleHint(QFont::Monospace);
    font.setFamily(QStringLiteral("monospace"));
    badge->setFont(font);
    badge->setMinimumWidth(22);
    badge->setAlignment(Qt::AlignCenter);
    badge->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    const QColor text = SemanticColors::secondaryLabel(badge->palette());
    const QColor fill = SemanticColors::withOpacity(text, 0.12);
    badge->setStyleSheet(QStringLiteral("QLabel { color: %1; background: %2; border-radius: 8px; padding: 2px 4px; }")
                             .arg(text.name(QColor::HexArgb), fill.name(QColor::HexArgb)));
    return badge;
}

// A picker whose first entry stands for no value ("Use Global Setting"), then `labels`.
template <typename Enum>
QComboBox* optionalPicker(const QList<Enum>& cases, const std::optional<Enum>& current)
{
    auto* picker = new QComboBox;
    picker->addItem(QStringLiteral("Use Global Setting"), -1);
    for (Enum value : cases) {
        picker->addItem(label(value), int(value));
        if (current == value)
            picker->setCurrentIndex(picker->count() - 1);
    }
    WheelFocusGuard::install(picker);
    return picker;
}

template <typename Enum>
std::optional<Enum> pickedOption(const QComboBox* picker)
{
    const int value = picker->currentData().toInt();
    return value < 0 ? std::nullopt : std::optional<Enum>(Enum(value));
}

} // namespace

void FindingFormSheet::addCategoriesSection(QVBoxLayout* form)
{
    QVBoxLayout* section = FormWidgets::addSection(form, QStringLiteral("Categories & Side (Optional)"));
    auto* rows = new QWidget;
    m_implicationRows = FormWidgets::stack(rows, 0);
    section->addWidget(rows);
    auto* add = new QPushButton(QStringLiteral("Add Category"));
    add->setAutoDefault(false);
    section->addWidget(add, 0, Qt::AlignLeft);
    connect(add, &QPushButton::clicked, this, &FindingFormSheet::addImplicationRow);
    rebuildImplicationRows();
}

void FindingFormSheet::addImplicationRow()
{
    m_form.addImplicationRow();
    rebuildImplicationRows();
}

void FindingFormSheet::removeImplicationRow(const QUuid& id)
{
    m_form.removeImplicationRow(id);
    rebuildImplicationRows();
}

void FindingFormSheet::rebuildImplicationRows()
{
    FormWidgets::clear(m_implicationRows);
    if (m_form.implicationRows.isEmpty()) {
        QLabel* empty = captionLabel(
            QStringLiteral("No categories added. Findings without categories can still be scored."));
        empty->setContentsMargins(0, 4, 0, 4);
        m_implicationRows->addWidget(empty);
    }
    for (const ImplicationRow& row : std::as_const(m_form.implicationRows))
        m_implicationRows->addWidget(implicationRowEditor(row));
}

QWidget* FindingFormSheet::implicationRowEditor(const ImplicationRow& row)
{
    auto* editor = new QWidget;
    editor->setObjectName(QStringLiteral("implicationRow"));
    QVBoxLayout* layout = FormWidgets::stack(editor, 6);
    layout->setContentsMargins(0, 4, 0, 4);

    auto* line = new QWidget;
    auto* lineLayout = new QHBoxLayout(line);
    lineLayout->setContentsMargins(0, 0, 0, 0);
    lineLayout->addWidget(new QLabel(QStringLiteral("Category")));
    auto* category = new QComboBox;
    // The row's width decides the picker's, not its longest category, which would widen the form
    // past its sheet.
    category->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    for (const QString& name : std::as_const(m_form.availableCategories))
        category->addItem(VisibleText::of(name), name);
    category->addItem(QStringLiteral("Custom\u2026"), FindingForm::customCategory);
    category->setCurrentIndex(category->findData(row.category));
    WheelFocusGuard::install(category);
    lineLayout->addWidget(category, 1);
    QToolButton* remove = FormWidgets::symbolButton(QStringLiteral("trash"), SemanticColors::secondaryLabel(palette()),
                                                    QStringLiteral("Remove this category"));
    lineLayout->addWidget(remove);
    layout->addWidget(line);

    auto* custom = new LineTextField(row.customCategoryText);
    custom->lineEdit()->setPlaceholderText(QStringLiteral("Category name"));
    custom->setVisible(row.category == FindingForm::customCategory);
    layout->addWidget(custom);

    auto* effect = new SegmentedPicker(QStringLiteral("Effect occurs"),
                                       {QStringLiteral("Ipsilateral (same side)"),
                                        QStringLiteral("Contralateral (opposite side)")},
                                       row.rule == InteractiveSideRule::sameSide ? 0 : 1);
    layout->addWidget(effect);

    const QUuid id = row.id;
    auto edit = [this, id](const std::function<void(ImplicationRow&)>& change) {
        for (ImplicationRow& each : m_form.implicationRows) {
            if (each.id == id)
                change(each);
        }
    };
    connect(category, &QComboBox::currentIndexChanged, this, [edit, category, custom] {
        const QString chosen = category->currentData().toString();
        edit([&chosen](ImplicationRow& each) { each.category = chosen; });
        custom->setVisible(chosen == FindingForm::customCategory);
    });
    connect(custom->lineEdit(), &QLineEdit::textChanged, this,
            [edit](const QString& text) { edit([&text](ImplicationRow& each) { each.customCategoryText = text; }); });
    connect(effect, &SegmentedPicker::currentChanged, this, [edit](int index) {
        edit([index](ImplicationRow& each) {
            each.rule = index == 0 ? InteractiveSideRule::sameSide : InteractiveSideRule::oppositeSide;
        });
    });
    connect(remove, &QToolButton::clicked, this, [this, id] { removeImplicationRow(id); });
    return editor;
}

void FindingFormSheet::addGradedResponsesSection(QVBoxLayout* form)
{
    QVBoxLayout* section = FormWidgets::addSection(form, QStringLiteral("Graded Responses (optional)"));
    section->addWidget(captionLabel(QStringLiteral("Add image and/or text to grade each value")));
    m_imageSettings = makeImageDisplaySettings();
    section->addWidget(m_imageSettings);
    auto* grades = new QWidget;
    m_gradeRows = FormWidgets::stack(grades, 4);
    section->addWidget(grades);
}

QWidget* FindingFormSheet::makeImageDisplaySettings()
{
    auto* block = new QWidget;
    QVBoxLayout* outer = FormWidgets::stack(block, 8);
    outer->addWidget(FormWidgets::divider());
    auto* settings = new QWidget;
    QVBoxLayout* layout = FormWidgets::stack(settings, 6);
    QLabel* heading = captionLabel(QStringLiteral("Image Display Settings"));
    heading->setFont(SystemFonts::caption(QFont::DemiBold));
    layout->addWidget(heading);
    m_sizePicker = optionalPicker(allInteractiveImageSizes(), m_form.imageSize);
    m_aspectRatioPicker = optionalPicker(allImageAspectRatios(), m_form.imageAspectRatio);
    for (const auto& [title, picker] : {std::pair(QStringLiteral("Size:"), m_sizePicker),
                                        std::pair(QStringLiteral("Aspect Ratio:"), m_aspectRatioPicker)}) {
        auto* line = new QWidget;
        auto* lineLayout = new QHBoxLayout(line);
        lineLayout->setContentsMargins(0, 0, 0, 0);
        lineLayout->addWidget(new QLabel(title));
        lineLayout->addWidget(picker, 1);
        layout->addWidget(line);
    }
    outer->addWidget(settings);
    outer->addWidget(FormWidgets::divider());
    connect(m_sizePicker, &QComboBox::currentIndexChanged, this,
            [this] { m_form.imageSize = pickedOption<InteractiveImageSize>(m_sizePicker); });
    connect(m_aspectRatioPicker, &QComboBox::currentIndexChanged, this,
            [this] { m_form.imageAspectRatio = pickedOption<ImageAspectRatio>(m_aspectRatioPicker); });
    return block;
}

void FindingFormSheet::rebuildGrades()
{
    FormWidgets::clear(m_gradeRows);
    m_shownGrades = m_form.gradedResponseKeys();
    for (const QString& key : std::as_const(m_shownGrades))
        m_gradeRows->addWidget(gradedResponseRow(key));
}

QWidget* FindingFormSheet::gradedResponseRow(const QString& key)
{
    const std::optional<GradedResponseInfo> response =
        m_form.gradedResponses.contains(key) ? std::optional(m_form.gradedResponses.value(key)) : std::nullopt;
    auto* line = new QWidget;
    line->setObjectName(QStringLiteral("gradeRow"));
    auto* layout = new QHBoxLayout(line);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(8);
    layout->addWidget(gradeBadge(key));

    auto* image = new QToolButton;
    image->setObjectName(QStringLiteral("gradeImage"));
    image->setAutoRaise(true);
    image->setStyleSheet(QStringLiteral("QToolButton { border: none; background: transparent; }"));
    image->setFixedSize(thumbnailSize, thumbnailSize);
    image->setIconSize(QSize(thumbnailSize, thumbnailSize));
    if (response && !response->imagePath.isEmpty()) {
        image->setIcon(QIcon(imagePreviewPixmap(response->imagePath, thumbnailSize, 4, devicePixelRatioF())));
        image->setToolTip(QStringLiteral("Tap to replace image"));
    } else {
        image->setIconSize(QSize(20, 20));
        image->setIcon(QIcon(SymbolImages::pixmap(QStringLiteral("photo.badge.plus"), QSize(20, 20),
                                                  SemanticColors::tertiaryLabel(palette()), devicePixelRatioF())));
        image->setToolTip(QStringLiteral("Add image for grade ") + key);
    }
    layout->addWidget(image);

    auto* text = new LineTextField(response ? response->description.value_or(QString()) : QString());
    text->lineEdit()->setFont(SystemFonts::caption());
    layout->addWidget(text, 1);

    QToolButton* clear = FormWidgets::symbolButton(
        QStringLiteral("xmark.circle.fill"), response ? SemanticColors::secondaryLabel(palette()) : Qt::transparent,
        QStringLiteral("Clear this grade's response"));
    clear->setObjectName(QStringLiteral("gradeClear"));
    clear->setEnabled(response.has_value());
    layout->addWidget(clear);

    connect(image, &QToolButton::clicked, this, [this, key] { chooseImage(key); });
    connect(text->lineEdit(), &QLineEdit::textEdited, this,
            [this, key](const QString& typed) { setResponseText(typed, key); });
    connect(clear, &QToolButton::clicked, this, [this, key] { clearResponse(key); });
    return line;
}

void FindingFormSheet::chooseImage(const QString& grade)
{
    QFileDialog dialog(this, QStringLiteral("Choose Image for ") + grade);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setLabelText(QFileDialog::Accept, QStringLiteral("Select"));
    dialog.setNameFilter(imageFileNameFilter());
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return;
    m_form.setResponseImage(importImage(dialog.selectedFiles().constFirst()), grade);
    rebuildGrades();
    refresh();
}

void FindingFormSheet::setResponseText(const QString& text, const QString& grade)
{
    const bool hadResponse = m_form.gradedResponses.contains(grade);
    m_form.setResponseText(text, grade);
    // Only the clear button follows; the field keeps its focus while the user types.
    if (hadResponse == m_form.gradedResponses.contains(grade))
        return;
    const qsizetype position = m_shownGrades.indexOf(grade);
    if (position < 0)
        return;
    auto* clear = m_gradeRows->itemAt(int(position))->widget()->findChild<QToolButton*>(QStringLiteral("gradeClear"));
    const bool has = !hadResponse;
    clear->setEnabled(has);
    clear->setIcon(QIcon(SymbolImages::pixmap(QStringLiteral("xmark.circle.fill"), QSize(16, 16),
                                              has ? SemanticColors::secondaryLabel(palette()) : Qt::transparent,
                                              devicePixelRatioF())));
}

void FindingFormSheet::clearResponse(const QString& grade)
{
    m_form.clearResponse(grade);
    rebuildGrades();
    refresh();
}
