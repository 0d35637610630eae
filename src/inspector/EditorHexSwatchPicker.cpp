#include "inspector/EditorHexSwatchPicker.h"

#include "model/document/HexColor.h"
#include "model/widgets/InspectorColorPanelBridge.h"
#include "model/widgets/SemanticColors.h"

#include <QColorDialog>
#include <QPainter>
#include <QPointer>
#include <QSignalBlocker>

EditorHexSwatchPicker::EditorHexSwatchPicker(const QColor& current, HexHandler onChangeHex, int size,
                                             int cornerRadius, bool showBorder, QWidget* parent)
    : QAbstractButton(parent)
    , m_working(current)
    , m_onChangeHex(std::move(onChangeHex))
    , m_size(size)
    , m_cornerRadius(cornerRadius)
    , m_showBorder(showBorder)
{
    setFixedSize(size, size);
    setCursor(Qt::PointingHandCursor);
    connect(this, &QAbstractButton::clicked, this, &EditorHexSwatchPicker::openColorPanel);
}

void EditorHexSwatchPicker::setCurrent(const QColor& current)
{
    if (current == m_working)
        return;
    m_working = current;
    update();
}

void EditorHexSwatchPicker::pick(const QColor& color)
{
    m_working = color;
    update();
    m_onChangeHex(hexText(color));
}

QString EditorHexSwatchPicker::hexText(const QColor& color)
{
    return HexColor::hexString(color).value_or(QStringLiteral("#808080"));
}

QSize EditorHexSwatchPicker::sizeHint() const
{
    return {m_size, m_size};
}

void EditorHexSwatchPicker::openColorPanel()
{
    InspectorColorPanelBridge& bridge = InspectorColorPanelBridge::shared();
    {
        // The panel starts from the well's colour; that is no pick of the user's.
        const QSignalBlocker quiet(bridge.panel());
        bridge.panel()->setCurrentColor(m_working);
    }
    // The swatch may be gone (its row hidden, the inspector's content replaced) while the
    // panel stays open.
    bridge.open(
        [swatch = QPointer<EditorHexSwatchPicker>(this)](const QColor& color) {
            if (swatch)
                swatch->pick(color);
        },
        this);
}

void EditorHexSwatchPicker::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF well = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    // White under the colour, so a translucent one reads as such.
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::white);
    painter.drawRoundedRect(well, m_cornerRadius, m_cornerRadius);
    painter.setBrush(m_working);
    painter.setPen(m_showBorder ? QPen(SemanticColors::tertiaryLabel(palette()), 1) : QPen(Qt::NoPen));
    painter.drawRoundedRect(well, m_cornerRadius, m_cornerRadius);
    if (hasFocus()) {
        painter.setBrush(Qt::NoBrush);
        painter.setPen(QPen(SemanticColors::accent(palette()), 2));
        painter.drawRoundedRect(well.adjusted(1, 1, -1, -1), m_cornerRadius, m_cornerRadius);
    }
}
