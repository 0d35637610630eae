#pragma once

#include "interactive/InteractiveFindingsViewModel.h"

#include <QColor>
#include <QWidget>

class QLabel;

// One balance: its label, a bar leaning from the centre towards the side that outweighs the
// other, and "L" and "R" under the ends. No numbers are shown.
class BalanceBarRow : public QWidget {
    Q_OBJECT
public:
    using CategoryBalance = InteractiveFindingsViewModel::CategoryBalance;

    // Where the value bar stands in a bar of the given width; no bar when `width` is 0.
    struct Bar {
        qreal x = 0;
        qreal width = 0;
        double ratio = 0;
    };

    explicit BalanceBarRow(const CategoryBalance& balance, QWidget* parent = nullptr);

    void setBalance(const CategoryBalance& balance);
    const CategoryBalance& balance() const { return m_balance; }

    static Bar bar(const CategoryBalance& balance, qreal width);
    // Green near balance, amber at half the scale, red at the full scale and beyond.
    static QColor barColor(double ratio);

private:
    class Track;

    CategoryBalance m_balance;
    QLabel* m_label;
    Track* m_track;
};
