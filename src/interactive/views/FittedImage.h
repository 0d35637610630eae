#pragma once

#include <QImage>
#include <QWidget>

// A picture as wide as the column it stands in, never wider than it is, with rounded corners
// and a faint border.
class FittedImage : public QWidget {
    Q_OBJECT
public:
    explicit FittedImage(QImage image, QWidget* parent = nullptr);

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QImage m_image;
};
