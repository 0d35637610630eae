#pragma once

#include "canvas/SimpleOutputType.h"

#include <QAbstractButton>

// One choice of the button editor's output selector: the kind's symbol on a round badge,
// filled with the accent colour while chosen, and its name below.
class OutputKindOption : public QAbstractButton {
    Q_OBJECT
public:
    static constexpr int badgeSize = 34;

    explicit OutputKindOption(SimpleOutputType type, QWidget* parent = nullptr);

    SimpleOutputType type() const { return m_type; }
    void setSelected(bool selected);
    bool isSelected() const { return m_selected; }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    SimpleOutputType m_type;
    bool m_selected = false;
};
