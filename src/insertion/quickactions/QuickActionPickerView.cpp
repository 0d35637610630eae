#include "insertion/quickactions/QuickActionPickerView.h"

#include "insertion/quickactions/QuickActionPickerRow.h"
#include "insertion/quickactions/QuickActionPopover.h"
#include "insertion/quickactions/QuickActionStorage.h"
#include "model/images/ImageImport.h"
#include "model/widgets/SemanticColors.h"
#include "model/widgets/SystemFonts.h"
#include "model/widgets/TooLongToEdit.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>

namespace {

QLabel* makeLabel(const QString& text, const QFont& font, const QColor& color, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setFont(font);
    QPalette colors = label->palette();
    colors.setColor(QPalette::WindowText, color);
    label->setPalette(colors);
    return label;
}

// A slim rounded indicator on a clear track, without step arrows.
void styleScrollIndicator(QScrollArea* scroll)
{
    const QColor handle = SemanticColors::withOpacity(SemanticColors::primaryLabel(scroll->palette()), 0.3);
    scroll->verticalScrollBar()->setStyleSheet(
        QStringLiteral("QScrollBar:vertical { background: transparent; width: 9px; margin: 2px 2px 2px 0; }"
                       "QScrollBar::handle:vertical { background: %1; border-radius: 3px; min-height: 28px; }"
                       "QScrollBar::add-line:vertical, QScrollBar::sub-line:vertical { height: 0; }"
                       "QScrollBar::add-page:vertical, QScrollBar::sub-page:vertical { background: transparent; }")
            .arg(handle.name(QColor::HexArgb)));
}


} // namespace

QuickActionPickerView::QuickActionPickerView(QuickActionType currentAction, int slotIndex, QuickActionStorage& storage,
                                             std::function<void(QuickActionType)> onSelect, QWidget* parent)
    : QWidget(parent), m_currentAction(currentAction), m_slotIndex(slotIndex), m_storage(storage),
      m_onSelect(std::move(onSelect))
{
    setFixedSize(pickerWidth, pickerHeight);
    auto* stack = new QVBoxLayout(this);
    stack->setContentsMargins(0, 0, 0, 0);
    stack->setSpacing(0);

    QLabel* title = makeLabel(QStringLiteral("Quick Action ") + QString::number(slotIndex + 1), SystemFonts::headline(),
                              SemanticColors::primaryLabel(palette()), this);
    title->setContentsMargins(12, 10, 12, 6);
    stack->addWidget(title);

    auto* divider = new QFrame(this);
    divider->setFixedHeight(1);
    divider->setAutoFillBackground(true);
    QPalette dividerColors = divider->palette();
    dividerColors.setColor(QPalette::Window, SemanticColors::separator(palette()));
    divider->setPalette(dividerColors);
    stack->addWidget(divider);

    m_scroll = new QScrollArea(this);
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_scroll->setWidgetResizable(true);
    m_scroll->setWidget(makeList());
    // The popover's own background shows through; the scroll area would fill it by default.
    m_scroll->viewport()->setAutoFillBackground(false);
    m_scroll->widget()->setAutoFillBackground(false);
    styleScrollIndicator(m_scroll);
    stack->addWidget(m_scroll, 1);
}

// The slot's current kind, with its text field or file button, opens in view; an empty slot
// opens at the top, where the kinds to choose from begin.
void QuickActionPickerView::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (m_currentAction == QuickActionType::none || !m_currentRow)
        return;
    QTimer::singleShot(0, this, [this] {
        m_scroll->ensureWidgetVisible(m_currentRow, 0, 8);
        if (m_currentExtras)
            m_scroll->ensureWidgetVisible(m_currentExtras, 0, 8);
    });
}

QWidget* QuickActionPickerView::makeList()
{
    auto* list = new QWidget;
    list->setAutoFillBackground(false);
    auto* rows = new QVBoxLayout(list);
    rows->setContentsMargins(8, 4, 8, 4);
    rows->setSpacing(2);
    for (const QuickActionType::Section& section : QuickActionType::pickerSections()) {
        addSection(rows, section);
        if (section.members.first().isCustomText() && m_currentAction.isCustomText()) {
            m_currentExtras = makeCustomTextEditor();
            rows->addWidget(m_currentExtras);
        }
    }
    rows->addStretch(1);
    return list;
}

void QuickActionPickerView::addSection(QVBoxLayout* list, const QuickActionType::Section& section)
{
    QLabel* header = makeLabel(section.title, SystemFonts::caption(QFont::DemiBold),
                               SemanticColors::secondaryLabel(palette()), list->parentWidget());
    header->setContentsMargins(6, 8, 6, 2);
    list->addWidget(header);
    for (QuickActionType kind : section.members) {
        const bool isCurrent = kind == m_currentAction;
        auto* row = new QuickActionPickerRow(kind, isCurrent, isCurrent ? detail(kind) : QString(), list->parentWidget());
        connect(row, &QAbstractButton::clicked, this, [this, kind] { m_onSelect(kind); });
        list->addWidget(row);
        if (isCurrent)
            m_currentRow = row;
        if (isCurrent && kind.usesFile()) {
            QPushButton* choose = makeProminentButton(QStringLiteral("Choose File..."));
            connect(choose, &QPushButton::clicked, this, &QuickActionPickerView::chooseFile);
            auto* holder = new QWidget(list->parentWidget());
            auto* inset = new QVBoxLayout(holder);
            inset->setContentsMargins(6, 0, 6, 4);
            inset->addWidget(choose, 0, Qt::AlignLeft);
            list->addWidget(holder);
            m_currentExtras = holder;
        }
    }
}

QWidget* QuickActionPickerView::makeCustomTextEditor()
{
    auto* editor = new QWidget;
    auto* stack = new QVBoxLayout(editor);
    stack->setContentsMargins(6, 4, 6, 4);
    stack->setSpacing(4);
    m_customText = new QLineEdit(editor);
    m_customText->setPlaceholderText(QStringLiteral("Enter custom text..."));
    m_customText->setFont(SystemFonts::system(11));
    const QString stored = m_storage.customText(m_slotIndex);
    const bool refused = TooLongToEdit::fill(m_customText, stored);
    QPushButton* save = makeProminentButton(QStringLiteral("Save"));
    // A text too long to edit stays as stored: the field shows only part of it.
    save->setEnabled(!refused && !m_customText->text().isEmpty());
    connect(m_customText, &QLineEdit::textChanged, save, [save](const QString& text) { save->setEnabled(!text.isEmpty()); });
    connect(save, &QPushButton::clicked, this, &QuickActionPickerView::saveCustomText);
    stack->addWidget(m_customText);
    if (refused) {
        QLabel* note = TooLongToEdit::note(editor);
        TooLongToEdit::show(note, stored.size());
        stack->addWidget(note);
    }
    stack->addWidget(save, 0, Qt::AlignLeft);
    return editor;
}

// The filled accent button of a popover's main command, at the small control size.
QPushButton* QuickActionPickerView::makeProminentButton(const QString& title)
{
    auto* button = new QPushButton(title);
    button->setFont(SystemFonts::system(11));
    button->setCursor(Qt::ArrowCursor);
    const QColor accent = SemanticColors::accent(palette());
    const QColor text = palette().color(QPalette::HighlightedText);
    button->setStyleSheet(
        QStringLiteral("QPushButton { background: %1; color: %2; border: none; border-radius: 5px; padding: 2px 9px; }"
                       "QPushButton:pressed { background: %3; }"
                       "QPushButton:disabled { background: %4; color: %5; }")
            .arg(accent.name(), text.name(), accent.darker(125).name(),
                 SemanticColors::withOpacity(SemanticColors::primaryLabel(palette()), 0.1).name(QColor::HexArgb),
                 SemanticColors::tertiaryLabel(palette()).name(QColor::HexArgb)));
    return button;
}

QString QuickActionPickerView::detail(QuickActionType kind) const
{
    if (kind.isCustomText())
        return m_storage.customText(m_slotIndex);
    if (kind.usesFile())
        return QFileInfo(m_storage.filePath(m_slotIndex)).fileName();
    return {};
}

QString QuickActionPickerView::customText() const
{
    return m_customText ? m_customText->text() : QString();
}

void QuickActionPickerView::saveCustomText()
{
    // A read-only field holds only the beginning of a text too long to edit.
    if (customText().isEmpty() || m_customText->isReadOnly())
        return;
    m_storage.setCustomText(customText(), m_slotIndex);
    refreshCurrentRow();
}

void QuickActionPickerView::chooseFile()
{
    const bool image = m_currentAction == QuickActionType::imageStamp;
    // The dialog belongs to the window the picker was opened from: the picker steps aside.
    QWidget* owner = window()->parentWidget() ? window()->parentWidget()->window() : this;
    QString chosen;
    const auto ask = [&] {
        chosen = QFileDialog::getOpenFileName(owner, image ? QStringLiteral("Choose Image") : QStringLiteral("Choose File"),
                                              QString(), image ? imageFileNameFilter() : QString());
    };
    QPointer<QuickActionPickerView> alive(this);
    if (auto* popover = qobject_cast<QuickActionPopover*>(window()))
        popover->runHidden(ask);
    else
        ask();
    if (!alive || chosen.isEmpty())
        return;
    m_storage.setFilePath(image ? importImage(chosen) : chosen, m_slotIndex);
    refreshCurrentRow();
}

void QuickActionPickerView::refreshCurrentRow()
{
    for (QuickActionPickerRow* row : findChildren<QuickActionPickerRow*>()) {
        if (row->isCurrent())
            row->setDetail(detail(row->kind()));
    }
}
