#include "platform/alert/MessageBoxAlertPresenter.h"

#include <QMessageBox>
#include <QPushButton>

QString MessageBoxAlertPresenter::present(const Alert::Request& request)
{
    QMessageBox box;
    box.setWindowTitle(QCoreApplication::applicationName());
    box.setText(request.message);
    box.setInformativeText(request.informativeText);
    switch (request.style) {
    case Alert::Style::informational:
        box.setIcon(QMessageBox::Information);
        break;
    case Alert::Style::warning:
        box.setIcon(QMessageBox::Warning);
        break;
    case Alert::Style::critical:
        box.setIcon(QMessageBox::Critical);
        break;
    }
    if (!request.icon.isNull())
        box.setIconPixmap(request.icon);
    QList<QPushButton*> buttons;
    for (const QString& title : request.buttons)
        buttons << box.addButton(title, buttons.isEmpty() ? QMessageBox::AcceptRole : QMessageBox::RejectRole);
    if (!buttons.isEmpty())
        box.setDefaultButton(buttons.first());
    box.exec();
    const qsizetype chosen = buttons.indexOf(qobject_cast<QPushButton*>(box.clickedButton()));
    return chosen >= 0 ? request.buttons.at(chosen) : QString();
}
