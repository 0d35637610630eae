#include "interactive/editors/FormWidgets.h"

#include "model/widgets/SemanticColors.h"
#include "model/widgets/SystemFonts.h"
#include "platform/symbols/SymbolImages.h"

#include <QBoxLayout>
#include <QDialog>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>

namespace FormWidgets {

QFrame* divider(QWidget* parent)
{
    auto* line = new QFrame(parent);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Plain);
    QPalette colors = line->palette();
    colors.setColor(QPalette::WindowText, SemanticColors::separator(colors));
    line->setPalette(colors);
    return line;
}

QToolButton* symbolButton(const QString& symbol, const QColor& tint, const QString& help, QWidget* parent)
{
    auto* button = new QToolButton(parent);
    button->setAutoRaise(true);
    button->setToolTip(help);
    button->setIconSize(QSize(16, 16));
    button->setIcon(QIcon(SymbolImages::pixmap(symbol, QSize(16, 16), tint, button->devicePixelRatioF())));
    button->setStyleSheet(QStringLiteral("QToolButton { border: none; background: transparent; }"));
    return button;
}

namespace {

SheetHeader sheetHeader(const QString& title)
{
    SheetHeader header;
    header.bar = new QWidget;
    auto* layout = new QHBoxLayout(header.bar);
    layout->setContentsMargins(16, 12, 16, 12);
    auto* heading = new QLabel(title);
    heading->setFont(SystemFonts::headline());
    layout->addWidget(heading);
    layout->addStretch();
    header.cancel = new QPushButton(QStringLiteral("Cancel"));
    header.save = new QPushButton(QStringLiteral("Save"));
    for (QPushButton* button : {header.cancel, header.save}) {
        button->setAutoDefault(false);
        button->setDefault(false);
        layout->addWidget(button);
    }
    return header;
}

} // namespace

SheetHeader layOutSheet(QDialog* sheet, const QString& title, const QSize& size, QWidget* form)
{
    sheet->setWindowTitle(title);
    sheet->setFixedSize(size);
    const SheetHeader header = sheetHeader(title);
    QVBoxLayout* layout = stack(sheet, 0);
    layout->addWidget(header.bar);
    layout->addWidget(divider());
    layout->addWidget(form, 1);
    QObject::connect(header.cancel, &QPushButton::clicked, sheet, &QDialog::reject);
    return header;
}

QVBoxLayout* formColumn(QWidget* content)
{
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(16, 12, 16, 12);
    column->setSpacing(4);
    return column;
}

QVBoxLayout* addSection(QBoxLayout* form, const QString& title)
{
    auto* heading = new QLabel(title);
    heading->setFont(SystemFonts::caption(QFont::DemiBold));
    QPalette colors = heading->palette();
    colors.setColor(QPalette::WindowText, SemanticColors::secondaryLabel(colors));
    heading->setPalette(colors);
    form->addWidget(heading);

    auto* panel = new QFrame;
    panel->setObjectName(QStringLiteral("formSection"));
    panel->setFrameShape(QFrame::StyledPanel);
    panel->setAutoFillBackground(true);
    QPalette fill = panel->palette();
    fill.setColor(QPalette::Window, SemanticColors::controlBackground(fill));
    panel->setPalette(fill);
    auto* layout = new QVBoxLayout(panel);
    layout->setContentsMargins(10, 8, 10, 8);
    layout->setSpacing(8);
    form->addWidget(panel);
    form->addSpacing(10);
    return layout;
}

QVBoxLayout* stack(QWidget* owner, int spacing)
{
    auto* layout = new QVBoxLayout(owner);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(spacing);
    return layout;
}

void clear(QBoxLayout* layout)
{
    while (QLayoutItem* item = layout->takeAt(0)) {
        // Later, because the click that asked for the rebuild may come from one of them; out of
        // the form at once, so nothing finds it meanwhile.
        if (QWidget* widget = item->widget()) {
            widget->setParent(nullptr);
            widget->deleteLater();
        }
        if (auto* nested = qobject_cast<QBoxLayout*>(item->layout()))
            clear(nested);
        delete item;
    }
}

} // namespace FormWidgets
