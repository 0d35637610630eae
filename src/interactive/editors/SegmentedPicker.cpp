#include "interactive/editors/SegmentedPicker.h"

#include "model/widgets/SemanticColors.h"

#include <QBoxLayout>
#include <QButtonGroup>
#include <QLabel>
#include <QPushButton>

SegmentedPicker::SegmentedPicker(const QString& title, const QStringList& segments, int current, QWidget* parent)
    : QWidget(parent), m_group(new QButtonGroup(this))
{
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    if (!title.isEmpty()) {
        layout->addWidget(new QLabel(title, this));
        layout->addSpacing(8);
    }
    for (int index = 0; index < segments.size(); ++index) {
        auto* segment = new QPushButton(segments[index], this);
        segment->setCheckable(true);
        segment->setAutoDefault(false);
        m_group->addButton(segment, index);
        m_segments.append(segment);
        layout->addWidget(segment);
    }
    layout->addStretch();
    // The chosen segment stands out in the accent colour in every style and scheme.
    const QColor accent = SemanticColors::accent(palette());
    setStyleSheet(QStringLiteral("QPushButton { border: 1px solid %1; border-radius: 4px; padding: 3px 10px;"
                                 " background: palette(button); color: palette(button-text); }"
                                 " QPushButton:checked { background: %2; border-color: %2; color: white; }")
                      .arg(SemanticColors::separator(palette()).name(QColor::HexArgb), accent.name()));
    setCurrent(current);
    connect(m_group, &QButtonGroup::idClicked, this, &SegmentedPicker::currentChanged);
}

int SegmentedPicker::current() const
{
    return m_group->checkedId();
}

void SegmentedPicker::setCurrent(int index)
{
    if (QPushButton* chosen = m_segments.value(index))
        chosen->setChecked(true);
}
