#pragma once

#include <QAbstractButton>

// One half of the Visual picker: a symbol and a title, white on the accent colour while
// chosen, secondary on nothing otherwise.
class VisualSegmentTile : public QAbstractButton {
    Q_OBJECT
public:
    VisualSegmentTile(const QString& symbol, const QString& title, QWidget* parent = nullptr);

    void setSelected(bool selected);
    bool isSelected() const { return m_selected; }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QFont titleFont() const;

    QString m_symbol;
    bool m_selected = false;
};
