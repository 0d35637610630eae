// How long the panel exchange takes: importing an array file of 200 busy panels (to set against
// decoding the panels file of the same panels, which it may take at most twice as long as), and
// exporting a panel with ten 1 MB pictures (at most 100 ms).

#include "BenchWorkspace.h"

#include "exchange/PanelExport.h"
#include "exchange/PanelImporter.h"
#include "exchange/widgets/PanelExporter.h"
#include "model/document/PanelListCodec.h"
#include "platform/filedialog/RecordingFileDialogPresenter.h"
#include "store/PanelsFile.h"

#include <QFile>
#include <QImage>
#include <QRandomGenerator>

#include <benchmark/benchmark.h>

namespace {

constexpr int panelCount = 200;

QString writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        qFatal("cannot write %s", qPrintable(path));
    return path;
}

// The yardstick: reading the panels file of the same panels.
void decodePanelsFile(benchmark::State& state)
{
    const QByteArray bytes = *PanelsFile::encode(benchPanels(panelCount));
    for (auto _ : state)
        benchmark::DoNotOptimize(PanelListCodec::decode(bytes));
    state.counters["bytes"] = double(bytes.size());
}
BENCHMARK(decodePanelsFile)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

// The whole import of the array file into an empty store: reading, decoding, appending and the
// save of the panels file.
void importArrayFile(benchmark::State& state)
{
    QTemporaryDir folder;
    const QString file = writeFile(folder.filePath(QStringLiteral("all.vtp")),
                                   PanelListCodec::encode(benchPanels(panelCount)).value());
    for (auto _ : state) {
        state.PauseTiming();
        auto workspace = std::make_unique<BenchWorkspace>();
        PanelImporter importer(workspace->store, workspace->toasts);
        state.ResumeTiming();
        if (!importer.importPanel(file).ok())
            state.SkipWithError("import failed");
        state.PauseTiming();
        workspace.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(importArrayFile)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

// The export command after the dialog: embedding ten 1 MB pictures, the sorted pretty text and
// the write.
void exportPanelWithTenPictures(benchmark::State& state)
{
    QTemporaryDir folder;
    PanelDefinition panel = benchPanels(1).first();
    // Noise, which a PNG cannot make smaller: about 1 MB a picture.
    QImage noise(600, 600, QImage::Format_RGB32);
    for (int index = 0; index < 10; ++index) {
        for (int line = 0; line < noise.height(); ++line)
            QRandomGenerator::global()->fillRange(reinterpret_cast<quint32*>(noise.scanLine(line)), noise.width());
        const QString path = folder.filePath(QStringLiteral("picture%1.png").arg(index));
        noise.save(path);
        panel.buttons[index].setImagePath(path);
    }
    BenchWorkspace workspace;
    PanelExporter exporter(workspace.toasts);
    RecordingFileDialogPresenter dialogs;
    FileDialog::use(dialogs);
    const QString target = folder.filePath(QStringLiteral("Exported.vtp"));
    for (auto _ : state) {
        dialogs.chooseNext(target);
        if (!exporter.exportPanel(PanelExport::panelForExport(panel)))
            state.SkipWithError("export failed");
    }
    state.counters["bytes"] = double(QFileInfo(target).size());
}
BENCHMARK(exportPanelWithTenPictures)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

} // namespace
