#pragma once

#include <QEventLoop>
#include <QFutureWatcher>
#include <QtConcurrent/QtConcurrentRun>

#include <type_traits>

// Work on files the user hands over — reading, decoding, writing their pictures — runs on a
// thread of its own, however large the files. Meanwhile the main thread waits in an event loop
// of its own: timers, painting and termination requests go on, input waits, so that no command
// starts in the middle of the work. A termination request while it waits ends the program
// without the work's result; nothing of it has reached the store.
namespace BackgroundWork {

template <typename Work>
std::invoke_result_t<Work> run(Work work)
{
    using Result = std::invoke_result_t<Work>;
    const QFuture<Result> future = QtConcurrent::run(std::move(work));
    QFutureWatcher<Result> watcher;
    QEventLoop loop;
    QObject::connect(&watcher, &QFutureWatcherBase::finished, &loop, &QEventLoop::quit);
    watcher.setFuture(future);
    if (!future.isFinished())
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    // At the end of the program no event loop runs any more; the result then waits here.
    return future.result();
}

} // namespace BackgroundWork
