#pragma once

#include "interactive/views/ImageFrame.h"

#include "interactive/views/SelectableButton.h"
#include <QImage>

// One grade of a graded-image finding as a picture: the image in its frame, "Grade N" unless
// values are hidden, and the grade's description in at most two lines.
class GradeTile : public SelectableButton {
    Q_OBJECT
public:
    struct Content {
        QString grade;
        QString description;
        QImage image;
        ImageFrame frame;
        bool showsCaption = true;
    };

    explicit GradeTile(Content content, QWidget* parent = nullptr);

    QSize sizeHint() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    // The size the image is drawn at: scaled to fit the frame, its own width when the frame has none.
    QSize imageSize() const;
    // The picture's size in a tile `tileWidth` wide.
    QSize imageSizeWithin(int tileWidth) const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString caption() const;

    Content m_content;
};
