// Reading and writing a large panels file against Qt's JSON parser and writer alone.
// 200 standard panels of 50 buttons each, about 2 MB of compact JSON: turning the bytes
// into panels may take at most 2.5 times what QJsonDocument::fromJson takes for the same
// bytes, and turning panels into bytes at most 2.5 times QJsonDocument::toJson. The
// program prints the medians and both ratios at the end.
// Then a panels file whose panel title, button label and output and finding text hold 50 MB
// each, read as the program reads it and, for comparison, with every panel parsed by Qt's parser.

#include "model/document/PanelListCodec.h"
#include "model/text/UuidText.h"

#include <QJsonDocument>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace {

constexpr double ratioLimit = 2.5;

const char* const colors[] = {"#3B82F6", "#10B981", "#F59E0B", "#EF4444", "#8B5CF6", "#EC4899"};
const char* const outputs[] = {
    "Patient seen on {{date:yyyy-MM-dd}} at {{time}}.{{enter}}",
    "No acute distress. Alert and oriented x3.{{enter}}",
    "{{clipboard}}",
    "Reviewed medication list; no changes today.{{tab}}",
    "Follow up in {{cursor}} weeks or sooner if symptoms worsen.",
};

PanelButton benchButton(int panel, int index)
{
    // Deterministic ids, so every run reads the same bytes.
    const QUuid id(uint(panel * 1000 + index), ushort(index), ushort(panel), 0x8A, 0x1B, 0x2C, 0x3D, 0x4E, 0x5F,
                   uchar(panel), uchar(index));
    PanelButton button(id, QStringLiteral("Button %1 of panel %2").arg(index).arg(panel), (index % 5) * 90.0 + 10,
                       (index / 5) * 40.0 + 10, 80, 30);
    if (index % 3 != 0)
        button.output = QString::fromUtf8(outputs[index % 5]);
    button.colorHex = QString::fromLatin1(colors[index % 6]);
    if (index % 4 == 0)
        button.setTextColorHex(QStringLiteral("#FFFFFF"));
    if (index % 2 == 0)
        button.setFontSize(13);
    if (index % 5 == 0)
        button.setCornerRadius(6.5);
    if (index % 10 == 0)
        button.setImagePath(QStringLiteral("/home/clinic/.local/share/Vantrel/PanelImages/Imported/%1.png").arg(index));
    button.updateCachedColors();
    return button;
}

const QList<PanelDefinition>& benchPanels()
{
    static const QList<PanelDefinition> panels = [] {
        QList<PanelDefinition> made;
        for (int panel = 0; panel < 200; ++panel) {
            PanelDefinition definition;
            definition.id = uuidText(QUuid(uint(panel), 1, 2, 3, 4, 5, 6, 7, 8, 9, 10));
            definition.title = QStringLiteral("Clinic panel %1").arg(panel);
            definition.accentHex = QString::fromLatin1(colors[panel % 6]);
            for (int index = 0; index < 50; ++index)
                definition.buttons.append(benchButton(panel, index));
            made.append(definition);
        }
        return made;
    }();
    return panels;
}

const QByteArray& benchBytes()
{
    static const QByteArray bytes = PanelListCodec::encode(benchPanels()).value();
    return bytes;
}

QString longText(const QString& word)
{
    constexpr qsizetype bytes = 50 * 1024 * 1024;
    return (word + QLatin1Char(' ')).repeated(bytes / (word.size() + 1));
}

const QByteArray& longTextBytes()
{
    static const QByteArray bytes = [] {
        PanelDefinition panel;
        panel.id = uuidText(QUuid(1u, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11));
        panel.title = longText(QStringLiteral("title"));
        PanelButton button(QUuid(2u, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11), longText(QStringLiteral("label")), 10, 10, 80, 30);
        button.output = longText(QStringLiteral("output"));
        panel.buttons.append(button);
        PanelDefinition interactive;
        interactive.id = uuidText(QUuid(3u, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11));
        interactive.title = QStringLiteral("Examination");
        interactive.kind = PanelKind::interactive;
        InteractiveFinding finding;
        finding.id = QStringLiteral("F1");
        finding.testName = QStringLiteral("Lachman");
        finding.findingDescription = longText(QStringLiteral("finding"));
        interactive.interactiveSpec = InteractivePanelSpec();
        interactive.interactiveSpec->items = {PanelItem{finding}};
        return PanelListCodec::encode({panel, interactive}).value();
    }();
    return bytes;
}

void decodeLongTexts(benchmark::State& state)
{
    for (auto _ : state) {
        JsonResult<QList<PanelDefinition>> panels = PanelListCodec::decode(longTextBytes());
        if (!panels.ok())
            state.SkipWithError("the panels did not read");
        benchmark::DoNotOptimize(panels);
    }
    state.SetBytesProcessed(state.iterations() * longTextBytes().size());
}

void decodeLongTextsByQt(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(PanelListCodec::decodeWhole(longTextBytes()));
    state.SetBytesProcessed(state.iterations() * longTextBytes().size());
}

void parseOnly(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(QJsonDocument::fromJson(benchBytes()));
    state.SetBytesProcessed(state.iterations() * benchBytes().size());
}

void decodePanels(benchmark::State& state)
{
    for (auto _ : state) {
        JsonResult<QList<PanelDefinition>> panels = PanelListCodec::decode(benchBytes());
        if (!panels.ok())
            state.SkipWithError("the panels did not read");
        benchmark::DoNotOptimize(panels);
    }
    state.SetBytesProcessed(state.iterations() * benchBytes().size());
}

// The whole text parsed at once on one thread, as a yardstick for the element-wise reading.
void decodeWholePanels(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(PanelListCodec::decodeWhole(benchBytes()));
    state.SetBytesProcessed(state.iterations() * benchBytes().size());
}

void writeOnly(benchmark::State& state)
{
    const QJsonDocument document = QJsonDocument::fromJson(benchBytes());
    for (auto _ : state)
        benchmark::DoNotOptimize(document.toJson(QJsonDocument::Compact));
    state.SetBytesProcessed(state.iterations() * benchBytes().size());
}

void encodePanels(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(PanelListCodec::encode(benchPanels()));
    state.SetBytesProcessed(state.iterations() * benchBytes().size());
}

// Keeps the median of each benchmark while the console shows everything.
class MedianReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& run : runs) {
            if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median")
                medians[run.run_name.function_name] = run.GetAdjustedRealTime();
        }
        ConsoleReporter::ReportRuns(runs);
    }

    std::map<std::string, double> medians;
};

bool reportRatio(const MedianReporter& reporter, const std::string& ours, const std::string& qt)
{
    const auto mine = reporter.medians.find(ours);
    const auto theirs = reporter.medians.find(qt);
    if (mine == reporter.medians.end() || theirs == reporter.medians.end())
        return true;
    const double ratio = mine->second / theirs->second;
    std::printf("%-13s median %8.2f ms, %-10s median %8.2f ms, ratio %.2f (limit %.1f) %s\n", ours.c_str(),
                mine->second, qt.c_str(), theirs->second, ratio, ratioLimit, ratio <= ratioLimit ? "met" : "MISSED");
    return ratio <= ratioLimit;
}

} // namespace

BENCHMARK(parseOnly)->Unit(benchmark::kMillisecond)->Repetitions(15)->ReportAggregatesOnly(true);
BENCHMARK(decodePanels)->Unit(benchmark::kMillisecond)->Repetitions(15)->ReportAggregatesOnly(true);
BENCHMARK(decodeWholePanels)->Unit(benchmark::kMillisecond)->Repetitions(15)->ReportAggregatesOnly(true);
BENCHMARK(writeOnly)->Unit(benchmark::kMillisecond)->Repetitions(15)->ReportAggregatesOnly(true);
BENCHMARK(encodePanels)->Unit(benchmark::kMillisecond)->Repetitions(15)->ReportAggregatesOnly(true);
BENCHMARK(decodeLongTexts)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(decodeLongTextsByQt)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(5)->ReportAggregatesOnly(true);

int main(int argc, char** argv)
{
    // Interleaved repetitions share out any other load on the machine evenly, which keeps
    // the ratios steady; a flag given on the command line still wins.
    std::string interleave = "--benchmark_enable_random_interleaving=true";
    std::vector<char*> arguments(argv, argv + argc);
    arguments.insert(arguments.begin() + 1, interleave.data());
    int count = int(arguments.size());
    benchmark::Initialize(&count, arguments.data());
    std::printf("panels file: %lld bytes, %lld panels\n", static_cast<long long>(benchBytes().size()),
                static_cast<long long>(benchPanels().size()));
    MedianReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const bool decodeMet = reportRatio(reporter, "decodePanels", "parseOnly");
    const bool encodeMet = reportRatio(reporter, "encodePanels", "writeOnly");
    if (const auto ours = reporter.medians.find("decodeLongTexts"), qt = reporter.medians.find("decodeLongTextsByQt");
        ours != reporter.medians.end() && qt != reporter.medians.end()) {
        std::printf("50 MB texts: read %8.2f ms, with Qt's parser %8.2f ms\n", ours->second, qt->second);
    }
    benchmark::Shutdown();
    return decodeMet && encodeMet ? 0 : 1;
}
