#pragma once

#include <QLayout>
#include <QList>
#include <QRectF>
#include <QSizeF>

// Places its items left to right at their preferred sizes and starts a new row when the next
// one would pass the width. An item that exactly fills the rest of a row stays in it; the
// first item of a row never wraps, however wide. Rows share their top edge.
class FlowLayout : public QLayout {
public:
    struct Arrangement {
        // Always the whole width limit, never that of the widest row.
        QSizeF size;
        QList<QRectF> frames;
    };

    // The width a layout is measured at when nothing proposes one.
    static constexpr double unspecifiedWidth = 10;

    explicit FlowLayout(double spacing, QWidget* parent = nullptr);
    ~FlowLayout() override;

    static Arrangement arrange(double widthLimit, const QList<QSizeF>& sizes, double spacing);

    void addItem(QLayoutItem* item) override;
    QLayoutItem* itemAt(int index) const override;
    QLayoutItem* takeAt(int index) override;
    int count() const override;
    QSize sizeHint() const override;
    QSize minimumSize() const override;
    bool hasHeightForWidth() const override;
    int heightForWidth(int width) const override;
    void setGeometry(const QRect& rect) override;

private:
    Arrangement arrangeItems(double widthLimit) const;

    double m_spacing;
    QList<QLayoutItem*> m_items;
};
