#pragma once

#include <QWidget>

// The plain one-pixel horizontal separator of the panel, in the separator colour.
class DividerLine : public QWidget {
    Q_OBJECT
public:
    explicit DividerLine(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};
