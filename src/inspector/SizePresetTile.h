#pragma once

#include <QAbstractButton>
#include <QSizeF>

// The button of one size preset: a true-to-scale rounded rectangle of the preset's size above
// its name, dimmed to half while it cannot be used.
class SizePresetTile : public QAbstractButton {
    Q_OBJECT
public:
    SizePresetTile(const QString& name, QSizeF size, QWidget* parent = nullptr);

    QSizeF presetSize() const { return m_size; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QSizeF m_size;
};
