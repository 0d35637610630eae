// The yardstick of the start-up benchmark: a Qt program that shows one window the size of the
// main panel, titled "Minimal", holding one label, and nothing else.

#include <QApplication>
#include <QLabel>
#include <QVBoxLayout>
#include <QWidget>

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("Minimal"));
    auto* layout = new QVBoxLayout(&window);
    layout->addWidget(new QLabel(QStringLiteral("Minimal"), &window));
    window.resize(360, 700);
    window.show();
    return application.exec();
}
