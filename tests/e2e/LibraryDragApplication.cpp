// Plays the panel in edit mode beside a "Panel Builder" window, for the drag between the two
// under a real X server: the store, canvas and window are the program's own, with the panels
// file and Templates folder of the session's home. Says "ready" once both windows are up.

#include "canvas/CanvasGeometry.h"
#include "canvas/CanvasServices.h"
#include "canvas/EditablePanelCanvas.h"
#include "library/widgets/LibraryWindows.h"
#include "platform/permissions/InputPermissions.h"
#include "platform/workspace/Workspace.h"
#include "store/PanelsStore.h"

#include <QApplication>

#include <iostream>
#include <memory>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const StoreServices services = StoreServices::program();
    PanelsStore store(services);
    std::unique_ptr<EditablePanelCanvas> canvas;
    store.initialLoad([&](const PanelsStore::LoadOutcome&) {
        store.selectFirstPanelIfNone();
        store.setEditing(true);
        store.beginEditSession();
        canvas = std::make_unique<EditablePanelCanvas>(
            CanvasServices{store, services.settings, services.clock, InputPermissions::system(), Workspace::system()});
        canvas->setWindowTitle(QStringLiteral("Canvas"));
        canvas->setFixedSize(CanvasGeometry::fixedCanvasSize().toSize());
        canvas->move(0, 0);
        canvas->show();
        QWidget* builder = LibraryWindows::openPanelBuilder(store, Workspace::system());
        builder->move(420, 0);
        std::cout << "ready" << std::endl;
    });
    return app.exec();
}
