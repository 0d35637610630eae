#pragma once

#include <QEventLoop>
#include <QFuture>
#include <QFutureWatcher>

// The result of work running on another thread, waited for on the main thread without freezing
// the window: timers and painting go on until the work is done, while input waits, so that no
// command starts in the middle of it.
template <typename Result>
Result awaitWithoutInput(const QFuture<Result>& future)
{
    QFutureWatcher<Result> watcher;
    QEventLoop loop;
    QObject::connect(&watcher, &QFutureWatcherBase::finished, &loop, &QEventLoop::quit);
    watcher.setFuture(future);
    if (!future.isFinished())
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    // At the end of the program no event loop runs any more; the result then waits here.
    return future.result();
}
