#include "interactive/views/InteractivePanelHost.h"

#include "interactive/QuestionnaireConversion.h"
#include "interactive/views/InteractiveFindingsPanelView.h"
#include "interactive/views/ViewParts.h"
#include "model/text/VisibleText.h"
#include "model/widgets/ColumnScrollArea.h"
#include "model/widgets/SystemFonts.h"
#include "store/PanelsStore.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

InteractivePanelHost::InteractivePanelHost(PanelsStore& store, SettingsManager& settings, Clock& clock, QWidget* parent)
    : QWidget(parent), m_store(store), m_settings(settings), m_clock(clock)
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    setMinimumWidth(360);
}

InteractivePanelHost::Content InteractivePanelHost::contentFor(const PanelDefinition& panel)
{
    switch (panel.kind) {
    case PanelKind::standard:
        return Content::nothing;
    case PanelKind::interactive:
        return panel.interactiveSpec ? Content::panelView : Content::noticeWithRepair;
    case PanelKind::questionnaire:
        break;
    }
    if (panel.interactiveSpec)
        return Content::panelView;
    return panel.questionnaireSpec ? Content::convertedQuestionnaire : Content::notice;
}

void InteractivePanelHost::showPanel(const std::optional<PanelDefinition>& panel)
{
    const Content content = panel ? contentFor(*panel) : Content::nothing;
    const QString id = panel ? panel->id : QString();
    if (content == m_content && id == m_panelID) {
        if (m_view)
            m_view->setPanel(*panel);
        return;
    }
    m_content = content;
    m_panelID = id;
    switch (content) {
    case Content::nothing:
        replaceContent(nullptr);
        return;
    case Content::notice:
    case Content::noticeWithRepair:
        replaceContent(missingSpecificationView(*panel, content == Content::noticeWithRepair));
        return;
    case Content::panelView:
    case Content::convertedQuestionnaire:
        break;
    }
    const InteractivePanelSpec spec = content == Content::panelView
                                          ? *panel->interactiveSpec
                                          : interactiveSpecFromQuestionnaire(*panel->questionnaireSpec);
    auto* view = new InteractiveFindingsPanelView(*panel, spec, m_store, m_settings, m_clock);
    if (content == Content::convertedQuestionnaire) {
        // Stored once the view is on screen, after the drawing that showed it has finished.
        connect(view, &InteractiveFindingsPanelView::firstShown, this,
                [this, id, spec] { persistConvertedSpec(id, spec); }, Qt::QueuedConnection);
    }
    replaceContent(view);
    m_view = view;
}

void InteractivePanelHost::persistConvertedSpec(const QString& panelID, const InteractivePanelSpec& spec)
{
    m_store.updateInteractiveSpec(spec, panelID);
}

void InteractivePanelHost::repairPanel()
{
    m_store.applyCustomInteractiveSpec(m_panelID);
}

void InteractivePanelHost::replaceContent(QWidget* widget)
{
    if (m_current) {
        m_current->hide();
        m_current->deleteLater();
    }
    m_view = nullptr;
    m_current = widget;
    if (widget)
        layout()->addWidget(widget);
}

QWidget* InteractivePanelHost::missingSpecificationView(const PanelDefinition& panel, bool repairable)
{
    using ViewParts::Tone;
    auto* box = new QWidget;
    box->setMaximumWidth(400);
    auto* rows = new QVBoxLayout(box);
    rows->setSpacing(12);
    const QString quoted = QStringLiteral("“") + VisibleText::of(panel.title) + QStringLiteral("”");
    auto* first = ViewParts::toneLabel(QStringLiteral("No content configured for ") + quoted + QStringLiteral("."),
                                       SystemFonts::system(12), Tone::secondary);
    first->setWordWrap(true);
    first->setAlignment(Qt::AlignCenter);
    rows->addWidget(first);
    if (repairable)
        rows->addLayout(repairSection(quoted));

    auto* notice = new QWidget;
    auto* outer = new QVBoxLayout(notice);
    // Centred between stretches, not by alignment: an aligned box gets its preferred width, narrower
    // than the width its wrapping lines were measured at, and the lines were cut to fit.
    auto* centred = new QHBoxLayout;
    centred->addStretch();
    centred->addWidget(box, 1);
    centred->addStretch();
    outer->addStretch(1);
    outer->addLayout(centred);
    outer->addStretch(1);
    // In a panel lower than the notice, the notice scrolls instead of squeezing its lines.
    return columnScrollArea(notice);
}

QLayout* InteractivePanelHost::repairSection(const QString& quotedTitle)
{
    using ViewParts::Tone;
    auto* repair = new QVBoxLayout;
    repair->setSpacing(8);
    repair->addWidget(ViewParts::toneLabel(missingSpecificationText, SystemFonts::caption(), Tone::tertiary), 0,
                      Qt::AlignHCenter);
    auto* steps = new QVBoxLayout;
    steps->setContentsMargins(0, 4, 0, 0);
    steps->setSpacing(4);
    steps->addWidget(ViewParts::toneLabel(QStringLiteral("To fix this:"), SystemFonts::caption(), Tone::secondary));
    for (const QString& step : {QStringLiteral("1. Open the Interactive Panels menu"),
                                QStringLiteral("2. Uncheck and recheck ") + quotedTitle,
                                QStringLiteral("   (Or click Repair below)")}) {
        // A long panel title wraps within the notice's width instead of running out of it.
        QLabel* line = ViewParts::toneLabel(step, SystemFonts::caption(), Tone::tertiary);
        line->setWordWrap(true);
        steps->addWidget(line);
    }
    repair->addLayout(steps);
    auto* button = ViewParts::prominentButton(QStringLiteral("Repair Panel"));
    connect(button, &QPushButton::clicked, this, &InteractivePanelHost::repairPanel);
    repair->addSpacing(4);
    repair->addWidget(button, 0, Qt::AlignHCenter);
    return repair;
}
