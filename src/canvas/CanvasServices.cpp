#include "canvas/CanvasServices.h"

#include "insertion/VariablesSystem.h"
#include "model/settings/SettingsManager.h"
#include "platform/clock/Clock.h"
#include "platform/permissions/InputPermissions.h"
#include "platform/workspace/Workspace.h"

#include <QApplication>

CanvasServices CanvasServices::program(PanelsStore& store)
{
    return CanvasServices{
        store,
        SettingsManager::shared(),
        Clock::system(),
        InputPermissions::system(),
        Workspace::system(),
        // No explicit strategy (the speed setting decides) and the target is brought back.
        [](const QString& text) { VariablesSystem::processAndInject(text, std::nullopt, false); },
        [] { QApplication::beep(); },
    };
}
