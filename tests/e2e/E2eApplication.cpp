// Plays the application in the end-to-end tests: it takes one command per line on standard input
// and answers each with one line on standard output, "ok" followed by what the command reports.
//
//   show             shows a small window; answers with its X window id
//   track            starts remembering the last active other application
//   speed LABEL      sets the injection speed ("Instant", "Fast", "Typewriter", "Auto")
//   insert BASE64    inserts the UTF-8 text as a panel button does; answers when the insertion is
//                    over, with the current toast's text in base64 (empty when none)
//   put-text PID BASE64
//                    puts the UTF-8 text on the clipboard for the application of process PID to paste
//   own-read         reads the clipboard's text itself; answers with it in base64
//   text-read        answers "yes" once that application has read the text, else "no"
//
// With --grab-keyboard it only shows a window, holds the keyboard grab and says "grabbed".

#include "insertion/InjectionQueue.h"
#include "insertion/TextInjector.h"
#include "insertion/VariablesSystem.h"
#include "model/settings/SettingsManager.h"
#include "model/toasts/ToastManager.h"
#include "platform/pasteboard/Pasteboard.h"

#include <QApplication>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <iostream>
#include <string>
#include <thread>

namespace {

void answer(const QString& text)
{
    std::cout << text.toStdString() << std::endl;
}

void answerWhenInsertionIsOver()
{
    // The insertion waits at most 0.25 s before its job reaches the queue; the queue then runs
    // jobs in order, so a job submitted after that runs once the insertion is done.
    QTimer::singleShot(400, qApp, [] {
        TextInjector::injectionQueue().submit([] {
            QMetaObject::invokeMethod(
                qApp,
                [] {
                    const auto toast = ToastManager::shared().currentToast();
                    answer(QStringLiteral("ok ") + QString::fromLatin1(toast ? toast->message.toUtf8().toBase64() : ""));
                },
                Qt::QueuedConnection);
        });
    });
}

void handle(const QString& line, QWidget& window)
{
    const QString command = line.section(QLatin1Char(' '), 0, 0);
    const QString argument = line.section(QLatin1Char(' '), 1);
    if (command == QLatin1String("show")) {
        window.resize(240, 120);
        window.setWindowTitle(QStringLiteral("vantrel-e2e"));
        window.show();
        answer(QStringLiteral("ok ") + QString::number(window.winId()));
    } else if (command == QLatin1String("track")) {
        TextInjector::startTrackingFrontmostApplication();
        answer(QStringLiteral("ok"));
    } else if (command == QLatin1String("speed")) {
        SettingsManager::shared().setInjectionSpeed(injectionSpeedFromLabel(argument).value());
        answer(QStringLiteral("ok"));
    } else if (command == QLatin1String("insert")) {
        VariablesSystem::processAndInject(QString::fromUtf8(QByteArray::fromBase64(argument.toLatin1())),
                                          std::nullopt, false);
        answerWhenInsertionIsOver();
    } else if (command == QLatin1String("put-text")) {
        Pasteboard::system().setText(QString::fromUtf8(QByteArray::fromBase64(argument.section(' ', 1).toLatin1())),
                                     argument.section(' ', 0, 0).toLongLong());
        answer(QStringLiteral("ok"));
    } else if (command == QLatin1String("own-read")) {
        answer(QStringLiteral("ok ") + QString::fromLatin1(Pasteboard::system().text().value_or(QString()).toUtf8().toBase64()));
    } else if (command == QLatin1String("text-read")) {
        answer(Pasteboard::system().textWasRead() ? QStringLiteral("ok yes") : QStringLiteral("ok no"));
    } else {
        answer(QStringLiteral("error unknown command"));
    }
}

int holdKeyboardGrab(QApplication& app)
{
    QWindow window;
    window.resize(60, 60);
    window.show();
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, &window, [&] {
        if (window.isExposed() && window.setKeyboardGrabEnabled(true)) {
            poll.stop();
            answer(QStringLiteral("grabbed"));
        }
    });
    poll.start(50);
    return app.exec();
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("VantrelE2E"));
    if (app.arguments().contains(QStringLiteral("--grab-keyboard")))
        return holdKeyboardGrab(app);

    QWidget window;
    // Standard input is read on a thread of its own; each line is handled on the main thread.
    std::thread reader([&window] {
        std::string line;
        while (std::getline(std::cin, line)) {
            const QString text = QString::fromStdString(line).trimmed();
            QMetaObject::invokeMethod(qApp, [text, &window] { handle(text, window); }, Qt::QueuedConnection);
        }
        QMetaObject::invokeMethod(qApp, &QCoreApplication::quit, Qt::QueuedConnection);
    });
    reader.detach();
    return app.exec();
}
