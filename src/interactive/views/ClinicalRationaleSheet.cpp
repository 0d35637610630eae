#include "interactive/views/ClinicalRationaleSheet.h"

#include "interactive/views/ViewParts.h"
#include "model/widgets/SystemFonts.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

ClinicalRationaleSheet::ClinicalRationaleSheet(const std::optional<QString>& description,
                                               const QList<CategoryFindings>& findingsByCategory,
                                               std::function<void()> onDone, QWidget* parent)
    : QWidget(parent)
{
    setMaximumSize(480, 520);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto* header = new QHBoxLayout;
    header->setContentsMargins(12, 12, 12, 12);
    header->addWidget(ViewParts::toneLabel(QStringLiteral("Clinical Rationale"), SystemFonts::headline(),
                                           ViewParts::Tone::primary));
    header->addStretch(1);
    auto* done = new QPushButton(QStringLiteral("Done"));
    connect(done, &QPushButton::clicked, this, [onDone = std::move(onDone)] { onDone(); });
    header->addWidget(done);
    column->addLayout(header);
    column->addWidget(ViewParts::divider());
    auto* scroll = new QScrollArea;
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    scroll->setWidget(content(description, findingsByCategory));
    column->addWidget(scroll, 1);
}

QWidget* ClinicalRationaleSheet::content(const std::optional<QString>& description,
                                         const QList<CategoryFindings>& groups)
{
    auto* page = new QWidget;
    auto* column = new QVBoxLayout(page);
    column->setContentsMargins(12, 12, 12, 12);
    column->setSpacing(16);
    const auto wrapped = [](QLabel* label) {
        label->setWordWrap(true);
        return label;
    };
    if (ViewParts::isPresent(description)) {
        column->addWidget(wrapped(ViewParts::toneLabel(*description, SystemFonts::caption(), ViewParts::Tone::secondary)));
        column->addWidget(ViewParts::divider());
    }
    for (const CategoryFindings& group : groups) {
        if (group.findings.isEmpty())
            continue;
        column->addWidget(wrapped(ViewParts::toneLabel(group.category, SystemFonts::system(13, QFont::DemiBold),
                                                       ViewParts::Tone::secondary)));
        for (const InteractiveFinding& finding : group.findings) {
            auto* block = new QWidget;
            auto* lines = new QVBoxLayout(block);
            lines->setContentsMargins(0, 0, 0, 4);
            lines->setSpacing(4);
            lines->addWidget(wrapped(ViewParts::findingTitle(finding)));
            lines->addWidget(wrapped(ViewParts::toneLabel(implicationSummary(finding), SystemFonts::caption(),
                                                          ViewParts::Tone::secondary)));
            QFont italic = SystemFonts::caption();
            italic.setItalic(!finding.clinicalRationale);
            lines->addWidget(wrapped(ViewParts::toneLabel(finding.clinicalRationale.value_or(missingRationale), italic,
                                                          ViewParts::Tone::primary)));
            column->addWidget(block);
            column->addWidget(ViewParts::divider());
        }
    }
    column->addStretch(1);
    return page;
}

QString ClinicalRationaleSheet::implicationSummary(const InteractiveFinding& finding)
{
    QStringList parts;
    for (const InteractiveImplication& implication : finding.implications) {
        parts << implication.category + QStringLiteral(": ")
                     + (implication.rule == InteractiveSideRule::sameSide ? QStringLiteral("ipsilateral")
                                                                          : QStringLiteral("contralateral"));
    }
    return parts.join(QStringLiteral(" · "));
}
