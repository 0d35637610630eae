// Plays an application the user writes in that is no terminal: a plain text field. It keeps what
// the field holds in one file and writes each key it receives with Ctrl held as a line of another
// ("Ctrl+Z"). Prints its window id once the window is on screen. With --paste-late it gets to
// each Ctrl+V only that many milliseconds later, as a busy application does.
//
//   vantrel_text_window TEXT_PATH KEYS_PATH [--paste-late MS]

#include <QApplication>
#include <QFile>
#include <QKeyEvent>
#include <QKeySequence>
#include <QPlainTextEdit>
#include <QSaveFile>
#include <QTextDocument>
#include <QTimer>

#include <iostream>

namespace {

class ControlKeyLog : public QObject {
public:
    explicit ControlKeyLog(const QString& path) : m_file(path) { m_file.open(QIODevice::WriteOnly); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::KeyPress) {
            const auto* key = static_cast<QKeyEvent*>(event);
            const bool modifierKey = key->key() == Qt::Key_Control || key->key() == Qt::Key_Shift
                                     || key->key() == Qt::Key_Alt || key->key() == Qt::Key_Meta;
            if ((key->modifiers() & Qt::ControlModifier) && !modifierKey) {
                m_file.write(QKeySequence(key->keyCombination()).toString().toUtf8() + '\n');
                m_file.flush();
            }
        }
        return QObject::eventFilter(watched, event);
    }

private:
    QFile m_file;
};

class LatePaste : public QObject {
public:
    LatePaste(QPlainTextEdit& field, int delayMs) : m_field(field), m_delayMs(delayMs) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->matches(QKeySequence::Paste)) {
            QTimer::singleShot(m_delayMs, &m_field, [this] { m_field.paste(); });
            return true;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    QPlainTextEdit& m_field;
    const int m_delayMs;
};

// Whole, so that a reader never sees half of it.
void keep(const QString& text, const QString& path)
{
    QSaveFile file(path);
    if (file.open(QIODevice::WriteOnly)) {
        file.write(text.toUtf8());
        file.commit();
    }
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Notes"));
    const QStringList arguments = app.arguments();
    const bool pastesLate = arguments.size() == 5 && arguments.at(3) == QLatin1String("--paste-late");
    if (arguments.size() != 3 && !pastesLate)
        return 2;
    const QString textPath = arguments.at(1);
    QPlainTextEdit field;
    field.setWindowTitle(QStringLiteral("Notes"));
    field.resize(320, 200);
    // Filters installed later see the keys first: the log sees a Ctrl+V the late paste holds back.
    LatePaste latePaste(field, pastesLate ? arguments.at(4).toInt() : 0);
    if (pastesLate)
        field.installEventFilter(&latePaste);
    ControlKeyLog keys(arguments.at(2));
    field.installEventFilter(&keys);
    // The raw text, so that a no-break space stays one; only the paragraphs' separators become line feeds.
    QObject::connect(&field, &QPlainTextEdit::textChanged, [&] {
        keep(field.document()->toRawText().replace(QChar::ParagraphSeparator, QLatin1Char('\n')), textPath);
    });
    keep(QString(), textPath);
    field.show();
    QTimer::singleShot(0, [&] { std::cout << field.winId() << std::endl; });
    return app.exec();
}
