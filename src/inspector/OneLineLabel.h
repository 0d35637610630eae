#pragma once

#include <QLabel>

// A label that keeps to one line however long its text: what does not fit ends in an ellipsis,
// and line breaks show as blanks. It asks for its text's width but makes do with an ellipsis.
class OneLineLabel : public QLabel {
    Q_OBJECT
public:
    using QLabel::QLabel;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString line() const;
};
