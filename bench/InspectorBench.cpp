// How long one keystroke in the interactive settings of the inspector takes with a panels file of
// about 2 MB: the attribution text is written through the store, which saves the whole file and
// the customised sheet definitions, and every section shows the change in place. Also how long the
// findings list takes to show an examination sheet of 1,000 findings for the first time.

#include "BenchWorkspace.h"

#include "inspector/FindingsSection.h"
#include "inspector/InspectorCoordinator.h"
#include "inspector/ReviewInsertSection.h"
#include "interactive/editors/MultilineTextEditor.h"
#include "model/text/UuidText.h"
#include "store/PanelsFile.h"

#include <QApplication>
#include <QFileInfo>
#include <QScrollArea>
#include <QTest>
#include <QTextEdit>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

InteractivePanelSpec examinationSheet(int findings)
{
    InteractivePanelSpec spec;
    for (int index = 0; index < findings; ++index) {
        if (index % 10 == 0)
            spec.items.append(PanelItem{PanelItem::SectionHeading{uuidText(QUuid::createUuid()),
                                                                  QStringLiteral("Section %1").arg(index / 10)}});
        InteractiveFinding finding;
        finding.id = uuidText(QUuid::createUuid());
        finding.testName = QStringLiteral("Finding %1 of the examination").arg(index);
        finding.findingDescription = QStringLiteral("Observed with the patient standing, eyes closed.");
        finding.implications = {{QStringLiteral("Vestibular"), InteractiveSideRule::sameSide, 1},
                                {QStringLiteral("Cerebellar"), InteractiveSideRule::oppositeSide, 1}};
        finding.input.answer = InteractiveFindingInput::YesNo{true};
        finding.clinicalRationale = QStringLiteral("A positive sign points to the side of the lesion.");
        spec.items.append(PanelItem{finding});
    }
    return spec;
}

// `section` in a scrolling column of the inspector's size, as the inspector shows it.
std::unique_ptr<QScrollArea> inInspectorColumn(QWidget* section)
{
    auto scroll = std::make_unique<QScrollArea>();
    scroll->setWidgetResizable(true);
    scroll->setWidget(section);
    scroll->resize(560, 800);
    scroll->show();
    return scroll;
}

// About 2 MB of panels on file, the first one an interactive panel of `findings` findings,
// selected, with its "Findings" and "Review & Insert" boxes on screen.
struct InspectorBench {
    explicit InspectorBench(int findings)
    {
        QList<PanelDefinition> panels = benchPanels(standardPanels(findings));
        PanelDefinition& sheet = panels.first();
        sheet.kind = PanelKind::interactive;
        sheet.buttons.clear();
        sheet.interactiveSpec = examinationSheet(findings);
        workspace.store.setPanels(panels);
        workspace.store.setSelectedPanelID(sheet.id);
        workspace.store.save();
        findingsSection = new FindingsSection(workspace.store, coordinator);
        findingsColumn = inInspectorColumn(findingsSection);
        reviewColumn = inInspectorColumn(new ReviewInsertSection(workspace.store, coordinator));
        QApplication::processEvents();
    }

    // Standard panels of 50 buttons bring the file to about 2 MB beside the sheet.
    static int standardPanels(int findings) { return findings >= 1000 ? 150 : 200; }

    BenchWorkspace workspace;
    InspectorCoordinator coordinator{&workspace.store};
    FindingsSection* findingsSection = nullptr;
    std::unique_ptr<QScrollArea> findingsColumn;
    std::unique_ptr<QScrollArea> reviewColumn;
};

void attributionKeystroke(benchmark::State& state)
{
    InspectorBench bench(int(state.range(0)));
    QTextEdit* editor = bench.findingsSection->attributionEditor()->editor();
    editor->setFocus();
    qint64 keys = 0;
    for (auto _ : state) {
        // Typing and erasing in turn keeps the text, and so the file, the same size.
        if (++keys % 2)
            QTest::keyClick(editor, Qt::Key_A);
        else
            QTest::keyClick(editor, Qt::Key_Backspace);
    }
    state.counters["bytes"] = double(QFileInfo(PanelsFile::location()).size());
}
BENCHMARK(attributionKeystroke)->Arg(40)->Arg(1000)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

void showThousandFindings(benchmark::State& state)
{
    BenchWorkspace workspace;
    InspectorCoordinator coordinator(&workspace.store);
    QList<PanelDefinition> panels = benchPanels(1);
    panels[0].kind = PanelKind::interactive;
    panels[0].interactiveSpec = examinationSheet(1000);
    workspace.store.setPanels(panels);
    workspace.store.setSelectedPanelID(panels[0].id);
    for (auto _ : state) {
        const auto column = inInspectorColumn(new FindingsSection(workspace.store, coordinator));
        QApplication::processEvents();
    }
}
BENCHMARK(showThousandFindings)->Unit(benchmark::kMillisecond)->Repetitions(3)->ReportAggregatesOnly(true);

} // namespace
