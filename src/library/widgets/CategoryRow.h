#pragma once

#include <QAbstractButton>

// One line of the "Panel Builder"'s category list: the name and, at the far end, the count;
// white on the accent colour while chosen.
class CategoryRow : public QAbstractButton {
    Q_OBJECT
public:
    CategoryRow(const QString& name, qsizetype count, bool selected, QWidget* parent = nullptr);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_count;
    bool m_selected;
};
