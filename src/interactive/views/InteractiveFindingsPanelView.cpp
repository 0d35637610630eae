#include "interactive/views/InteractiveFindingsPanelView.h"

#include "insertion/VariablesSystem.h"
#include "interactive/InteractiveFindingsViewModel.h"
#include "interactive/views/BalanceBarRow.h"
#include "interactive/views/ClinicalRationaleSheet.h"
#include "interactive/views/FindingsList.h"
#include "interactive/views/FittedImage.h"
#include "interactive/views/GradedResponseGrid.h"
#include "interactive/views/ImageFrame.h"
#include "interactive/views/InteractiveFindingsSummarySheet.h"
#include "interactive/views/ScoreStrip.h"
#include "interactive/views/SheetCard.h"
#include "interactive/views/ViewParts.h"
#include "model/images/ImageThumbnailCache.h"
#include "model/settings/SettingsManager.h"
#include "model/widgets/SemanticColors.h"
#include "model/widgets/SystemFonts.h"
#include "platform/clock/Clock.h"
#include "platform/symbols/SymbolImages.h"
#include "store/PanelsStore.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QPropertyAnimation>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

#include <algorithm>

namespace {

QList<InteractiveFinding> gradedImageFindings(const InteractivePanelSpec& spec)
{
    QList<InteractiveFinding> graded;
    for (const InteractiveFinding& finding : spec.findings()) {
        if (FindingsList::isGradedImageFinding(finding))
            graded << finding;
    }
    return graded;
}

} // namespace

InteractiveFindingsPanelView::InteractiveFindingsPanelView(const PanelDefinition& panel,
                                                           const InteractivePanelSpec& spec, PanelsStore& store,
                                                           SettingsManager& settings, Clock& clock, QWidget* parent)
    : QWidget(parent),
      m_panel(panel),
      m_store(store),
      m_settings(settings),
      m_clock(clock),
      m_viewModel(std::make_unique<InteractiveFindingsViewModel>(panel.title, spec)),
      m_hidesValues(spec.hideValues)
{
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    m_scroll = new QScrollArea;
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setWidgetResizable(true);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    column->addWidget(m_scroll, 1);
    column->addWidget(ViewParts::divider());
    column->addWidget(makeControls());

    InteractiveFindingsViewModel& model = *m_viewModel;
    connect(&model, &InteractiveFindingsViewModel::specChanged, this, &InteractiveFindingsPanelView::specChanged);
    connect(&model, &InteractiveFindingsViewModel::selectionsChanged, this, [this] {
        watchAnswers(m_viewModel->selections(), m_lastSelections);
    });
    connect(&model, &InteractiveFindingsViewModel::yesNoAnswersChanged, this, [this] {
        watchAnswers(m_viewModel->yesNoAnswers(), m_lastYesNo);
    });
    connect(&model, &InteractiveFindingsViewModel::numericAnswersChanged, this, [this] {
        watchAnswers(m_viewModel->numericAnswers(), m_lastNumbers);
    });
    connect(&model, &InteractiveFindingsViewModel::gradedCountsChanged, this,
            &InteractiveFindingsPanelView::answersChanged);
    connect(&m_settings, &SettingsManager::interactivePanelImageSizeChanged, this,
            &InteractiveFindingsPanelView::rebuild);
    connect(&m_settings, &SettingsManager::interactivePanelImageAspectRatioChanged, this,
            &InteractiveFindingsPanelView::rebuild);
    rebuild();
}

InteractiveFindingsPanelView::~InteractiveFindingsPanelView() = default;

QWidget* InteractiveFindingsPanelView::makeControls()
{
    auto* controls = new QWidget;
    auto* rows = new QVBoxLayout(controls);
    rows->setSpacing(8);
    auto* top = new QHBoxLayout;
    auto* rationale = new QPushButton(QStringLiteral("Clinical Rationale"));
    connect(rationale, &QPushButton::clicked, this, [this] {
        m_showingRationale = true;
        updateCard();
    });
    m_autoScrollBox = new QCheckBox(QStringLiteral("Auto-scroll"));
    m_autoScrollBox->setFont(SystemFonts::caption());
    m_autoScrollBox->setToolTip(QStringLiteral("Scroll to the next unanswered question after each answer"));
    m_autoScrollBox->setChecked(m_autoScroll);
    connect(m_autoScrollBox, &QCheckBox::toggled, this, [this](bool on) { m_autoScroll = on; });
    m_reset = new QPushButton(QStringLiteral("Reset"));
    connect(m_reset, &QPushButton::clicked, this, [this] { m_viewModel->reset(); });
    top->addWidget(rationale, 1);
    top->addWidget(m_autoScrollBox);
    top->addWidget(m_reset, 1);
    rows->addLayout(top);
    m_review = ViewParts::prominentButton(QStringLiteral("Review"));
    connect(m_review, &QPushButton::clicked, this, &InteractiveFindingsPanelView::beginReview);
    rows->addWidget(m_review);
    return controls;
}

bool InteractiveFindingsPanelView::valuesVisible() const
{
    return !m_viewModel->spec().hideValues || m_revealingScore;
}

void InteractiveFindingsPanelView::rebuild()
{
    const int position = m_scroll->verticalScrollBar()->value();
    auto* page = new QWidget;
    auto* column = new QVBoxLayout(page);
    column->setContentsMargins(12, 12, 12, 12);
    column->setSpacing(16);
    addReferenceImage(column);
    addGradedBlock(column);
    m_list = new FindingsList(*m_viewModel);
    column->addWidget(m_list);
    column->addWidget(ViewParts::divider());
    addBalanceBars(column);
    addRevealButton(column);
    column->addStretch(1);
    m_scroll->setWidget(page);
    m_scroll->verticalScrollBar()->setValue(position);
    answersChanged();
}

void InteractiveFindingsPanelView::addReferenceImage(QVBoxLayout* column)
{
    const std::optional<QString>& path = m_viewModel->spec().referenceImagePath;
    const QImage reference = path && !path->isEmpty() ? ImageThumbnailCache::shared().image(*path) : QImage();
    if (reference.isNull())
        return;
    const ImageFrame frame = ImageFrame::of(m_settings.interactivePanelImageSize(),
                                            m_settings.interactivePanelImageAspectRatio());
    const QSize box = frame.width ? QSize(qRound(*frame.width), qRound(frame.height))
                                  : QSize(int(qint64(reference.width()) * qRound(frame.height)
                                              / std::max(1, reference.height())),
                                          qRound(frame.height));
    const QImage scaled = reference.scaled(box, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    auto* block = new QWidget;
    auto* lines = new QVBoxLayout(block);
    lines->setContentsMargins(0, 0, 0, 8);
    lines->setSpacing(4);
    lines->addWidget(ViewParts::toneLabel(QStringLiteral("Reference"), SystemFonts::caption(QFont::DemiBold),
                                          ViewParts::Tone::secondary));
    auto* image = new FittedImage(scaled);
    image->setFixedSize(scaled.size());
    lines->addWidget(image);
    column->addWidget(block);
}

void InteractiveFindingsPanelView::addGradedBlock(QVBoxLayout* column)
{
    const QList<InteractiveFinding> graded = gradedImageFindings(m_viewModel->spec());
    m_strip = nullptr;
    if (graded.isEmpty())
        return;
    for (const InteractiveFinding& finding : graded) {
        const InteractiveImageSize size = finding.imageSize.value_or(m_settings.interactivePanelImageSize());
        const ImageFrame frame =
            ImageFrame::of(size, finding.imageAspectRatio.value_or(m_settings.interactivePanelImageAspectRatio()));
        auto* grid = new GradedResponseGrid(finding, frame, frame.largestSide(size), m_viewModel->spec().hideValues,
                                            *m_viewModel);
        column->addWidget(grid);
    }
    if (valuesVisible()) {
        m_strip = new ScoreStrip;
        column->addWidget(m_strip);
    }
}

void InteractiveFindingsPanelView::addBalanceBars(QVBoxLayout* column)
{
    m_bars.clear();
    m_barsBox = nullptr;
    if (!m_viewModel->spec().displayVisualSummary || !valuesVisible())
        return;
    m_barsBox = new QWidget;
    auto* bars = new QVBoxLayout(m_barsBox);
    bars->setContentsMargins(0, 0, 0, 0);
    bars->setSpacing(12);
    for (const auto& balance : m_viewModel->balances()) {
        auto* bar = new BalanceBarRow(balance);
        bars->addWidget(bar);
        m_bars << bar;
    }
    column->addWidget(m_barsBox);
}

void InteractiveFindingsPanelView::addRevealButton(QVBoxLayout* column)
{
    if (!m_viewModel->spec().hideValues)
        return;
    auto* reveal = new QPushButton(m_revealingScore ? QStringLiteral("Hide Score") : QStringLiteral("Reveal Score"));
    reveal->setIcon(SymbolImages::pixmap(m_revealingScore ? QStringLiteral("eye.slash") : QStringLiteral("eye"),
                                         QSize(14, 14), SemanticColors::primaryLabel(palette()), devicePixelRatioF()));
    connect(reveal, &QPushButton::clicked, this, [this] {
        m_revealingScore = !m_revealingScore;
        // Queued: the button is part of what is rebuilt.
        QMetaObject::invokeMethod(this, &InteractiveFindingsPanelView::rebuild, Qt::QueuedConnection);
    });
    column->addWidget(reveal);
}

void InteractiveFindingsPanelView::specChanged()
{
    const bool hides = m_viewModel->spec().hideValues;
    if (m_hidesValues && !hides)
        m_revealingScore = false;
    m_hidesValues = hides;
    rebuild();
}

void InteractiveFindingsPanelView::answersChanged()
{
    if (m_list)
        m_list->refresh();
    if (m_strip)
        m_strip->setFigures(ScoreStrip::figures(gradedImageFindings(m_viewModel->spec()), m_viewModel->numericAnswers()));
    if (m_barsBox) {
        const auto balances = m_viewModel->balances();
        for (int i = 0; i < std::min(balances.size(), m_bars.size()); ++i)
            m_bars.at(i)->setBalance(balances.at(i));
    }
    const bool answered = m_viewModel->hasAnswers();
    m_reset->setEnabled(answered);
    m_review->setEnabled(answered);
}

template <typename T>
void InteractiveFindingsPanelView::watchAnswers(const QHash<QString, T>& now, QHash<QString, T>& before)
{
    std::optional<QString> changed;
    for (auto it = now.cbegin(); it != now.cend() && !changed; ++it) {
        const auto old = before.constFind(it.key());
        // Numbers differ when unequal or unordered: a NaN answer always counts as changed.
        if (old == before.cend() || !(*old == it.value()))
            changed = it.key();
    }
    before = now;
    answersChanged();
    if (changed && m_autoScroll)
        scrollToNextUnanswered(*changed);
}

bool InteractiveFindingsPanelView::isAnswered(const InteractiveFinding& finding) const
{
    const InteractiveFindingsViewModel& model = *m_viewModel;
    const auto& input = finding.input.answer;
    if (const auto* graded = std::get_if<InteractiveFindingInput::GradedBySide>(&input)) {
        return std::any_of(graded->failureTypes.cbegin(), graded->failureTypes.cend(), [&](const GradedFailureType& f) {
            return model.gradedCount(finding.id, InteractiveSide::left, f.id) > 0
                   || model.gradedCount(finding.id, InteractiveSide::right, f.id) > 0;
        });
    }
    if (std::holds_alternative<InteractiveFindingInput::YesNo>(input))
        return model.yesNoAnswers().contains(finding.id);
    if (std::holds_alternative<InteractiveFindingInput::Numeric>(input))
        return model.numericAnswers().contains(finding.id);
    return model.selections().contains(finding.id);
}

void InteractiveFindingsPanelView::scrollToNextUnanswered(const QString& changedID)
{
    QList<InteractiveFinding> candidates = m_viewModel->spec().findings();
    candidates.removeIf([](const InteractiveFinding& finding) { return !finding.includeInOutput; });
    const auto changed = std::find_if(candidates.cbegin(), candidates.cend(),
                                      [&](const InteractiveFinding& finding) { return finding.id == changedID; });
    if (changed == candidates.cend())
        return;
    const auto target = std::find_if(std::next(changed), candidates.cend(),
                                     [this](const InteractiveFinding& finding) { return !isAnswered(finding); });
    if (target == candidates.cend())
        return;
    std::erase_if(m_scheduledScrolls, [](const ScheduledTask& task) { return !task.isPending(); });
    m_scheduledScrolls.push_back(m_clock.schedule(scrollDelay, [this, id = target->id] { scrollTo(id); }));
}

void InteractiveFindingsPanelView::scrollTo(const QString& findingID)
{
    QWidget* entry = m_list ? m_list->entries().value(findingID) : nullptr;
    if (!entry) {
        for (auto* grid : m_scroll->widget()->findChildren<GradedResponseGrid*>()) {
            if (grid->findingID() == findingID)
                entry = grid;
        }
    }
    if (!entry)
        return;
    QScrollBar* bar = m_scroll->verticalScrollBar();
    const int bottom = entry->mapTo(m_scroll->widget(), QPoint(0, entry->height())).y();
    const int value = std::clamp(bottom - m_scroll->viewport()->height(), bar->minimum(), bar->maximum());
    auto* animation = new QPropertyAnimation(bar, "value", this);
    animation->setDuration(scrollDuration);
    animation->setEasingCurve(QEasingCurve::InOutQuad);
    animation->setEndValue(value);
    animation->start(QAbstractAnimation::DeleteWhenStopped);
    emit scrolledToFinding(findingID);
}

void InteractiveFindingsPanelView::setPanel(const PanelDefinition& panel)
{
    const bool specEdited = panel.interactiveSpec != m_panel.interactiveSpec;
    m_panel = panel;
    m_viewModel->setPanelTitle(panel.title);
    if (specEdited && panel.interactiveSpec)
        m_viewModel->adoptStoredSpec(*panel.interactiveSpec);
}

void InteractiveFindingsPanelView::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (m_hasAppeared)
        return;
    m_hasAppeared = true;
    m_viewModel->setOnSpecChanged([store = &m_store, id = m_panel.id](const InteractivePanelSpec& spec) {
        store->updateInteractiveSpec(spec, id);
    });
    emit firstShown();
}

void InteractiveFindingsPanelView::beginReview()
{
    m_showingSummary = true;
    updateCard();
}

void InteractiveFindingsPanelView::insertReviewText(const QString& text)
{
    m_showingSummary = false;
    updateCard();
    VariablesSystem::processAndInject(text, std::nullopt, false);
}

void InteractiveFindingsPanelView::updateCard()
{
    QWidget* wanted = m_showingRationale ? rationaleSheet() : m_showingSummary ? summarySheet() : nullptr;
    if (m_card)
        m_card->deleteLater();
    m_card = wanted ? new SheetCard(wanted, this) : nullptr;
    if (m_card)
        wanted->setFocus();
}

QWidget* InteractiveFindingsPanelView::summarySheet()
{
    const InteractivePanelSpec& spec = m_viewModel->spec();
    auto* sheet = new InteractiveFindingsSummarySheet(
        [model = m_viewModel.get()](bool description, bool rationale, bool prefix, bool suffix) {
            return model->reviewText({description, rationale, prefix, suffix});
        },
        ViewParts::isPresent(spec.attributionText), ViewParts::isPresent(spec.reviewPrefix),
        ViewParts::isPresent(spec.reviewSuffix), spec.includeDescription, spec.includeRationaleInReview,
        [this] {
            m_showingSummary = false;
            updateCard();
        },
        [this](const QString& text) { insertReviewText(text); });
    return sheet;
}

QWidget* InteractiveFindingsPanelView::rationaleSheet()
{
    const InteractivePanelSpec& spec = m_viewModel->spec();
    return new ClinicalRationaleSheet(spec.includeDescription ? spec.attributionText : std::nullopt,
                                      m_viewModel->findingsByCategory(), [this] {
                                          m_showingRationale = false;
                                          updateCard();
                                      });
}
