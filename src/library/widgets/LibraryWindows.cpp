#include "library/widgets/LibraryWindows.h"

#include "insertion/VariablesSystem.h"
#include "library/widgets/PanelBuilderView.h"
#include "library/widgets/VariablesHelpView.h"
#include "platform/alert/Alert.h"
#include "platform/windows/DesktopWindowHints.h"
#include "store/PanelsStore.h"

#include <QBoxLayout>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace LibraryWindows {

namespace {

QWidget* openWindow(QWidget* content, const QString& title, QSize size, QWidget* owner)
{
    // Titled, closable and resizable, not minimisable.
    auto* window = new QWidget(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                                            | Qt::WindowCloseButtonHint | Qt::WindowMaximizeButtonHint);
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->setWindowTitle(title);
    auto* layout = new QVBoxLayout(window);
    layout->setContentsMargins(0, 0, 0, 0);
    // The window keeps its size even where the content would like to be wider.
    layout->setSizeConstraint(QLayout::SetNoConstraint);
    layout->addWidget(content);
    window->resize(size);
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        QRect frame(QPoint(), size);
        frame.moveCenter(screen->availableGeometry().center());
        window->move(frame.topLeft());
    }
    if (owner)
        DesktopWindowHints::keepAbove(*window, *owner);
    window->show();
    window->raise();
    window->activateWindow();
    return window;
}

// Neither window turns edit mode on; the user does, then inserts again.
bool isEditingOrSaySo(const PanelsStore& store)
{
    if (store.isEditing())
        return true;
    Alert::run({QStringLiteral("Enable Edit Mode"), QStringLiteral("Please enable Edit mode to add buttons to your panel."),
                Alert::Style::informational, {QStringLiteral("OK")}, {}});
    return false;
}

} // namespace

QWidget* openPanelBuilder(PanelsStore& store, Workspace& workspace, QWidget* owner)
{
    auto* view = new PanelBuilderView([&store](const ButtonTemplate& chosen) { addTemplateButton(store, chosen); },
                                      workspace);
    return openWindow(view, QStringLiteral("Panel Builder"), QSize(800, 600), owner);
}

QWidget* openVariablesHelp(PanelsStore& store, QWidget* owner)
{
    auto* view = new VariablesHelpView([&store](const QString& variable) { addVariableButton(store, variable); });
    return openWindow(view, QStringLiteral("Available Variables"), QSize(700, 600), owner);
}

void addTemplateButton(PanelsStore& store, const ButtonTemplate& buttonTemplate)
{
    if (isEditingOrSaySo(store))
        store.addButton(buttonTemplate);
}

void addVariableButton(PanelsStore& store, const QString& variable)
{
    if (isEditingOrSaySo(store))
        store.addButton(VariablesSystem::process(variable), variable);
}

} // namespace LibraryWindows
