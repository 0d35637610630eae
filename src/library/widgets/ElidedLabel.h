#pragma once

#include <QLabel>

// One line of plain text that ends in an ellipsis where it does not fit its width; line breaks
// in the text show as spaces.
class ElidedLabel : public QLabel {
    Q_OBJECT
public:
    ElidedLabel(const QString& text, QWidget* parent = nullptr);

    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_line;
};
