#include "interactive/views/ViewParts.h"

#include "model/document/InteractiveFinding.h"
#include "model/text/Trimming.h"
#include "model/text/VisibleText.h"
#include "model/widgets/SemanticColors.h"
#include "model/widgets/SystemFonts.h"

#include <QFontMetrics>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace ViewParts {

bool isPresent(const std::optional<QString>& text)
{
    // Without trimming a copy: a finding's text from a file may be megabytes long.
    return text && !isBlank(*text);
}

QLabel* toneLabel(const QString& text, const QFont& font, Tone tone, QWidget* parent)
{
    auto* result = new QLabel(VisibleText::of(text), parent);
    result->setTextFormat(Qt::PlainText);
    result->setFont(font);
    QPalette palette = result->palette();
    const QColor color = tone == Tone::primary     ? SemanticColors::primaryLabel(palette)
                         : tone == Tone::secondary ? SemanticColors::secondaryLabel(palette)
                                                   : SemanticColors::tertiaryLabel(palette);
    palette.setColor(QPalette::WindowText, color);
    result->setPalette(palette);
    return result;
}

QWidget* divider(QWidget* parent)
{
    auto* line = new QFrame(parent);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Plain);
    line->setFixedHeight(1);
    QPalette palette = line->palette();
    palette.setColor(QPalette::WindowText, SemanticColors::separator(palette));
    line->setPalette(palette);
    return line;
}

QPushButton* prominentButton(const QString& title, QWidget* parent)
{
    auto* button = new QPushButton(title, parent);
    const QPalette& colors = button->palette();
    const QColor accent = SemanticColors::accent(colors);
    button->setStyleSheet(
        QStringLiteral("QPushButton { background: %1; color: %2; border: none; border-radius: 6px; padding: 5px 12px; }"
                       "QPushButton:pressed { background: %3; }"
                       "QPushButton:disabled { background: %4; color: %5; }")
            .arg(accent.name(), colors.color(QPalette::HighlightedText).name(), accent.darker(125).name(),
                 SemanticColors::withOpacity(SemanticColors::primaryLabel(colors), 0.1).name(QColor::HexArgb),
                 SemanticColors::tertiaryLabel(colors).name(QColor::HexArgb)));
    return button;
}

QLabel* findingTitle(const InteractiveFinding& finding, QWidget* parent)
{
    auto* title = toneLabel(finding.testName, SystemFonts::system(13, QFont::DemiBold), Tone::primary, parent);
    title->setWordWrap(true);
    // A wrapping label asks for a narrow box; a short name should stay on one line.
    title->setMinimumWidth(std::min(QFontMetrics(title->font()).horizontalAdvance(title->text()) + 1, 180));
    return title;
}

QLabel* findingDescription(const InteractiveFinding& finding, QWidget* parent)
{
    if (!isPresent(finding.findingDescription))
        return nullptr;
    auto* description = toneLabel(finding.findingDescription, SystemFonts::caption(), Tone::secondary, parent);
    description->setWordWrap(true);
    return description;
}

QWidget* titleWithCriticalMarker(const InteractiveFinding& finding, const QString& markerHelp, QWidget* parent)
{
    auto* group = new QWidget(parent);
    auto* layout = new QHBoxLayout(group);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(4);
    layout->addWidget(findingTitle(finding));
    if (finding.isCritical) {
        auto* marker = new QLabel(QStringLiteral("⚠️"));
        marker->setFont(SystemFonts::caption());
        marker->setToolTip(markerHelp);
        marker->setObjectName(QStringLiteral("criticalMarker"));
        layout->addWidget(marker);
    }
    layout->addStretch(1);
    return group;
}

void layOutChoiceRow(QWidget* row, QWidget* heading, QWidget* description, QWidget* choices)
{
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 6, 0, 6);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    texts->addWidget(heading);
    if (description)
        texts->addWidget(description);
    layout->addLayout(texts, 1);
    layout->addWidget(choices, 0, Qt::AlignVCenter);
}

} // namespace ViewParts
