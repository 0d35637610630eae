#include "app/updates/UpdateCheckProgressWindow.h"

#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QLabel>
#include <QProgressBar>
#include <QVBoxLayout>

namespace {

// Wide enough to read as a window of its own rather than a stray control.
constexpr int minimumBarWidth = 260;

} // namespace

UpdateCheckProgressWindow::UpdateCheckProgressWindow(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("updateCheckProgress"));
    setWindowTitle(QCoreApplication::applicationName());
    setWindowFlag(Qt::WindowStaysOnTopHint);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("Checking for updates...")));
    auto* busy = new QProgressBar;
    // Without an end: how long the server takes is unknown.
    busy->setRange(0, 0);
    busy->setTextVisible(false);
    busy->setMinimumWidth(minimumBarWidth);
    layout->addWidget(busy);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Cancel);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);
}
