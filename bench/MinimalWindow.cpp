// The yardstick of the start-up benchmark: a Qt program that shows one empty window the size
// of the main panel, titled "Minimal", and nothing else.

#include <QApplication>
#include <QWidget>

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("Minimal"));
    window.resize(360, 700);
    window.show();
    return application.exec();
}
