/*
 * Forwards the default insertion and beep to the insertion engine and Qt.
 */
#include "canvas/CanvasServices.h"

#include "insertion/VariablesSystem.h"

#include <QApplication>

void CanvasServices::insertWithEngine(const QString& text)
{
    VariablesSystem::processAndInject(text, std::nullopt, false);
}

void CanvasServices::systemBeep()
{
    QApplication::beep();
}
