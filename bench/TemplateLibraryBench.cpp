// How long the template library takes with a Templates folder of 2,000 panels of 20 buttons:
// reading and sorting every template, and opening the "Panel Builder" on them to a painted
// window; and the name of a template file for a title of several megabytes. Runs on the
// offscreen platform unless another is asked for.

#include "library/TemplateFilter.h"
#include "library/TemplatesFolder.h"
#include "library/widgets/PanelBuilderView.h"
#include "platform/workspace/RecordingWorkspace.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

// A Templates folder in a throw-away home, filled once for every benchmark of the run.
struct TemplateFolderFixture {
    TemplateFolderFixture()
    {
        qputenv("XDG_DATA_HOME", home.path().toUtf8());
        for (int panelIndex = 0; panelIndex < 2000; ++panelIndex) {
            PanelDefinition panel;
            panel.id = QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper();
            panel.title = QStringLiteral("Category %1").arg(panelIndex);
            for (int buttonIndex = 0; buttonIndex < 20; ++buttonIndex) {
                PanelButton button(QUuid::createUuid(), QStringLiteral("Finding %1-%2").arg(buttonIndex).arg(panelIndex),
                                   buttonIndex * 10.0, 0, 60, 30);
                button.output = QStringLiteral("Finding %1 of category %2 was examined.").arg(buttonIndex).arg(panelIndex);
                button.colorHex = QStringLiteral("#10B981");
                panel.buttons.append(button);
            }
            TemplatesFolder::saveTemplate(panel);
        }
    }

    QTemporaryDir home;
};

TemplateFolderFixture& folder()
{
    static TemplateFolderFixture fixture;
    return fixture;
}

void loadAndSort(benchmark::State& state)
{
    folder();
    TemplateFilter filter;
    filter.selectedCategory = TemplateFilter::allCategories;
    for (auto _ : state) {
        const QMap<QString, QList<ButtonTemplate>> templates = TemplatesFolder::templatesByCategory();
        benchmark::DoNotOptimize(filter.apply(templates));
    }
}
BENCHMARK(loadAndSort)->Unit(benchmark::kMillisecond)->Repetitions(3)->ReportAggregatesOnly(true);

void openPanelBuilder(benchmark::State& state)
{
    folder();
    RecordingWorkspace workspace;
    for (auto _ : state) {
        PanelBuilderView view([](const ButtonTemplate&) {}, workspace);
        view.resize(800, 600);
        view.show();
        while (view.isLoadingTemplates())
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        benchmark::DoNotOptimize(view.grab());
    }
}
BENCHMARK(openPanelBuilder)->Unit(benchmark::kMillisecond)->Repetitions(3)->ReportAggregatesOnly(true);

// A title of `range(0)` MB, as a panel file may bring: its name is made while the window waits.
void templateFileNameOfLongTitle(benchmark::State& state)
{
    const QString title = QStringLiteral("Knee: ").repeated(int(state.range(0) * 1024 * 1024 / 6));
    for (auto _ : state)
        benchmark::DoNotOptimize(TemplatesFolder::templateFileName(title));
}
BENCHMARK(templateFileNameOfLongTitle)->Arg(5)->Arg(50)->Unit(benchmark::kMillisecond)->Repetitions(3)->ReportAggregatesOnly(true);

} // namespace
