/*
 * Builds a collapsible list whose lines are made afresh each time it opens. A left click on the
 * header reaches eventFilter, which flips the state through setExpanded; that swaps the chevron,
 * rebuilds the lines when opening and starts the animation. Each line comes from one Row of
 * variableRows, and its button passes the token through insertVariable and variableTemplate to the
 * insert action. The constructor must have set up the header, list, fade and transition before
 * setExpanded can run, as it uses them all unchecked.
 */
#include "library/widgets/VariablesSection.h"

#include "insertion/VariablesSystem.h"
#include "library/widgets/ElidedLabel.h"
#include "library/widgets/LibraryWidgets.h"
#include "model/widgets/SemanticColors.h"
#include "model/widgets/SystemFonts.h"

#include <QBoxLayout>
#include <QEvent>
#include <QFrame>
#include <QGraphicsOpacityEffect>
#include <QVariantAnimation>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollArea>

namespace {

using namespace LibraryWidgets;

// Shared by the insert buttons and the gap at the end of the headings, so both reserve the same
// width.
constexpr int insertColumnWidth = 72;
// Caps only the scrolling lines, in pixels; the headings and divider above them stay in view and
// add to the list's height.
constexpr int listMaximumHeight = 220;




QLabel* captionLabel(const QString& text, const QColor& colour, QWidget* parent, QFont::Weight weight = QFont::Normal)
{
    return label(text, SystemFonts::caption(weight), colour, parent);
}

// The object name repeats the symbol name, so the current state can be read from the widget:
// "chevron.down" when open, "chevron.up" when closed.
QLabel* chevron(bool expanded, QWidget* parent)
{
    QLabel* made = symbol(expanded ? QStringLiteral("chevron.down") : QStringLiteral("chevron.up"),
                          SystemFonts::symbolBox(10), SemanticColors::secondaryLabel(parent->palette()), parent);
    made->setObjectName(expanded ? QStringLiteral("chevron.down") : QStringLiteral("chevron.up"));
    return made;
}

} // namespace

VariablesSection::VariablesSection(ButtonSize buttonSize, InsertAction onInsert, QWidget* parent)
    : QWidget(parent), m_buttonSize(buttonSize), m_onInsert(std::move(onInsert))
{
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(divider(this));
    // makeHeader also sets m_chevron, which setExpanded later replaces.
    column->addWidget(m_header = makeHeader());

    m_list = new QWidget(this);
    auto* listColumn = new QVBoxLayout(m_list);
    listColumn->setContentsMargins(0, 0, 0, 0);
    listColumn->setSpacing(0);
    // The headings are created as a child of the section; adding them to this layout moves them
    // under m_list, so they hide and fade with it.
    listColumn->addWidget(makeHeadings());
    listColumn->addWidget(divider(m_list));
    QScrollArea* scroll = scrollArea(m_list);
    scroll->setMaximumHeight(listMaximumHeight);
    auto* lines = new QWidget(scroll);
    fill(lines, palette().color(QPalette::Window));
    m_lines = new QVBoxLayout(lines);
    m_lines->setContentsMargins(0, 0, 0, 0);
    m_lines->setSpacing(0);
    scroll->setWidget(lines);
    listColumn->addWidget(scroll);
    column->addWidget(m_list);
    // Matches the initial m_isExpanded of false.
    m_list->hide();

    // The effect works on m_list as a whole, so its headings and lines fade together.
    m_fade = new QGraphicsOpacityEffect(m_list);
    m_list->setGraphicsEffect(m_fade);
    m_transition = new QVariantAnimation(this);
    m_transition->setDuration(200);
    m_transition->setEasingCurve(QEasingCurve::InOutQuad);
    // One value from 0 to 1 drives both height and opacity: with a size hint of 240, a value of
    // 0.5 caps the list at 120 pixels and half opacity.
    connect(m_transition, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
        const double shown = value.toDouble();
        m_list->setMaximumHeight(int(m_list->sizeHint().height() * shown));
        m_fade->setOpacity(shown);
    });
    // Runs only when an animation reaches its end, not when animateList stops one midway. It reads
    // m_isExpanded at that moment, so after a quick reversal the latest state decides whether the
    // list stays visible. Lifting the height cap lets an open list follow later layout changes.
    connect(m_transition, &QVariantAnimation::finished, this, [this] {
        m_list->setVisible(m_isExpanded);
        m_list->setMaximumHeight(QWIDGETSIZE_MAX);
    });
}

QWidget* VariablesSection::makeHeader()
{
    auto* header = new QWidget(this);
    fill(header, SemanticColors::controlBackground(palette()));
    header->setCursor(Qt::PointingHandCursor);
    header->installEventFilter(this);
    auto* row = new QHBoxLayout(header);
    row->setContentsMargins(16, 10, 16, 10);
    row->setSpacing(8);
    row->addWidget(symbol(QStringLiteral("curlybraces"), SystemFonts::symbolBox(10), SemanticColors::accent(palette()),
                          header));
    auto* title = new QLabel(QStringLiteral("Variables"), header);
    title->setFont(SystemFonts::system(11, QFont::DemiBold));
    row->addWidget(title);
    row->addStretch();
    m_chevron = chevron(false, header);
    row->addWidget(m_chevron);
    return header;
}

QWidget* VariablesSection::makeHeadings()
{
    auto* headings = new QWidget(this);
    fill(headings, palette().color(QPalette::Window));
    auto* row = new QHBoxLayout(headings);
    row->setContentsMargins(16, 6, 16, 6);
    const QColor secondary = SemanticColors::secondaryLabel(palette());
    row->addWidget(captionLabel(QStringLiteral("Variable"), secondary, headings, QFont::Bold), 1);
    row->addWidget(captionLabel(QStringLiteral("Output"), secondary, headings, QFont::Bold), 1);
    // Stands in for the button column, which has no heading.
    row->addSpacing(insertColumnWidth);
    return headings;
}

// Acts on the release of the left button and consumes that event; everything else goes on to the
// base class.
bool VariablesSection::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_header && event->type() == QEvent::MouseButtonRelease
        && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        setExpanded(!m_isExpanded);
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void VariablesSection::setExpanded(bool expanded)
{
    // Set before the animation starts, because the finished handler reads it.
    m_isExpanded = expanded;
    // The old chevron must still be in the layout here, as replaceWidget uses it to find the
    // position the new one takes over. It does not delete the old widget, so that is done
    // separately afterwards.
    QLabel* replacement = chevron(expanded, m_header);
    // The layout hands back the item that held the old chevron; it is ours to delete.
    delete m_header->layout()->replaceWidget(m_chevron, replacement);
    delete m_chevron;
    m_chevron = replacement;
    // Previews are worked out on opening only. When closing, the old lines stay in place so that
    // there is something to fade out.
    if (expanded)
        rebuildLines();
    animateList(expanded);
}

void VariablesSection::animateList(bool in)
{
    // A reversal midway continues from the value reached: closing while the opening stands at 0.4
    // runs from 0.4 to 0 instead of jumping to 1 first. This must be read before stop(), since the
    // running state is what selects it.
    const double from = m_transition->state() == QAbstractAnimation::Running ? m_transition->currentValue().toDouble()
                                                                            : (in ? 0.0 : 1.0);
    m_transition->stop();
    m_transition->setStartValue(from);
    m_transition->setEndValue(in ? 1.0 : 0.0);
    // Needed in both directions: an opening list is still hidden, and a closing one must stay
    // visible until the finished handler hides it.
    m_list->show();
    m_transition->start();
}

void VariablesSection::rebuildLines()
{
    // takeAt hands over the layout item but not its widget, so both are deleted. The trailing
    // stretch has no widget, and deleting the null pointer does nothing.
    while (QLayoutItem* item = m_lines->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    const QList<Row> rows = variableRows();
    for (int number = 0; number < rows.size(); ++number)
        m_lines->addWidget(makeLine(rows[number], number));
    // Takes up spare height, so a few lines stay at the top instead of spreading out.
    m_lines->addStretch();
}

QWidget* VariablesSection::makeLine(const Row& row, int number)
{
    auto* line = new QWidget(m_lines->parentWidget());
    line->setObjectName(QStringLiteral("variableLine"));
    // Numbers start at 0, so the second, fourth and later even-placed lines get the tint.
    if (number % 2 == 1)
        fill(line, SemanticColors::withOpacity(SemanticColors::controlBackground(palette()), 0.5));
    auto* layout = new QHBoxLayout(line);
    layout->setContentsMargins(16, 5, 16, 5);
    layout->setSpacing(12);

    auto* token = captionLabel(row.token, SemanticColors::primaryLabel(palette()), line);
    // Relies on the caption font being sized in pixels; Qt's pixelSize() gives -1 for a font sized
    // in points.
    token->setFont(monospaced(token->font().pixelSize()));
    token->setWordWrap(true);
    layout->addWidget(token, 1);

    auto* preview = new ElidedLabel(row.output, line);
    preview->setFont(SystemFonts::caption());
    QPalette secondary = preview->palette();
    secondary.setColor(QPalette::WindowText, SemanticColors::secondaryLabel(palette()));
    preview->setPalette(secondary);
    layout->addWidget(preview, 1);

    auto* insert = new QPushButton(QStringLiteral("+ Insert"), line);
    insert->setFlat(true);
    insert->setFont(SystemFonts::caption());
    insert->setCursor(Qt::PointingHandCursor);
    insert->setStyleSheet(QStringLiteral("QPushButton { border: none; color: %1; }")
                              .arg(SemanticColors::accent(palette()).name()));
    insert->setFixedWidth(insertColumnWidth);
    // Copied because the click comes long after the row list in rebuildLines is gone.
    const QString text = row.token;
    connect(insert, &QPushButton::clicked, this, [this, text] { insertVariable(text); });
    layout->addWidget(insert, 0, Qt::AlignRight);
    return line;
}

// The keys of an entry's examples are the tokens, so an entry with two examples gives two rows
// with the same description. Ids are new on each call and cannot be used to match rows between
// calls.
QList<VariablesSection::Row> VariablesSection::variableRows()
{
    QList<Row> rows;
    for (const VariablesSystem::VariableDocumentation& entry : VariablesSystem::documentation()) {
        for (auto it = entry.examples.keyBegin(); it != entry.examples.keyEnd(); ++it)
            rows.append(Row{QUuid::createUuid(), *it, VariablesSystem::process(*it), entry.description});
    }
    return rows;
}

ButtonTemplate VariablesSection::variableTemplate(const QString& token, ButtonSize size)
{
    static const QList<std::pair<QString, QString>> fixedLabels{
        {QStringLiteral("{{undo}}"), QStringLiteral("Undo")},
        {QStringLiteral("{{enter}}"), QStringLiteral("\u21B5 Enter")},
        {QStringLiteral("{{tab}}"), QStringLiteral("\u21E5 Tab")},
        {QStringLiteral("{{space}}"), QStringLiteral("Space")},
    };
    ButtonTemplate made;
    made.id = QUuid::createUuid();
    // The label is fixed at this moment while the output keeps the token. For "{{enter}}" the loop
    // below replaces the processed text with "↵ Enter"; the match is exact, so other spellings
    // keep the processed text.
    made.label = VariablesSystem::process(token);
    for (const auto& [fixedToken, label] : fixedLabels) {
        if (token == fixedToken)
            made.label = label;
    }
    made.description = made.label;
    made.output = token;
    made.category = QStringLiteral("Variables");
    made.width = ButtonSizes::width(size);
    made.height = ButtonSizes::height(size);
    return made;
}

void VariablesSection::insertVariable(const QString& token)
{
    // The size is read at the click, so setButtonSize also affects lines already built. The action
    // must be callable, as an empty std::function throws when called.
    m_onInsert(variableTemplate(token, m_buttonSize));
}
