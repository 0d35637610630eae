#include "inspector/PanelSection.h"

#include "exchange/PanelExport.h"
#include "exchange/widgets/ImportPanelControl.h"
#include "exchange/widgets/PanelExporter.h"
#include "inspector/EditorHexSwatchPicker.h"
#include "inspector/InspectorWidgets.h"
#include "interactive/editors/LineTextField.h"
#include "model/document/HexColor.h"
#include "model/toasts/ToastManager.h"
#include "model/widgets/SemanticColors.h"
#include "platform/alert/Alert.h"
#include "store/PanelsStore.h"
#include "store/widgets/PanelOrderControls.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <limits>

namespace {

constexpr double toastSeconds = 3;

} // namespace

PanelSection::PanelSection(PanelsStore& store, ToastManager& toasts, QWidget* parent)
    : QWidget(parent), m_store(store), m_toasts(toasts)
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(10);

    m_title = new LineTextField(this);
    QLineEdit* titleEdit = m_title->lineEdit();
    titleEdit->setPlaceholderText(QStringLiteral("Title"));
    // Whatever is typed or pasted goes into the title whole; the field's default limit would cut
    // a long paste.
    titleEdit->setMaxLength(std::numeric_limits<int>::max());
    connect(titleEdit, &QLineEdit::textEdited, this, [this](const QString& text) { m_store.renameSelectedPanel(text); });
    layout->addWidget(m_title);

    auto* accentRow = new QHBoxLayout;
    accentRow->setSpacing(8);
    accentRow->addWidget(new QLabel(QStringLiteral("Accent"), this));
    accentRow->addSpacing(8);
    accentRow->addStretch(1);
    m_accent = new EditorHexSwatchPicker(
        SemanticColors::accent(palette()), [this](const QString& hex) { m_store.setSelectedPanelAccent(hex); }, 28, 6,
        true, this);
    auto* accentFrame = new QWidget(this);
    accentFrame->setFixedSize(160, 28);
    auto* accentFrameLayout = new QHBoxLayout(accentFrame);
    accentFrameLayout->setContentsMargins(0, 0, 0, 0);
    accentFrameLayout->addWidget(m_accent, 0, Qt::AlignLeading);
    accentRow->addWidget(accentFrame);
    layout->addLayout(accentRow);

    layout->addWidget(InspectorWidgets::divider(this));
    layout->addWidget(new PanelOrderControls(m_store, this));
    layout->addWidget(InspectorWidgets::divider(this));
    buildButtonRows(layout);

    connect(&m_store, &PanelsStore::panelsChanged, this, &PanelSection::refresh);
    connect(&m_store, &PanelsStore::selectedPanelIDChanged, this, &PanelSection::refresh);
    refresh();
}

void PanelSection::buildButtonRows(QVBoxLayout* layout)
{
    auto* newRow = new QHBoxLayout;
    newRow->setSpacing(12);
    QPushButton* newPanel =
        InspectorWidgets::toolbarButton(QStringLiteral("New Panel"), QStringLiteral("plus.rectangle.on.rectangle"), this);
    connect(newPanel, &QPushButton::clicked, &m_store, &PanelsStore::addPanel);
    QPushButton* newInteractive = InspectorWidgets::toolbarButton(QStringLiteral("New Interactive Panel"),
                                                                  QStringLiteral("slider.horizontal.3"), this);
    connect(newInteractive, &QPushButton::clicked, &m_store, &PanelsStore::addInteractivePanel);
    newRow->addWidget(newPanel);
    newRow->addWidget(newInteractive);
    layout->addLayout(newRow);

    auto* fileRow = new QHBoxLayout;
    fileRow->setSpacing(8);
    m_delete = InspectorWidgets::destructiveToolbarButton(QStringLiteral("Delete"), QStringLiteral("trash"), this);
    connect(m_delete, &QPushButton::clicked, this, &PanelSection::confirmDeletePanel);
    QPushButton* save =
        InspectorWidgets::toolbarButton(QStringLiteral("Save"), QStringLiteral("square.and.arrow.down"), this);
    save->setShortcut(QKeySequence(QStringLiteral("Ctrl+S")));
    connect(save, &QPushButton::clicked, this, &PanelSection::saveNow);
    auto* import = new ImportPanelControl(m_store, m_toasts, this);
    import->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    import->setMinimumWidth(1);
    m_export = InspectorWidgets::toolbarButton(QStringLiteral("Export"), QStringLiteral("square.and.arrow.up"), this);
    connect(m_export, &QPushButton::clicked, this, &PanelSection::exportSelectedPanel);
    for (QWidget* control : {static_cast<QWidget*>(m_delete), static_cast<QWidget*>(save),
                             static_cast<QWidget*>(import), static_cast<QWidget*>(m_export)})
        fileRow->addWidget(control);
    layout->addLayout(fileRow);
}

void PanelSection::refresh()
{
    const std::optional<PanelDefinition> panel = m_store.selectedPanel();
    m_title->setText(panel ? panel->title : QString());
    m_accent->setCurrent(HexColor::color(panel ? panel->accentHex : std::nullopt)
                             .value_or(SemanticColors::accent(palette())));
    m_delete->setEnabled(m_store.panels().size() >= 2);
    m_export->setEnabled(panel.has_value());
}

void PanelSection::confirmDeletePanel()
{
    if (m_store.panels().size() < 2) {
        m_toasts.show(QStringLiteral("Cannot delete the last panel"), Toast::Style::warning, toastSeconds);
        return;
    }
    const std::optional<PanelDefinition> panel = m_store.selectedPanel();
    Alert::Request request;
    request.message = QStringLiteral("Delete Panel");
    request.informativeText = QStringLiteral("Are you sure you want to delete \"")
                              + (panel ? panel->title : QStringLiteral("this panel"))
                              + QStringLiteral("\"? A backup will be saved automatically.");
    request.style = Alert::Style::warning;
    request.buttons = {QStringLiteral("Delete"), QStringLiteral("Cancel")};
    if (Alert::run(request) != request.buttons.first())
        return;
    m_store.deleteSelectedPanel();
    m_toasts.show(QStringLiteral("Panel deleted"), Toast::Style::info, toastSeconds);
}

void PanelSection::saveNow()
{
    if (m_store.isEditing())
        m_store.scheduleCommit(PanelsStore::commitDelay);
    m_store.save();
}

void PanelSection::exportSelectedPanel()
{
    saveNow();
    if (const std::optional<PanelDefinition> panel = m_store.selectedPanel())
        PanelExporter(m_toasts).exportPanel(PanelExport::panelForExport(*panel));
}
