#pragma once

#include "platform/threads/AwaitWithoutInput.h"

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
    return awaitWithoutInput(QtConcurrent::run(std::move(work)));
}

} // namespace BackgroundWork
