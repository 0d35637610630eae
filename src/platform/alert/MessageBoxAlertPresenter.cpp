#include "platform/alert/MessageBoxAlertPresenter.h"

#include "model/text/VisibleText.h"

#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>

namespace {

QMessageBox::Icon iconFor(Alert::Style style)
{
    switch (style) {
    case Alert::Style::informational:
        return QMessageBox::Information;
    case Alert::Style::warning:
        return QMessageBox::Warning;
    case Alert::Style::critical:
        return QMessageBox::Critical;
    }
    return QMessageBox::NoIcon;
}

} // namespace

QWidget* MessageBoxAlertPresenter::frontWindow()
{
    if (QWidget* modal = QApplication::activeModalWidget())
        return modal;
    if (QWidget* active = QApplication::activeWindow())
        return active;
    // The floating panel never becomes the active window, yet it is what the user looks at.
    QWidget* main = Alert::mainWindow();
    return main && main->isVisible() && !main->isMinimized() ? main : nullptr;
}

QString MessageBoxAlertPresenter::present(const Alert::Request& request)
{
    QWidget* owner = frontWindow();
    // Centred on its owner and moved inside the screen's available area by Qt.
    QMessageBox box(owner);
    box.setWindowTitle(QCoreApplication::applicationName());
    // A window manager that does not lift transient windows into their owner's layer would
    // otherwise leave the alert under an owner that stays on top. One without an owner (a start
    // that ends before it has a window) stays on top too: another Vantrel's floating panel,
    // always on top, would hide it.
    if (!owner || owner->window()->windowFlags().testFlag(Qt::WindowStaysOnTopHint))
        box.setWindowFlag(Qt::WindowStaysOnTopHint);
    // A message or its details may quote a title, a file name or an error text of any length:
    // the box lays out what can show.
    box.setText(VisibleText::of(request.message));
    box.setInformativeText(VisibleText::of(request.informativeText));
    // Alerts carry file names, paths, error texts and an update feed's versions: never markup,
    // never a link the alert would open. The box offers no format for its details, so every
    // label of the box is told.
    for (QLabel* label : box.findChildren<QLabel*>())
        label->setTextFormat(Qt::PlainText);
    box.setIcon(iconFor(request.style));
    if (!request.icon.isNull())
        box.setIconPixmap(request.icon);
    const QString cancel = Alert::cancelAnswer(request);
    QList<QPushButton*> buttons;
    for (const QString& title : request.buttons) {
        QPushButton* button = box.addButton(title, buttons.isEmpty() ? QMessageBox::AcceptRole : QMessageBox::RejectRole);
        // Escape and the close button both answer with the escape button.
        if (title == cancel)
            box.setEscapeButton(button);
        buttons << button;
    }
    if (!buttons.isEmpty())
        box.setDefaultButton(buttons.first());
    box.exec();
    const qsizetype chosen = buttons.indexOf(qobject_cast<QPushButton*>(box.clickedButton()));
    return chosen >= 0 ? request.buttons.at(chosen) : cancel;
}
