#include "library/widgets/PanelBuilderView.h"

#include "interactive/editors/SegmentedPicker.h"
#include "library/TemplatesFolder.h"
#include "library/TemplatesFolderWrites.h"
#include "library/widgets/ButtonTemplateRow.h"
#include "library/widgets/CategoryRow.h"
#include "library/widgets/DropHighlight.h"
#include "library/widgets/LibraryWidgets.h"
#include "library/widgets/TemplateArea.h"
#include "library/widgets/VariablesSection.h"
#include "model/document/PanelDefinition.h"
#include "model/widgets/SemanticColors.h"
#include "model/widgets/SystemFonts.h"
#include "platform/alert/Alert.h"
#include "platform/symbols/SymbolImages.h"

#include <QBoxLayout>
#include <QDragEnterEvent>
#include <QFileInfo>
#include <QLabel>
#include <QMimeData>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QTimer>
#include <QToolButton>
#include <QtConcurrent/QtConcurrentRun>

namespace {

using namespace LibraryWidgets;

constexpr int categoryColumnWidth = 220;






// "tray" / "No Templates" and "magnifyingglass" / "No Templates Found".
QWidget* emptyState(const QString& symbol, const QString& title, QWidget* parent)
{
    auto* state = new QWidget(parent);
    auto* column = new QVBoxLayout(state);
    column->setSpacing(12);
    column->addStretch();
    const QColor secondary = SemanticColors::secondaryLabel(parent->palette());
    column->addWidget(LibraryWidgets::symbol(symbol, 32, secondary, state));
    QLabel* heading = label(title, SystemFonts::headline(), secondary, state);
    heading->setAlignment(Qt::AlignCenter);
    column->addWidget(heading);
    return state;
}

} // namespace

PanelBuilderView::PanelBuilderView(InsertAction onInsert, Workspace& workspace, QWidget* parent)
    : QWidget(parent), m_onInsert(std::move(onInsert)), m_workspace(workspace)
{
    setAcceptDrops(true);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    row->addWidget(makeCategoryColumn());
    row->addWidget(divider(this, Qt::Vertical));
    row->addWidget(makeMainColumn(), 1);
    m_dropOverlay = new DropHighlight(this);
    m_dropOverlay->hide();
    loadTemplates();
    // A template the program writes (from here or from the File menu) shows once it is written;
    // the many saves of one export come together into one reading.
    auto* reload = new QTimer(this);
    reload->setSingleShot(true);
    reload->setInterval(0);
    connect(reload, &QTimer::timeout, this, &PanelBuilderView::loadTemplates);
    connect(&TemplatesFolderWrites::shared(), &TemplatesFolderWrites::templateSaved, this, [reload] { reload->start(); });
}

QWidget* PanelBuilderView::makeCategoryColumn()
{
    auto* column = new QWidget(this);
    column->setFixedWidth(categoryColumnWidth);
    fill(column, SemanticColors::controlBackground(palette()));
    auto* layout = new QVBoxLayout(column);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    auto* header = new QHBoxLayout;
    header->setContentsMargins(12, 10, 12, 10);
    header->addWidget(label(QStringLiteral("Categories"), SystemFonts::headline(),
                            SemanticColors::primaryLabel(palette()), column));
    header->addStretch();
    auto* refresh = new QToolButton(column);
    refresh->setAutoRaise(true);
    refresh->setToolTip(QStringLiteral("Refresh templates"));
    refresh->setIcon(SymbolImages::pixmap(QStringLiteral("arrow.clockwise"), QSize(13, 13),
                                          SemanticColors::primaryLabel(palette()), devicePixelRatioF()));
    connect(refresh, &QToolButton::clicked, this, &PanelBuilderView::loadTemplates);
    header->addWidget(refresh);
    layout->addLayout(header);
    layout->addWidget(divider(column));

    m_categoryStack = new QStackedWidget(column);
    QScrollArea* list = scrollArea(m_categoryStack);
    auto* rows = new QWidget(list);
    m_categoryRows = new QVBoxLayout(rows);
    m_categoryRows->setContentsMargins(8, 8, 8, 8);
    m_categoryRows->setSpacing(2);
    list->setWidget(rows);
    m_categoryStack->addWidget(list);

    QWidget* empty = emptyState(QStringLiteral("tray"), QStringLiteral("No Templates"), m_categoryStack);
    auto* emptyColumn = static_cast<QVBoxLayout*>(empty->layout());
    QLabel* advice = label(QStringLiteral("Add .vtp panel files to the Templates folder"), SystemFonts::caption(),
                           SemanticColors::secondaryLabel(palette()), empty);
    advice->setAlignment(Qt::AlignCenter);
    advice->setWordWrap(true);
    emptyColumn->addWidget(advice);
    auto* open = new QPushButton(QStringLiteral("Open Templates Folder"), empty);
    open->setAutoDefault(false);
    connect(open, &QPushButton::clicked, this, [this] { TemplatesFolder::revealTemplatesFolder(m_workspace); });
    emptyColumn->addWidget(open, 0, Qt::AlignHCenter);
    emptyColumn->addStretch();
    m_categoryStack->addWidget(empty);
    layout->addWidget(m_categoryStack, 1);
    return column;
}

QWidget* PanelBuilderView::makeMainColumn()
{
    auto* column = new QWidget(this);
    auto* layout = new QVBoxLayout(column);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(makeToolbar());
    layout->addWidget(divider(column));

    m_templateStack = new QStackedWidget(column);
    QScrollArea* templateScroll = scrollArea(m_templateStack);
    m_templateArea = new TemplateArea(m_onInsert, templateScroll);
    fill(m_templateArea, palette().color(QPalette::Window));
    templateScroll->setWidget(m_templateArea);
    m_templateStack->addWidget(templateScroll);
    QWidget* notFound = emptyState(QStringLiteral("magnifyingglass"), QStringLiteral("No Templates Found"), m_templateStack);
    static_cast<QVBoxLayout*>(notFound->layout())->addStretch();
    m_templateStack->addWidget(notFound);
    layout->addWidget(m_templateStack, 1);

    m_variables = new VariablesSection(m_buttonSize, m_onInsert, column);
    layout->addWidget(m_variables);
    return column;
}

QWidget* PanelBuilderView::makeToolbar()
{
    auto* toolbar = new QWidget(this);
    fill(toolbar, palette().color(QPalette::Window));
    auto* column = new QVBoxLayout(toolbar);
    column->setContentsMargins(12, 12, 12, 12);
    column->setSpacing(8);

    auto* top = new QHBoxLayout;
    QFont titleFont = SystemFonts::system(17, QFont::Bold);
    top->addWidget(label(QStringLiteral("Panel Builder"), titleFont, SemanticColors::primaryLabel(palette()), toolbar));
    top->addStretch();
    m_modePicker = new SegmentedPicker(QString(), {QStringLiteral("Template Mode"), QStringLiteral("Button Mode")},
                                       m_isButtonMode ? 1 : 0, toolbar);
    m_modePicker->setFixedWidth(250);
    connect(m_modePicker, &SegmentedPicker::currentChanged, this, [this](int index) { setButtonMode(index == 1); });
    top->addWidget(m_modePicker);
    top->addStretch();
    m_sortSwitch = makeSwitch(QStringLiteral("A-Z Sort"));
    connect(m_sortSwitch, &QToolButton::clicked, this, [this] { setSortAlphabetically(!m_filter.sortAlphabetically); });
    top->addWidget(m_sortSwitch);
    m_duplicatesSwitch = makeSwitch(QStringLiteral("Hide Duplicates"));
    connect(m_duplicatesSwitch, &QToolButton::clicked, this, [this] { setHideDuplicates(!m_filter.hideDuplicates); });
    top->addWidget(m_duplicatesSwitch);
    column->addLayout(top);

    auto* sizes = new QHBoxLayout;
    sizes->setContentsMargins(0, 8, 0, 0);
    sizes->addStretch();
    QStringList sizeNames;
    for (ButtonSize size : ButtonSizes::allCases())
        sizeNames.append(ButtonSizes::rawValue(size));
    m_sizePicker = new SegmentedPicker(QString(), sizeNames, int(ButtonSizes::allCases().indexOf(m_buttonSize)), toolbar);
    m_sizePicker->setFixedWidth(220);
    connect(m_sizePicker, &SegmentedPicker::currentChanged, this,
            [this](int index) { setButtonSize(ButtonSizes::allCases().value(index)); });
    sizes->addWidget(m_sizePicker);
    column->addLayout(sizes);

    m_hint = label(QString(), SystemFonts::system(11), SemanticColors::secondaryLabel(palette()), toolbar);
    column->addWidget(m_hint);
    refreshSwitches();
    return toolbar;
}

QToolButton* PanelBuilderView::makeSwitch(const QString& caption)
{
    auto* button = new QToolButton(this);
    button->setAutoRaise(true);
    button->setText(caption);
    button->setFont(SystemFonts::caption());
    button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    return button;
}

void PanelBuilderView::refreshSwitches()
{
    const auto show = [this](QToolButton* button, bool on, const QString& onTip, const QString& offTip) {
        const QColor tint = on ? SemanticColors::accent(palette()) : SemanticColors::secondaryLabel(palette());
        button->setIcon(SymbolImages::pixmap(on ? QStringLiteral("checkmark.circle.fill") : QStringLiteral("circle"),
                                             QSize(12, 12), tint, devicePixelRatioF()));
        button->setToolTip(on ? onTip : offTip);
    };
    show(m_sortSwitch, m_filter.sortAlphabetically, QStringLiteral("Sorted alphabetically"),
         QStringLiteral("Original order"));
    show(m_duplicatesSwitch, m_filter.hideDuplicates, QStringLiteral("Duplicates hidden"),
         QStringLiteral("Show all buttons"));
    m_hint->setText(m_isButtonMode ? QStringLiteral("Drag buttons directly to your panel")
                                   : QStringLiteral("Click + to add buttons to your panel"));
}

void PanelBuilderView::loadTemplates()
{
    // An earlier reading's result is dropped with its watcher; only the latest is shown.
    delete m_loading;
    m_loading = new QFutureWatcher<QMap<QString, QList<ButtonTemplate>>>(this);
    connect(m_loading, &QFutureWatcherBase::finished, this, [this] {
        const QMap<QString, QList<ButtonTemplate>> templates = m_loading->result();
        m_loading->deleteLater();
        m_loading = nullptr;
        showTemplates(templates);
    });
    m_loading->setFuture(QtConcurrent::run(&TemplatesFolder::templatesByCategory));
}

void PanelBuilderView::showTemplates(const QMap<QString, QList<ButtonTemplate>>& templates)
{
    m_templates = templates;
    // The map's own order: by plain character codes, upper case before lower case.
    m_categories = m_templates.keys();
    if (!m_filter.selectedCategory)
        m_filter.selectedCategory = TemplateFilter::allCategories;
    rebuildCategories();
    rebuildTemplates();
    for (const std::function<void()>& then : std::exchange(m_afterLoading, {}))
        then();
}

void PanelBuilderView::rebuildCategories()
{
    while (QLayoutItem* item = m_categoryRows->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    m_categoryStack->setCurrentIndex(m_categories.isEmpty() ? 1 : 0);
    if (m_categories.isEmpty())
        return;
    QWidget* parent = m_categoryRows->parentWidget();
    const auto addRow = [this, parent](const QString& name, qsizetype count) {
        auto* row = new CategoryRow(name, count, m_filter.selectedCategory == name, parent);
        connect(row, &CategoryRow::clicked, this, [this, name] { selectCategory(name); });
        m_categoryRows->addWidget(row);
    };
    qsizetype total = 0;
    for (const QList<ButtonTemplate>& list : std::as_const(m_templates))
        total += list.size();
    addRow(TemplateFilter::allCategories, total);
    m_categoryRows->addSpacing(4);
    m_categoryRows->addWidget(divider(parent));
    m_categoryRows->addSpacing(4);
    for (const QString& name : std::as_const(m_categories))
        addRow(name, m_templates.value(name).size());
    m_categoryRows->addStretch();
}

void PanelBuilderView::rebuildTemplates()
{
    const QList<ButtonTemplate> shown = filteredTemplates();
    m_templateStack->setCurrentIndex(shown.isEmpty() && !m_categories.isEmpty() ? 1 : 0);
    m_templateArea->showTemplates(shown, m_isButtonMode, m_buttonSize);
}

void PanelBuilderView::selectCategory(const QString& name)
{
    m_filter.selectedCategory = name;
    rebuildCategories();
    rebuildTemplates();
}

void PanelBuilderView::setButtonMode(bool buttonMode)
{
    m_isButtonMode = buttonMode;
    m_modePicker->setCurrent(buttonMode ? 1 : 0);
    refreshSwitches();
    rebuildTemplates();
}

void PanelBuilderView::setButtonSize(ButtonSize size)
{
    m_buttonSize = size;
    m_sizePicker->setCurrent(int(ButtonSizes::allCases().indexOf(size)));
    m_variables->setButtonSize(size);
    rebuildTemplates();
}

void PanelBuilderView::setSortAlphabetically(bool sort)
{
    m_filter.sortAlphabetically = sort;
    refreshSwitches();
    rebuildTemplates();
}

void PanelBuilderView::setHideDuplicates(bool hide)
{
    m_filter.hideDuplicates = hide;
    refreshSwitches();
    rebuildTemplates();
}

bool PanelBuilderView::handleDrop(const QMimeData* data)
{
    if (!data || !data->hasUrls() || data->urls().isEmpty())
        return false;
    const QUrl first = data->urls().first();
    QTimer::singleShot(0, this, [this, first] { importTemplate(first); });
    return true;
}

void PanelBuilderView::importTemplate(const QUrl& url)
{
    if (!url.isValid() || !url.isLocalFile())
        return;
    const QString path = url.toLocalFile();
    if (QFileInfo(path).suffix().toLower() != QStringLiteral("vtp")) {
        showImportAlert(QStringLiteral("Only .vtp panel files can be added as templates."));
        return;
    }
    auto* reading = new QFutureWatcher<TemplatesFolder::PanelFile>(this);
    connect(reading, &QFutureWatcherBase::finished, this, [this, reading] {
        reading->deleteLater();
        addImportedTemplate(reading->result());
    });
    reading->setFuture(QtConcurrent::run(&TemplatesFolder::readPanelFile, path));
}

void PanelBuilderView::addImportedTemplate(const TemplatesFolder::PanelFile& read)
{
    const auto fail = [this](const QString& description) {
        showImportAlert(QStringLiteral("Failed to import template: ") + description);
    };
    if (!read.panel)
        return fail(read.failure);
    if (const std::optional<QString> failure = TemplatesFolder::saveTemplate(*read.panel))
        return fail(*failure);
    // Said once the library shows the new category, which the save has asked for.
    m_afterLoading.append([this, title = read.panel->title, count = read.panel->buttons.size()] {
        showImportAlert(QStringLiteral("Successfully added '%1' as a template with %2 button(s).")
                            .arg(title, QString::number(count)));
    });
}

void PanelBuilderView::showImportAlert(const QString& message)
{
    Alert::run({QStringLiteral("Template Import"), message, Alert::Style::informational, {QStringLiteral("OK")}, {}});
}

void PanelBuilderView::dragEnterEvent(QDragEnterEvent* event)
{
    if (!event->mimeData()->hasUrls())
        return event->ignore();
    setDragging(true);
    event->acceptProposedAction();
}

void PanelBuilderView::dragLeaveEvent(QDragLeaveEvent* event)
{
    setDragging(false);
    QWidget::dragLeaveEvent(event);
}

void PanelBuilderView::dropEvent(QDropEvent* event)
{
    setDragging(false);
    if (handleDrop(event->mimeData()))
        event->acceptProposedAction();
    else
        event->ignore();
}

void PanelBuilderView::setDragging(bool dragging)
{
    m_isDragging = dragging;
    m_dropOverlay->setGeometry(rect());
    m_dropOverlay->raise();
    m_dropOverlay->setVisible(dragging);
}

void PanelBuilderView::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    m_dropOverlay->setGeometry(rect());
}
