#pragma once

#include <QWidget>

// A sheet shown over the whole of its parent: black at 35 % behind, the sheet on a rounded
// window-coloured card in the middle. The dimmed layer swallows clicks; only the sheet's own
// buttons close it.
class SheetCard : public QWidget {
    Q_OBJECT
public:
    SheetCard(QWidget* sheet, QWidget* parent);

    QWidget* sheet() const { return m_sheet; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    QWidget* m_sheet;
    QWidget* m_card;
};
