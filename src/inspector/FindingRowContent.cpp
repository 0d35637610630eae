#include "inspector/FindingRowContent.h"

#include "inspector/FindingsQueries.h"
#include "inspector/InspectorLabels.h"
#include "inspector/LabelButton.h"
#include "inspector/OneLineLabel.h"
#include "model/widgets/SemanticColors.h"
#include "model/widgets/SystemFonts.h"
#include "platform/symbols/SymbolImages.h"

#include <QBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>

namespace {

constexpr int includeSymbolSize = 16;

} // namespace

FindingRowContent::FindingRowContent(QWidget* parent) : QWidget(parent)
{
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(6);
    m_include = new QToolButton;
    m_include->setAutoRaise(true);
    m_include->setIconSize(QSize(includeSymbolSize, includeSymbolSize));
    row->addWidget(m_include);
    m_edit = makeEditButton();
    row->addWidget(m_edit, 1);

    connect(m_include, &QToolButton::clicked, this, [this] { emit includeClicked(m_finding); });
    connect(m_edit, &QPushButton::clicked, this, [this] { emit editClicked(m_finding); });
}

QPushButton* FindingRowContent::makeEditButton()
{
    auto* button = new LabelButton;
    // The name and the summary keep to one line: a long one ends in an ellipsis instead of
    // widening the inspector past its window.
    m_name = new OneLineLabel;
    m_name->setFont(SystemFonts::system(13, QFont::DemiBold));
    m_critical = new QLabel(QStringLiteral("\u26A0\uFE0F"));
    m_critical->setFont(SystemFonts::caption());
    button->firstLine()->addWidget(m_name);
    button->firstLine()->addWidget(m_critical);
    button->firstLine()->addStretch();
    m_summary = new OneLineLabel;
    m_summary->setFont(SystemFonts::caption());
    InspectorLabels::useSecondaryColor(m_summary);
    button->column()->addWidget(m_summary);
    return button;
}

void FindingRowContent::setFinding(const InteractiveFinding& finding)
{
    if (m_shown && finding == m_finding)
        return;
    m_shown = true;
    m_finding = finding;
    InspectorLabels::setText(m_name, finding.testName);
    m_critical->setVisible(finding.isCritical);
    const QString summary = FindingsQueries::implicationSummary(finding);
    InspectorLabels::setText(m_summary, summary);
    m_summary->setVisible(!summary.isEmpty());
    showInclusion(finding.includeInOutput);
}

void FindingRowContent::showInclusion(bool included)
{
    const QPalette colors = palette();
    const QString symbol = included ? QStringLiteral("checkmark.square.fill") : QStringLiteral("square");
    const QColor tint = included ? SemanticColors::accent(colors) : SemanticColors::secondaryLabel(colors);
    m_include->setIcon(QIcon(SymbolImages::pixmap(symbol, QSize(includeSymbolSize, includeSymbolSize), tint,
                                                  devicePixelRatioF())));
    m_include->setToolTip(included ? QStringLiteral("Included in output \u2014 click to exclude")
                                   : QStringLiteral("Excluded from output \u2014 click to include"));
    QPalette nameColors = m_name->palette();
    nameColors.setColor(QPalette::WindowText,
                        included ? SemanticColors::primaryLabel(colors) : SemanticColors::secondaryLabel(colors));
    m_name->setPalette(nameColors);
}
