// The main of the store's benchmarks: the store needs a Qt application for its files and events.

#include "platform/memory/HeapTuning.h"

#include <QCoreApplication>

#include <benchmark/benchmark.h>

int main(int argc, char** argv)
{
    // Measured as the program runs.
    HeapTuning::keepFreedMemoryForReuse();
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
