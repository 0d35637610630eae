#include "app/AppStyle.h"
#include "app/FontWarmUp.h"
#include "app/VantrelApp.h"
#include "platform/memory/HeapTuning.h"

#include <QApplication>

#include <cstdio>

int main(int argc, char** argv)
{
    HeapTuning::keepFreedMemoryForReuse();
    // The panel and the typing both work through the X server, also inside a Wayland session.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        if (const QString problem = VantrelApp::displayProblem(); !problem.isEmpty()) {
            std::fprintf(stderr, "%s\n", qPrintable(problem));
            return 1;
        }
        qputenv("QT_QPA_PLATFORM", "xcb");
    }
    QApplication::setApplicationName(QStringLiteral("Vantrel"));
    QApplication::setDesktopFileName(QStringLiteral("vantrel"));
    QApplication application(argc, argv);
    QApplication::setStyle(new AppStyle);
    const FontWarmUp fonts;
    return VantrelApp(application).run();
}
