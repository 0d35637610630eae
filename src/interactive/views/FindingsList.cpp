#include "interactive/views/FindingsList.h"

#include "interactive/InteractiveFindingsViewModel.h"
#include "interactive/views/FindingRow.h"
#include "interactive/views/FittedImage.h"
#include "interactive/views/GradedFindingRow.h"
#include "interactive/views/NumericFindingRow.h"
#include "interactive/views/ViewParts.h"
#include "interactive/views/YesNoFindingRow.h"
#include "model/images/ImageThumbnailCache.h"
#include "model/widgets/SystemFonts.h"

#include <QGraphicsOpacityEffect>
#include <QLabel>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// One finding's entry in one answer store of the view model.
template <typename T>
AnswerBinding<T> bindingTo(InteractiveFindingsViewModel& model, const QString& id,
                           const QHash<QString, T>& (InteractiveFindingsViewModel::*store)() const,
                           void (InteractiveFindingsViewModel::*setStore)(const QHash<QString, T>&))
{
    return {[&model, id, store]() -> std::optional<T> {
                const auto& answers = (model.*store)();
                const auto found = answers.constFind(id);
                return found == answers.cend() ? std::nullopt : std::optional<T>(*found);
            },
            [&model, id, store, setStore](std::optional<T> value) {
                QHash<QString, T> answers = (model.*store)();
                if (value)
                    answers.insert(id, *value);
                else
                    answers.remove(id);
                (model.*setStore)(answers);
            }};
}

bool isItemMode(const QList<PanelItem>& items)
{
    return std::any_of(items.cbegin(), items.cend(),
                       [](const PanelItem& item) { return !std::holds_alternative<InteractiveFinding>(item.row); });
}

// A heading over rows: a long one wraps within the column instead of widening it, which would
// push the rows' choices out of sight.
QWidget* heading(QLabel* label, int above, int below)
{
    label->setWordWrap(true);
    label->setContentsMargins(0, above, 0, below);
    return label;
}

} // namespace

FindingsList::FindingsList(InteractiveFindingsViewModel& viewModel, QWidget* parent)
    : QWidget(parent), m_viewModel(viewModel)
{
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(4);
    if (isItemMode(m_viewModel.spec().items))
        addItemMode();
    else
        addCategoryMode();
}

bool FindingsList::isGradedImageFinding(const InteractiveFinding& finding)
{
    return std::holds_alternative<InteractiveFindingInput::Numeric>(finding.input.answer) && finding.gradedResponses
           && !finding.gradedResponses->isEmpty();
}

void FindingsList::addItemMode()
{
    for (const PanelItem& item : m_viewModel.spec().items) {
        if (const auto* finding = std::get_if<InteractiveFinding>(&item.row)) {
            if (!isGradedImageFinding(*finding))
                addEntry(*finding);
        } else if (const auto* section = std::get_if<PanelItem::SectionHeading>(&item.row)) {
            layout()->addWidget(heading(ViewParts::toneLabel(section->title, SystemFonts::system(13, QFont::DemiBold),
                                                             ViewParts::Tone::primary),
                                        10, 2));
        } else if (std::holds_alternative<PanelItem::SectionBreak>(item.row)) {
            auto* gap = new QWidget;
            auto* lines = new QVBoxLayout(gap);
            lines->setContentsMargins(0, 6, 0, 6);
            lines->addWidget(ViewParts::divider());
            layout()->addWidget(gap);
        } else if (const auto* image = std::get_if<PanelItem::Image>(&item.row)) {
            const QImage picture = ImageThumbnailCache::shared().image(image->imagePath);
            if (picture.isNull())
                continue;
            auto* box = new QWidget;
            auto* lines = new QVBoxLayout(box);
            lines->setContentsMargins(0, 4, 0, 4);
            lines->addWidget(new FittedImage(picture));
            layout()->addWidget(box);
        }
    }
}

void FindingsList::addCategoryMode()
{
    for (const CategoryFindings& group : m_viewModel.findingsByCategory()) {
        QList<InteractiveFinding> findings;
        std::copy_if(group.findings.cbegin(), group.findings.cend(), std::back_inserter(findings),
                     [](const InteractiveFinding& finding) { return !isGradedImageFinding(finding); });
        if (findings.isEmpty())
            continue;
        if (!group.category.isEmpty()) {
            layout()->addWidget(heading(ViewParts::toneLabel(group.category, SystemFonts::system(12, QFont::DemiBold),
                                                             ViewParts::Tone::secondary),
                                        8, 0));
        }
        for (const InteractiveFinding& finding : findings)
            addEntry(finding);
    }
}

void FindingsList::addEntry(const InteractiveFinding& finding)
{
    auto* entry = new QWidget;
    auto* column = new QVBoxLayout(entry);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    QWidget* row = rowFor(finding);
    if (!finding.includeInOutput) {
        auto* faded = new QGraphicsOpacityEffect(row);
        faded->setOpacity(0.4);
        row->setGraphicsEffect(faded);
    }
    column->addWidget(row);
    column->addWidget(ViewParts::divider());
    layout()->addWidget(entry);
    m_entries.insert(finding.id, entry);
}

QWidget* FindingsList::rowFor(const InteractiveFinding& finding)
{
    using Model = InteractiveFindingsViewModel;
    const auto& input = finding.input.answer;
    if (const auto* graded = std::get_if<InteractiveFindingInput::GradedBySide>(&input))
        return new GradedFindingRow(finding, graded->maxAttempts, graded->failureTypes, m_viewModel);
    if (std::holds_alternative<InteractiveFindingInput::YesNo>(input)) {
        auto* row = new YesNoFindingRow(
            finding, bindingTo<bool>(m_viewModel, finding.id, &Model::yesNoAnswers, &Model::setYesNoAnswers));
        m_refreshers << [row] { row->refresh(); };
        return row;
    }
    if (std::holds_alternative<InteractiveFindingInput::Numeric>(input)) {
        auto* row = new NumericFindingRow(
            finding, bindingTo<double>(m_viewModel, finding.id, &Model::numericAnswers, &Model::setNumericAnswers));
        m_refreshers << [row] { row->refresh(); };
        return row;
    }
    auto* row = new FindingRow(
        finding, bindingTo<InteractiveSide>(m_viewModel, finding.id, &Model::selections, &Model::setSelections));
    m_refreshers << [row] { row->refresh(); };
    return row;
}

void FindingsList::refresh()
{
    for (const auto& refresh : m_refreshers)
        refresh();
}
