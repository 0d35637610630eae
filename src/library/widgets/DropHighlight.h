#pragma once

#include <QWidget>

// Covers the "Panel Builder" while a file is dragged over it: the accent colour at 10 % with
// "Drop .vtp file to add as template" in the middle. Lets every event through.
class DropHighlight : public QWidget {
    Q_OBJECT
public:
    explicit DropHighlight(QWidget* parent);

protected:
    void paintEvent(QPaintEvent* event) override;
};
