#pragma once

#include <QFont>
#include <QImage>
#include <QPixmap>
#include <QRectF>
#include <QString>
#include <QStringList>

#include <optional>

class QPainter;
struct PanelButton;

// Draws a button as the canvas shows it: its label centred in at most two lines over its
// rounded background, or its picture filling the rounded frame. Keeps the laid-out label and
// the scaled picture between paints, so redrawing on hover costs little even for a very long
// label or a large picture.
class ButtonFace {
public:
    static constexpr double defaultCornerRadius = 6;
    static constexpr int maxLines = 2;

    // The button's own radius (6 when it has none), never more than half its shorter side.
    static double cornerRadius(const PanelButton& button, const QSizeF& size);
    // The lines of `label` as drawn in `size`: wrapped at words (anywhere in a word longer than
    // the width), as many as fit the height but at least one and at most two, the last one
    // ending in "…" when text is left over.
    static QStringList labelLines(const QString& label, const QFont& font, const QSizeF& size);

    void paintLabelFace(QPainter& painter, const QRectF& frame, const QString& label, const QFont& font,
                        const QColor& fill, const QColor& textColor, double radius);
    void paintImageFace(QPainter& painter, const QRectF& frame, const QImage& image, double radius);

private:
    static void paintOutline(QPainter& painter, const QRectF& frame, double radius);

    QString m_label;
    QFont m_font;
    QSizeF m_labelSize;
    QStringList m_lines;

    qint64 m_imageKey = 0;
    QSize m_pixmapSize;
    QPixmap m_pixmap;
};
