#include "library/widgets/VariableDocumentationRow.h"

#include "library/widgets/LibraryWidgets.h"

#include "model/widgets/SemanticColors.h"
#include "model/widgets/SystemFonts.h"

#include <QBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>

using namespace LibraryWidgets;

VariableDocumentationRow::VariableDocumentationRow(const VariablesSystem::VariableDocumentation& documentation,
                                                   InsertAction onInsert, QWidget* parent)
    : QWidget(parent)
{
    const QColor primary = SemanticColors::primaryLabel(palette());
    const QColor secondary = SemanticColors::secondaryLabel(palette());
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(12, 12, 12, 12);
    column->setSpacing(8);

    auto* heading = new QHBoxLayout;
    heading->addWidget(label(documentation.name.toUpper(), SystemFonts::headline(), primary, this));
    heading->addStretch();
    heading->addWidget(label(documentation.description, SystemFonts::system(11), secondary, this));
    column->addLayout(heading);

    auto* examples = new QVBoxLayout;
    examples->setContentsMargins(16, 0, 0, 0);
    examples->setSpacing(8);
    // QMap keeps its keys in ascending order of their characters, as the list wants them.
    for (auto it = documentation.examples.cbegin(); it != documentation.examples.cend(); ++it) {
        auto* line = new QHBoxLayout;
        line->setSpacing(12);
        line->addWidget(label(it.key(), monospaced(13), primary, this));
        line->addWidget(symbol(QStringLiteral("arrow.right"), 12, secondary, this));
        line->addWidget(label(it.value(), monospaced(13), secondary, this));
        line->addStretch();
        auto* add = new QPushButton(QStringLiteral("Add to Panel"), this);
        add->setAutoDefault(false);
        add->setFont(SystemFonts::caption());
        add->setStyleSheet(QStringLiteral("QPushButton { background: %1; color: white; border: none;"
                                          " border-radius: 4px; padding: 4px 8px; }")
                               .arg(SemanticColors::accent(palette()).name()));
        const QString variable = it.key();
        connect(add, &QPushButton::clicked, this, [onInsert, variable] { onInsert(variable); });
        line->addWidget(add);
        examples->addLayout(line);
    }
    column->addLayout(examples);
}

void VariableDocumentationRow::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath card;
    card.addRoundedRect(QRectF(rect()), 8, 8);
    painter.fillPath(card, SemanticColors::controlBackground(palette()));
}
