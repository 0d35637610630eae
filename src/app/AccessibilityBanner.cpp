#include "app/AccessibilityBanner.h"

#include "app/DividerLine.h"
#include "model/widgets/SystemFonts.h"
#include "platform/symbols/SymbolImages.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

const QColor systemBlue(0, 122, 255);
constexpr int bodyPixelSize = 13;

} // namespace

AccessibilityBanner::AccessibilityBanner(QWidget* parent) : QWidget(parent)
{
    auto* content = new QWidget(this);
    content->setAutoFillBackground(true);
    QPalette tinted = content->palette();
    QColor background = systemBlue;
    background.setAlphaF(0.1f);
    tinted.setColor(QPalette::Window, background);
    content->setPalette(tinted);

    auto* row = new QHBoxLayout(content);
    row->setContentsMargins(16, 10, 16, 10);
    row->setSpacing(10);
    const int box = SystemFonts::symbolBox(bodyPixelSize);
    auto* icon = new QLabel(content);
    icon->setPixmap(SymbolImages::pixmap(QStringLiteral("info.circle.fill"), QSize(box, box), systemBlue, devicePixelRatioF()));
    row->addWidget(icon);
    auto* text = new QLabel(message, content);
    text->setFont(SystemFonts::subheadline());
    text->setWordWrap(true);
    row->addWidget(text, 1);
    auto* enable = new QPushButton(QStringLiteral("Enable"), content);
    enable->setFont(SystemFonts::subheadline());
    enable->setFocusPolicy(Qt::NoFocus);
    connect(enable, &QPushButton::clicked, this, &AccessibilityBanner::enableClicked);
    row->addWidget(enable);

    auto* section = new QVBoxLayout(this);
    section->setContentsMargins(0, 0, 0, 0);
    section->setSpacing(0);
    section->addWidget(content);
    section->addWidget(new DividerLine(this));
}
