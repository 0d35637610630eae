#include "library/widgets/VariablesHelpView.h"

#include "library/widgets/VariableDocumentationRow.h"
#include "model/widgets/SemanticColors.h"
#include "model/widgets/SystemFonts.h"

#include <QBoxLayout>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>

VariablesHelpView::VariablesHelpView(InsertAction onInsert, QWidget* parent)
    : QWidget(parent), m_onInsert(std::move(onInsert))
{
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    auto* header = new QVBoxLayout;
    header->setContentsMargins(12, 12, 12, 12);
    header->setSpacing(8);
    auto* title = new QLabel(QStringLiteral("Available Variables"), this);
    title->setFont(SystemFonts::system(17, QFont::Bold));
    header->addWidget(title);
    auto* caption = new QLabel(QStringLiteral("Click any variable to add it to your current panel"), this);
    caption->setFont(SystemFonts::system(11));
    QPalette secondary = caption->palette();
    secondary.setColor(QPalette::WindowText, SemanticColors::secondaryLabel(palette()));
    caption->setPalette(secondary);
    header->addWidget(caption);
    m_search = new QLineEdit(this);
    m_search->setPlaceholderText(QStringLiteral("Search variables..."));
    connect(m_search, &QLineEdit::textChanged, this, &VariablesHelpView::rebuildRows);
    header->addWidget(m_search);
    column->addLayout(header);

    auto* line = new QFrame(this);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Plain);
    column->addWidget(line);

    auto* scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    auto* rows = new QWidget(scroll);
    m_rows = new QVBoxLayout(rows);
    m_rows->setContentsMargins(12, 12, 12, 12);
    m_rows->setSpacing(16);
    scroll->setWidget(rows);
    column->addWidget(scroll, 1);
    rebuildRows();
}

QList<VariablesSystem::VariableDocumentation> VariablesHelpView::filteredDocumentation(const QString& searchText)
{
    const QList<VariablesSystem::VariableDocumentation>& all = VariablesSystem::documentation();
    if (searchText.isEmpty())
        return all;
    const QString needle = searchText.toLower();
    QList<VariablesSystem::VariableDocumentation> shown;
    for (const VariablesSystem::VariableDocumentation& entry : all) {
        if (entry.name.toLower().contains(needle) || entry.description.toLower().contains(needle))
            shown.append(entry);
    }
    return shown;
}

void VariablesHelpView::rebuildRows()
{
    while (QLayoutItem* item = m_rows->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    for (const VariablesSystem::VariableDocumentation& entry : filteredDocumentation(m_search->text()))
        m_rows->addWidget(new VariableDocumentationRow(entry, m_onInsert, m_rows->parentWidget()));
    m_rows->addStretch();
}
