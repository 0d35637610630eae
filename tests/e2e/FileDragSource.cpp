// A window of one plain colour that, pressed and dragged, offers the file named on its command
// line as a file manager does: a text/uri-list drag. Prints "ready" once it is on screen, and
// "dropped" once a program has taken the drop.
//
//   vantrel_file_drag_source RRGGBB PATH

#include <QApplication>
#include <QDrag>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QTimer>
#include <QUrl>
#include <QWidget>

#include <iostream>

namespace {

class DragSource : public QWidget {
public:
    DragSource(const QColor& color, const QString& path) : m_color(color), m_path(path)
    {
        setWindowTitle(QStringLiteral("Drag Source"));
        resize(120, 80);
    }

protected:
    void paintEvent(QPaintEvent*) override { QPainter(this).fillRect(rect(), m_color); }

    void mousePressEvent(QMouseEvent* event) override { m_pressed = event->position().toPoint(); }

    void mouseMoveEvent(QMouseEvent* event) override
    {
        if (!(event->buttons() & Qt::LeftButton) ||
            (event->position().toPoint() - m_pressed).manhattanLength() < QApplication::startDragDistance())
            return;
        auto* mime = new QMimeData;
        mime->setUrls({QUrl::fromLocalFile(m_path)});
        // Kept after the drag: the receiving program asks for the file once it has been dropped.
        auto* drag = new QDrag(this);
        drag->setMimeData(mime);
        if (drag->exec(Qt::CopyAction) == Qt::CopyAction)
            std::cout << "dropped" << std::endl;
    }

private:
    QColor m_color;
    QString m_path;
    QPoint m_pressed;
};

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const QStringList arguments = app.arguments();
    if (arguments.size() != 3) {
        std::cerr << "usage: vantrel_file_drag_source RRGGBB PATH" << std::endl;
        return 2;
    }
    DragSource source(QColor(QLatin1Char('#') + arguments[1]), arguments[2]);
    source.move(860, 640);
    source.show();
    QTimer::singleShot(500, [] { std::cout << "ready" << std::endl; });
    return app.exec();
}
