#pragma once

#include "model/document/ButtonTemplate.h"

#include <QWidget>

// A template's label on its colour in a rounded rectangle, as the template library previews a
// button: one line, cut with an ellipsis, `textInset` points in from each side.
class TemplateSwatch : public QWidget {
    Q_OBJECT
public:
    TemplateSwatch(const ButtonTemplate& buttonTemplate, int fontPixelSize, int textInset, QWidget* parent = nullptr);

    void setOpacity(qreal opacity);
    // The label's first line as the swatch lays it out: no longer than a view shows.
    const QString& label() const { return m_label; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    ButtonTemplate m_template;
    QString m_label;
    int m_fontPixelSize;
    int m_textInset;
    qreal m_opacity = 1;
};
