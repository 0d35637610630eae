#include "interactive/views/GradedResponseGrid.h"

#include "interactive/InteractiveFindingsViewModel.h"
#include "interactive/views/GradeKeys.h"
#include "interactive/views/GradeRow.h"
#include "interactive/views/GradeTile.h"
#include "interactive/views/ViewParts.h"
#include "model/images/ImageThumbnailCache.h"
#include "model/widgets/SystemFonts.h"

#include <QVBoxLayout>

#include <algorithm>

namespace {

constexpr int gap = 8;
constexpr int minimumCell = 80;

// Tiles in as many columns of at least 80 points as fit, each at most `maximumCell` wide.
class TileFlow final : public QWidget {
public:
    TileFlow(qreal maximumCell, QWidget* parent) : QWidget(parent), m_maximumCell(maximumCell) {}

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override { return place(width, false); }
    QSize sizeHint() const override { return QSize(minimumCell, heightForWidth(int(m_maximumCell))); }
    QSize minimumSizeHint() const override { return QSize(minimumCell, 0); }

protected:
    void resizeEvent(QResizeEvent*) override { place(width(), true); }

private:
    int place(int width, bool move) const
    {
        const QList<QWidget*> cells = findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
        const int columns = std::max(1, (width + gap) / (minimumCell + gap));
        const int cell = int(std::min<qreal>(m_maximumCell, qreal(width - gap * (columns - 1)) / columns));
        int y = 0;
        for (int start = 0; start < cells.size(); start += columns) {
            const qsizetype end = std::min<qsizetype>(start + columns, cells.size());
            int rowHeight = 0;
            for (qsizetype i = start; i < end; ++i)
                rowHeight = std::max(rowHeight, cells.at(i)->heightForWidth(tileWidth(cells.at(i), cell)));
            for (qsizetype i = start; move && i < end; ++i) {
                const int w = tileWidth(cells.at(i), cell);
                cells.at(i)->setGeometry(int(i - start) * (cell + gap) + (cell - w) / 2, y, w, rowHeight);
            }
            y += rowHeight + gap;
        }
        return std::max(0, y - gap);
    }

    static int tileWidth(const QWidget* tile, int cell)
    {
        return std::min(cell, std::max(minimumCell, tile->sizeHint().width()));
    }

    qreal m_maximumCell;
};

} // namespace

GradedResponseGrid::GradedResponseGrid(const InteractiveFinding& finding, ImageFrame frame, qreal largestSide,
                                       bool hideValues, InteractiveFindingsViewModel& viewModel, QWidget* parent)
    : QWidget(parent), m_finding(finding), m_viewModel(viewModel)
{
    const auto responses = finding.gradedResponses.value_or(QMap<QString, GradedResponseInfo>{});
    m_showsImages = std::any_of(responses.cbegin(), responses.cend(), [](const GradedResponseInfo& info) {
        return !info.imagePath.isEmpty() && !ImageThumbnailCache::shared().image(info.imagePath).isNull();
    });

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 16);
    column->setSpacing(8);
    auto* name = ViewParts::toneLabel(finding.testName, SystemFonts::system(13, QFont::DemiBold),
                                      finding.includeInOutput ? ViewParts::Tone::primary : ViewParts::Tone::secondary);
    name->setWordWrap(true);
    column->addWidget(name);
    if (QWidget* description = ViewParts::findingDescription(finding))
        column->addWidget(description);
    if (finding.includeInOutput) {
        auto* hint = ViewParts::toneLabel(m_showsImages ? imageHint : rowHint, SystemFonts::system(9),
                                          ViewParts::Tone::tertiary);
        hint->setContentsMargins(0, 2, 0, 0);
        column->addWidget(hint);
    }
    column->addWidget(m_showsImages ? tiles(frame, largestSide, hideValues) : rows(hideValues));
    connect(&m_viewModel, &InteractiveFindingsViewModel::numericAnswersChanged, this, &GradedResponseGrid::refresh);
    refresh();
}

QWidget* GradedResponseGrid::tiles(const ImageFrame& frame, qreal largestSide, bool hideValues)
{
    auto* flow = new TileFlow(std::max<qreal>(minimumCell, largestSide), this);
    const auto& responses = *m_finding.gradedResponses;
    for (const QString& grade : GradeKeys::sorted(responses)) {
        const GradedResponseInfo& info = responses.value(grade);
        const QString description = ViewParts::isPresent(info.description) ? *info.description : QString();
        auto* tile = new GradeTile({grade, description, ImageThumbnailCache::shared().image(info.imagePath), frame,
                                    !hideValues},
                                   flow);
        connect(tile, &QAbstractButton::clicked, this, [this, grade] { tap(grade); });
        m_grades.append({grade, tile});
    }
    return flow;
}

QWidget* GradedResponseGrid::rows(bool hideValues)
{
    auto* list = new QWidget(this);
    auto* layout = new QVBoxLayout(list);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(4);
    const auto responses = m_finding.gradedResponses.value_or(QMap<QString, GradedResponseInfo>{});
    for (const QString& grade : GradeKeys::sorted(responses)) {
        const GradedResponseInfo& info = responses.value(grade);
        const QString description = ViewParts::isPresent(info.description) ? *info.description : QString();
        auto* row = new GradeRow(grade, description, !hideValues);
        connect(row, &QAbstractButton::clicked, this, [this, grade] { tap(grade); });
        layout->addWidget(row);
        m_grades.append({grade, row});
    }
    return list;
}

void GradedResponseGrid::tap(const QString& grade)
{
    QHash<QString, double> answers = m_viewModel.numericAnswers();
    const auto current = answers.constFind(m_finding.id);
    const double value = GradeKeys::valueOf(grade);
    if (current != answers.cend() && *current == value)
        answers.remove(m_finding.id);
    else
        answers.insert(m_finding.id, value);
    m_viewModel.setNumericAnswers(answers);
}

void GradedResponseGrid::refresh()
{
    const auto& answers = m_viewModel.numericAnswers();
    const auto current = answers.constFind(m_finding.id);
    for (const auto& [grade, button] : m_grades) {
        const bool selected = current != answers.cend() && *current == GradeKeys::valueOf(grade);
        button->setSelected(selected);
    }
}
