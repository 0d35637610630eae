#include "inspector/ButtonsSection.h"

#include "inspector/InspectorWidgets.h"
#include "inspector/ReferenceChip.h"
#include "inspector/SizePresetTile.h"
#include "model/widgets/SystemFonts.h"
#include "store/PanelsStore.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

struct SizePreset {
    const char* name;
    double width;
};

constexpr SizePreset sizePresets[] = {{"Small", 40}, {"Medium", 60}, {"Large", 80}};
constexpr qsizetype fewestToMatch = 2;

} // namespace

ButtonsSection::ButtonsSection(PanelsStore& store, InspectorCoordinator&, QWidget* parent)
    : QWidget(parent), m_store(store)
{
    m_counter = InspectorWidgets::label(QString(), SystemFonts::caption(), true);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(12);
    buildEditRows();
    layout->addWidget(InspectorWidgets::divider(this));
    buildResizeGroup();
    layout->addWidget(InspectorWidgets::divider(this));
    buildMatchGroup();
    layout->addWidget(InspectorWidgets::divider(this));

    for (auto changed : {&PanelsStore::selectionChanged, &PanelsStore::workingButtonsChanged,
                         &PanelsStore::clipboardChanged, &PanelsStore::undoStackChanged,
                         &PanelsStore::redoStackChanged, &PanelsStore::lastEditedButtonIDChanged})
        connect(&m_store, changed, this, &ButtonsSection::refresh);
    refresh();
}

QHBoxLayout* ButtonsSection::toolbarRow()
{
    auto* row = new QHBoxLayout;
    row->setSpacing(8);
    static_cast<QVBoxLayout*>(layout())->addLayout(row);
    return row;
}

QPushButton* ButtonsSection::addCommand(QHBoxLayout* row, const QString& title, const QString& symbol,
                                        void (PanelsStore::*command)())
{
    QPushButton* button = InspectorWidgets::toolbarButton(title, symbol, this);
    if (command)
        connect(button, &QPushButton::clicked, &m_store, command);
    row->addWidget(button);
    return button;
}

void ButtonsSection::buildEditRows()
{
    QHBoxLayout* edit = toolbarRow();
    QPushButton* add = addCommand(edit, QStringLiteral("New Button"), QStringLiteral("plus.square"), nullptr);
    add->setShortcut(QKeySequence(QStringLiteral("Ctrl+Shift+N")));
    add->setToolTip(QStringLiteral("Add new button (Ctrl+Shift+N)"));
    connect(add, &QPushButton::clicked, this,
            [this] { m_store.addButton(PanelsStore::newButtonWidth, PanelsStore::newButtonHeight); });
    m_selectAll = addCommand(edit, QStringLiteral("Select All"), QStringLiteral("checkmark.circle"), &PanelsStore::selectAll);
    m_selectAll->setShortcut(QKeySequence(QStringLiteral("Ctrl+A")));
    m_needSelection << addCommand(edit, QStringLiteral("Deselect"), QStringLiteral("circle"), &PanelsStore::deselectAll);
    QPushButton* remove = InspectorWidgets::destructiveToolbarButton(QStringLiteral("Delete"), QStringLiteral("trash"), this);
    connect(remove, &QPushButton::clicked, &m_store, &PanelsStore::deleteSelection);
    edit->addWidget(remove);
    remove->setShortcut(QKeySequence(Qt::Key_Backspace));
    remove->setToolTip(QStringLiteral("Delete selected (Backspace)"));
    m_needSelection << remove;

    QHBoxLayout* clipboard = toolbarRow();
    QPushButton* cut = addCommand(clipboard, QStringLiteral("Cut"), QStringLiteral("scissors"), &PanelsStore::cutSelection);
    cut->setToolTip(QStringLiteral("Cut selected (Ctrl+X)"));
    QPushButton* copy = addCommand(clipboard, QStringLiteral("Copy"), QStringLiteral("doc.on.doc"), &PanelsStore::copySelection);
    copy->setToolTip(QStringLiteral("Copy selected (Ctrl+C)"));
    m_paste = addCommand(clipboard, QStringLiteral("Paste"), QStringLiteral("doc.on.clipboard"), nullptr);
    m_paste->setToolTip(QStringLiteral("Paste buttons (Ctrl+V)"));
    connect(m_paste, &QPushButton::clicked, this, [this] { m_store.paste(pasteOffset, pasteOffset); });
    QPushButton* duplicate = addCommand(clipboard, QStringLiteral("Duplicate"), QStringLiteral("doc.on.doc"), nullptr);
    duplicate->setShortcut(QKeySequence(QStringLiteral("Ctrl+D")));
    duplicate->setToolTip(QStringLiteral("Duplicate selected (Ctrl+D)"));
    connect(duplicate, &QPushButton::clicked, this, [this] { m_store.duplicateSelection(pasteOffset, pasteOffset); });
    m_needSelection << cut << copy << duplicate;

    QHBoxLayout* history = toolbarRow();
    m_undo = addCommand(history, QStringLiteral("Undo"), QStringLiteral("arrow.uturn.backward"), &PanelsStore::undoEdit);
    m_undo->setShortcut(QKeySequence(QStringLiteral("Ctrl+Z")));
    m_redo = addCommand(history, QStringLiteral("Redo"), QStringLiteral("arrow.uturn.forward"), &PanelsStore::redoEdit);
    m_redo->setShortcut(QKeySequence(QStringLiteral("Ctrl+Shift+Z")));
}

void ButtonsSection::buildResizeGroup()
{
    auto* heading = new QHBoxLayout;
    heading->addWidget(
        InspectorWidgets::label(QStringLiteral("Resize selected"), SystemFonts::subheadline(), false, this));
    heading->addStretch(1);
    m_selectedCount = InspectorWidgets::label(QString(), SystemFonts::caption(), true, this);
    heading->addWidget(m_selectedCount);

    auto* presets = new QHBoxLayout;
    presets->setSpacing(10);
    for (const SizePreset& preset : sizePresets) {
        auto* tile = new SizePresetTile(QString::fromLatin1(preset.name), QSizeF(preset.width, presetHeight), this);
        connect(tile, &QAbstractButton::clicked, this,
                [this, width = preset.width] { m_store.resizeSelection(width, presetHeight, presetGrid); });
        presets->addWidget(tile);
        m_needSelection << tile;
    }
    presets->addStretch(1);

    auto* group = new QVBoxLayout;
    group->setSpacing(8);
    group->addLayout(heading);
    group->addLayout(presets);
    static_cast<QVBoxLayout*>(layout())->addLayout(group);
}

void ButtonsSection::buildMatchGroup()
{
    auto* heading = new QHBoxLayout;
    heading->addWidget(
        InspectorWidgets::label(QStringLiteral("Match size to edited"), SystemFonts::subheadline(), false, this));
    heading->addStretch(1);
    m_chip = new ReferenceChip(this);
    heading->addWidget(m_chip);

    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(8);
    const struct {
        const char* title;
        const char* symbol;
        const char* help;
        void (PanelsStore::*command)();
    } matches[] = {
        {"Width", "arrow.left.and.right", "Match width to last edited button", &PanelsStore::matchWidth},
        {"Height", "arrow.up.and.down", "Match height to last edited button", &PanelsStore::matchHeight},
        {"Both", "arrow.up.left.and.arrow.down.right", "Match size to last edited button", &PanelsStore::matchSize},
    };
    for (const auto& match : matches) {
        QPushButton* button = addCommand(buttons, QString::fromLatin1(match.title), QString::fromLatin1(match.symbol),
                                         match.command);
        button->setToolTip(QString::fromLatin1(match.help));
        m_matchButtons << button;
    }
    m_hint = InspectorWidgets::label(QString(), SystemFonts::caption(), true, this);

    auto* group = new QVBoxLayout;
    group->setSpacing(8);
    group->addLayout(heading);
    group->addLayout(buttons);
    group->addWidget(m_hint);
    static_cast<QVBoxLayout*>(layout())->addLayout(group);
}

void ButtonsSection::refresh()
{
    const qsizetype selected = m_store.selection().size();
    InspectorWidgets::setText(m_counter, QStringLiteral("%1/%2").arg(selected).arg(m_store.workingButtons().size()));
    m_selectAll->setEnabled(!m_store.workingButtons().isEmpty());
    for (QWidget* control : std::as_const(m_needSelection))
        control->setEnabled(selected > 0);
    m_paste->setEnabled(!m_store.clipboard().isEmpty());
    const bool canUndo = !m_store.undoStack().isEmpty();
    m_undo->setEnabled(canUndo);
    m_undo->setToolTip(canUndo ? QStringLiteral("Undo last action (Ctrl+Z)") : QStringLiteral("Nothing to undo"));
    const bool canRedo = !m_store.redoStack().isEmpty();
    m_redo->setEnabled(canRedo);
    m_redo->setToolTip(canRedo ? QStringLiteral("Redo last action (Ctrl+Shift+Z)") : QStringLiteral("Nothing to redo"));
    m_selectedCount->setVisible(selected > 0);
    InspectorWidgets::setText(m_selectedCount, QStringLiteral("(%1 selected)").arg(selected));
    refreshMatching();
}

void ButtonsSection::refreshMatching()
{
    const qsizetype selected = m_store.selection().size();
    for (QPushButton* button : std::as_const(m_matchButtons))
        button->setEnabled(selected >= fewestToMatch);

    const std::optional<QUuid>& reference = m_store.lastEditedButtonID();
    const bool referenceSelected = reference && m_store.selection().contains(*reference);
    const PanelButton* referenceButton = nullptr;
    if (referenceSelected) {
        for (const PanelButton& button : m_store.workingButtons()) {
            if (button.id == *reference)
                referenceButton = &button;
        }
    }
    m_chip->setVisible(referenceButton != nullptr);
    if (referenceButton)
        m_chip->setText(referenceButton->label);

    m_hint->setVisible(selected >= fewestToMatch);
    InspectorWidgets::setText(m_hint, referenceSelected
                                          ? QStringLiteral("Matches to the button you just resized (green)")
                                          : QStringLiteral("Resize a selected button first to set the reference"));
}
