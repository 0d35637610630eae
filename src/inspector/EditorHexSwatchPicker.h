#pragma once

#include <QAbstractButton>
#include <QColor>
#include <QString>

#include <functional>

// The inspector's colour swatch: a square colour well that opens the shared colour panel and
// reports every colour picked there as "#RRGGBB". It shows the colour its row gives, and the
// last colour picked in it until the row gives another (another button selected, an undo).
class EditorHexSwatchPicker : public QAbstractButton {
    Q_OBJECT
public:
    using HexHandler = std::function<void(const QString&)>;

    EditorHexSwatchPicker(const QColor& current, HexHandler onChangeHex, int size, int cornerRadius, bool showBorder,
                          QWidget* parent = nullptr);

    // The colour the row gives now; shown when it differs from the one shown.
    void setCurrent(const QColor& current);
    QColor working() const { return m_working; }

    // A colour from the colour panel, as the well reports it.
    void pick(const QColor& color);
    // Six upper-case hexadecimal digits after "#", opacity dropped; "#808080" for a colour
    // that has no red, green and blue form.
    static QString hexText(const QColor& color);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void openColorPanel();

    QColor m_working;
    HexHandler m_onChangeHex;
    int m_size;
    int m_cornerRadius;
    bool m_showBorder;
};
