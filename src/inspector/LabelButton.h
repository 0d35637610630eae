#pragma once

#include <QPushButton>

class QHBoxLayout;
class QVBoxLayout;

// A borderless button whose label is a column of labels, leading-aligned and clickable over its
// whole area: a first line (spacing 4) and what is added below it (spacing 2). Labels put in it
// let the clicks through to the button.
class LabelButton : public QPushButton {
    Q_OBJECT
public:
    explicit LabelButton(QWidget* parent = nullptr);

    QHBoxLayout* firstLine() const { return m_firstLine; }
    QVBoxLayout* column() const { return m_column; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void childEvent(QChildEvent* event) override;

private:
    QVBoxLayout* m_column = nullptr;
    QHBoxLayout* m_firstLine = nullptr;
};
