#pragma once

#include <QLayout>
#include <QList>
#include <QRectF>
#include <QSizeF>

#include <optional>

// Lays its children out left to right. While they fit on one row at their natural widths they
// keep them; when they do not, all shrink by one common factor to fill the row; when that would
// take any child below the minimum width, the children wrap into rows of minimum-width cells,
// every row but the last optionally justified to the full width. A child's height does not
// depend on the width it is offered (the navigation pills are of fixed height).
class CompressibleWrapLayout : public QLayout {
    Q_OBJECT
public:
    struct Parameters {
        double rowSpacing = 6;
        double interItemSpacing = 5;
        double minItemWidth = 92;
        bool justified = false;
    };

    struct Compression {
        QList<double> widths;
        bool fits = true;
    };

    // Each child's frame, relative to the layout's top-left corner, in child order: the place
    // and the size it is offered. `size` is what the layout asks for.
    struct Arrangement {
        QList<QRectF> frames;
        QSizeF size;
    };

    // Width measured when none is offered.
    static constexpr double unspecifiedWidth = 800;
    // How far the compressed widths may overshoot and still count as one row.
    static constexpr double fitTolerance = 0.5;

    explicit CompressibleWrapLayout(QWidget* parent = nullptr);
    ~CompressibleWrapLayout() override;

    static Compression compressToFit(const QList<double>& widths, double available, double spacing,
                                     double minItemWidth);
    // How many children each row of the wrapped mode holds, in order.
    static QList<int> packRows(int count, double available, double spacing, double minItemWidth);
    static Arrangement arrange(const QList<QSizeF>& naturalSizes, std::optional<double> available,
                               const Parameters& parameters);

    const Parameters& parameters() const { return m_parameters; }
    void setParameters(const Parameters& parameters);

    void addItem(QLayoutItem* item) override;
    QLayoutItem* itemAt(int index) const override;
    QLayoutItem* takeAt(int index) override;
    int count() const override;
    Qt::Orientations expandingDirections() const override;
    bool hasHeightForWidth() const override;
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSize() const override;
    void setGeometry(const QRect& rect) override;
    void invalidate() override;

private:
    const QList<QSizeF>& naturalSizes() const;

    QList<QLayoutItem*> m_items;
    Parameters m_parameters;
    mutable QList<QSizeF> m_naturalSizes;
    mutable bool m_measured = false;
};
