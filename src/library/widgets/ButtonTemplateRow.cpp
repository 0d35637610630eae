#include "library/widgets/ButtonTemplateRow.h"

#include "library/TemplateDragPayload.h"
#include "library/widgets/LibraryWidgets.h"
#include "library/widgets/TemplateSwatch.h"
#include "model/widgets/SemanticColors.h"
#include "model/widgets/SystemFonts.h"
#include "platform/symbols/SymbolImages.h"

#include <QApplication>
#include <QBoxLayout>
#include <QDrag>
#include <QLabel>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QToolButton>

namespace {

constexpr int cardHeight = 90;
constexpr int cardPadding = 8;
constexpr int swatchHeight = 32;
constexpr int addButtonSide = 32;
constexpr int outputHeight = 36;
constexpr int outputLines = 3;
// More than the card's three lines can show; a very long text is not laid out whole.
constexpr qsizetype outputCharacters = 400;

int previewFontSize(ButtonSize size)
{
    switch (size) {
    case ButtonSize::small:
        return 9;
    case ButtonSize::standard:
        return 11;
    case ButtonSize::large:
        break;
    }
    return 13;
}

// The first lines of the text, as many as the card shows; only the text's start is looked at.
QString outputPreview(const QString& output)
{
    return output.left(outputCharacters).section(u'\n', 0, outputLines - 1);
}

} // namespace

ButtonTemplateRow::ButtonTemplateRow(const ButtonTemplate& buttonTemplate, bool isButtonMode, ButtonSize buttonSize,
                                     InsertAction onInsert, QWidget* parent)
    : QWidget(parent), m_template(buttonTemplate), m_isButtonMode(isButtonMode), m_buttonSize(buttonSize),
      m_onInsert(std::move(onInsert))
{
    if (m_isButtonMode)
        buildPreview();
    else
        buildCard();
}

void ButtonTemplateRow::buildPreview()
{
    const int width = int(ButtonSizes::width(m_buttonSize));
    const int height = int(ButtonSizes::height(m_buttonSize));
    setFixedSize(slotWidth, height);
    // 6 points of padding inside a frame 12 points narrower than the preview.
    m_preview = new TemplateSwatch(m_template, previewFontSize(m_buttonSize), 12, this);
    m_preview->setFixedSize(width, height);
    m_preview->move((slotWidth - width) / 2, 0);
    m_preview->setAttribute(Qt::WA_TransparentForMouseEvents);
}

void ButtonTemplateRow::buildCard()
{
    setFixedHeight(cardHeight);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(cardPadding, cardPadding, cardPadding, cardPadding);
    column->setSpacing(8);

    auto* header = new QHBoxLayout;
    header->setSpacing(8);
    auto* swatch = new TemplateSwatch(m_template, 11, 6, this);
    swatch->setFixedHeight(swatchHeight);
    swatch->setMinimumWidth(1);
    header->addWidget(swatch, 1);
    auto* add = new QToolButton(this);
    add->setAutoRaise(true);
    add->setToolTip(QStringLiteral("Add to Panel"));
    add->setAccessibleName(QStringLiteral("Add to Panel"));
    add->setFixedSize(addButtonSide, addButtonSide);
    add->setIconSize(QSize(24, 24));
    add->setIcon(SymbolImages::pixmap(QStringLiteral("plus.circle.fill"), QSize(24, 24),
                                      SemanticColors::accent(palette()), devicePixelRatioF()));
    connect(add, &QToolButton::clicked, this, [this] { m_onInsert(m_template); });
    header->addWidget(add);
    column->addLayout(header);

    auto* output = new QLabel(outputPreview(m_template.output), this);
    output->setFont(LibraryWidgets::monospaced(10));
    output->setWordWrap(true);
    output->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    output->setTextFormat(Qt::PlainText);
    output->setFixedHeight(outputHeight);
    output->setMinimumWidth(1);
    QPalette secondary = output->palette();
    secondary.setColor(QPalette::WindowText, SemanticColors::secondaryLabel(palette()));
    output->setPalette(secondary);
    column->addWidget(output);
}

std::unique_ptr<QMimeData> ButtonTemplateRow::dragItemProvider()
{
    setDragging(true);
    auto data = std::make_unique<QMimeData>();
    if (const std::optional<QString> payload = templateDragPayload(m_template, m_buttonSize))
        data->setText(*payload);
    return data;
}

void ButtonTemplateRow::setDragging(bool dragging)
{
    m_isDragging = dragging;
    if (m_preview)
        m_preview->setOpacity(dragging ? 0.5 : 1);
}

void ButtonTemplateRow::mousePressEvent(QMouseEvent* event)
{
    if (m_isButtonMode && event->button() == Qt::LeftButton)
        m_pressPoint = event->position().toPoint();
    QWidget::mousePressEvent(event);
}

void ButtonTemplateRow::mouseMoveEvent(QMouseEvent* event)
{
    if (!m_pressPoint || !(event->buttons() & Qt::LeftButton)
        || (event->position().toPoint() - *m_pressPoint).manhattanLength() < QApplication::startDragDistance())
        return;
    m_pressPoint.reset();
    auto* drag = new QDrag(this);
    drag->setPixmap(m_preview->grab());
    drag->setMimeData(dragItemProvider().release());
    drag->setHotSpot(QPoint(m_preview->width() / 2, m_preview->height() / 2));
    drag->exec(Qt::CopyAction);
    // The preview looks normal again once the drag is over, dropped or not.
    setDragging(false);
}

void ButtonTemplateRow::paintEvent(QPaintEvent*)
{
    if (m_isButtonMode)
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath card;
    card.addRoundedRect(QRectF(rect()), 8, 8);
    painter.fillPath(card, SemanticColors::controlBackground(palette()));
}
