#include "interactive/views/ScoreStrip.h"

#include "interactive/ClampedArithmetic.h"
#include "interactive/ClampedSum.h"
#include "interactive/views/GradeKeys.h"
#include "interactive/views/ViewParts.h"
#include "model/widgets/SemanticColors.h"
#include "model/widgets/SystemFonts.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

#include <cmath>

ScoreStrip::ScoreStrip(QWidget* parent) : QWidget(parent)
{
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(12, 12, 12, 20);
    auto* row = new QHBoxLayout;
    outer->addLayout(row);
    auto* column = new QVBoxLayout;
    column->setSpacing(2);
    column->addWidget(ViewParts::toneLabel(QStringLiteral("Grade Score"), SystemFonts::caption(QFont::DemiBold),
                                           ViewParts::Tone::secondary));
    auto* figures = new QHBoxLayout;
    figures->setSpacing(4);
    m_score = ViewParts::toneLabel({}, SystemFonts::system(22, QFont::Bold), ViewParts::Tone::primary);
    m_maximum = ViewParts::toneLabel({}, SystemFonts::system(12), ViewParts::Tone::secondary);
    figures->addWidget(m_score, 0, Qt::AlignBaseline);
    figures->addWidget(m_maximum, 0, Qt::AlignBaseline);
    figures->addStretch(1);
    column->addLayout(figures);
    row->addLayout(column);
    row->addStretch(1);
    m_answered = ViewParts::toneLabel({}, SystemFonts::caption(), ViewParts::Tone::secondary);
    row->addWidget(m_answered);
}

ScoreStrip::Figures ScoreStrip::figures(const QList<InteractiveFinding>& graded, const QHash<QString, double>& answers)
{
    Figures result;
    double sum = 0;
    ClampedSum maximum;
    for (const InteractiveFinding& finding : graded) {
        const auto answer = answers.constFind(finding.id);
        if (answer != answers.cend()) {
            sum += *answer;
            ++result.answered;
        }
        maximum.add(GradeKeys::largestInteger(*finding.gradedResponses));
    }
    result.score = std::isfinite(sum) ? truncatedToInteger(sum) : 0;
    result.maximum = maximum.clamped();
    result.count = graded.size();
    return result;
}

void ScoreStrip::setFigures(const Figures& figures)
{
    m_score->setText(QString::number(figures.score));
    m_maximum->setText(QStringLiteral("/ ") + QString::number(figures.maximum));
    m_maximum->setVisible(figures.maximum >= 1);
    m_answered->setText(QStringLiteral("%1 of %2 graded").arg(figures.answered).arg(figures.count));
}

QString ScoreStrip::scoreText() const
{
    return m_score->text();
}

QString ScoreStrip::maximumText() const
{
    return m_maximum->isHidden() ? QString() : m_maximum->text();
}

QString ScoreStrip::answeredText() const
{
    return m_answered->text();
}

void ScoreStrip::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(SemanticColors::withOpacity(SemanticColors::secondaryLabel(palette()), 0.08));
    painter.drawRoundedRect(QRectF(rect()).adjusted(0, 0, 0, -8), 10, 10);
}
