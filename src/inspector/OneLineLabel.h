#pragma once

#include <QLabel>

// A label that keeps to one line however long its text: what does not fit ends in an ellipsis,
// and line breaks show as blanks. It asks for no more width than an ellipsis.
class OneLineLabel : public QLabel {
    Q_OBJECT
public:
    explicit OneLineLabel(QWidget* parent = nullptr);

    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
};
