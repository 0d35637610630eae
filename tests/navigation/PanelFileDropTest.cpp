/*
 * Checks what the navigation bar does with files dropped on it: which URLs it takes, which panels
 * land in the store, which one ends up selected and which toasts tell of it. Some tests call the
 * import directly, others send Qt drag events to the bar or to its pill row. A drop is answered
 * first and imported from the event queue, so events have to be processed before its result can be
 * read. Toasts follow the sandbox's clock, which the tests advance by hand. Table tests reopen the
 * bar where an import would change the next case's start.
 */
#include "NavigationFixture.h"

#include "app/navigation/DraggablePanelPill.h"

#include <QApplication>
#include <QDir>
#include <QDropEvent>
#include <QMimeData>

#include <sys/stat.h>

#include <chrono>

using namespace std::chrono_literals;

namespace {

class PanelFileDropTest : public NavigationFixture {
protected:
    void SetUp() override { open("AB"); }

    // The toasts shown now, and half a second later.
    QStringList reportOf(const QList<QUrl>& urls)
    {
        // A toast left by an earlier import would otherwise be read as part of this report.
        sandbox.toasts.dismiss();
        bar->reportImportResults(bar->importFiles(urls));
        sandbox.clock.advance(0ns);
        const QString first = toast();
        sandbox.clock.advance(PanelNavigationBar::failureReportDelay);
        const QString second = toast();
        // A toast that still stands after the delay is listed once, so a one-element list in the
        // tables means that nothing replaced or removed it in that time.
        return first == second ? QStringList{first} : QStringList{first, second};
    }

    QUrl written(const QString& name, const QByteArray& bytes) const
    {
        // The name may hold a folder of its own, as "Broken.vtppkg/readme.txt" does; the URL then
        // points at the file inside it.
        return QUrl::fromLocalFile(sandbox.writeFile(QStringLiteral("drops/") + name, bytes));
    }

    QStringList titles() const
    {
        // Kept as a list because order() runs the titles together, which would blur the borders
        // between longer ones such as "Head" and "Chest".
        QStringList all;
        for (const PanelDefinition& panel : sandbox.store.panels())
            all << panel.title;
        return all;
    }

    // Lets a drag of these URLs over the bar and gives whether it took it, and whether it then
    // showed its highlight.
    std::pair<bool, bool> dragOver(const QList<QUrl>& urls)
    {
        QMimeData mime;
        mime.setUrls(urls);
        // The point lies near the bar's corner and the event goes to the bar itself, not to the
        // row that handles drags over pills.
        QDragEnterEvent enter(QPoint(2, 2), Qt::CopyAction, &mime, Qt::LeftButton, {});
        QApplication::sendEvent(bar.get(), &enter);
        QApplication::processEvents();
        // No leave event follows, so after an accepted drag the bar stays highlighted until the
        // caller sends one.
        return {enter.isAccepted(), bar->isDropTargeted()};
    }
};

} // namespace

TEST_F(PanelFileDropTest, ADropTakesOnlyPanelFilesByTheirExtensionInAnyLetterCase)
{
    const QUrl image = QUrl::fromLocalFile("/tmp/knee.png");
    // The URLs are judged one by one: a picture beside a panel file is dropped from the result
    // without spoiling the rest, and what is kept stays in order and in its own spelling. The
    // right extension is not enough for a web address, and "/avtp" fails because it has no dot
    // before the letters.
    const struct {
        const char* name;
        QList<QUrl> urls;
        QList<QUrl> accepted;
    } cases[] = {
        {"upper case", {QUrl::fromLocalFile("/tmp/Notes.VTP")}, {QUrl::fromLocalFile("/tmp/Notes.VTP")}},
        {"all four kinds",
         {QUrl::fromLocalFile("/a.vtp"), QUrl::fromLocalFile("/b.ivtp"), QUrl::fromLocalFile("/c.vtppkg"),
          QUrl::fromLocalFile("/d.IvtpPkg")},
         {QUrl::fromLocalFile("/a.vtp"), QUrl::fromLocalFile("/b.ivtp"), QUrl::fromLocalFile("/c.vtppkg"),
          QUrl::fromLocalFile("/d.IvtpPkg")}},
        {"json and text", {QUrl::fromLocalFile("/a.json"), QUrl::fromLocalFile("/b.txt")}, {}},
        {"a panel among pictures", {image, QUrl::fromLocalFile("/a.vtp"), image}, {QUrl::fromLocalFile("/a.vtp")}},
        {"a web address", {QUrl("https://example.org/a.vtp")}, {}},
        {"a name that only ends in vtp", {QUrl::fromLocalFile("/avtp")}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(PanelNavigationBar::acceptedFiles(c.urls), c.accepted);
    }
}

TEST_F(PanelFileDropTest, OnlyADragWithAPanelFileHighlightsTheBarAndLeavingEndsIt)
{
    // The refused drag has to come first, while the bar is still unlit; the accepted one after it
    // leaves the highlight on for the leave event to clear.
    EXPECT_EQ(dragOver({QUrl::fromLocalFile("/tmp/knee.png")}), std::make_pair(false, false));
    EXPECT_EQ(dragOver({QUrl::fromLocalFile("/tmp/knee.png"), fixture("Notes.vtp")}), std::make_pair(true, true));
    QDragLeaveEvent leave;
    QApplication::sendEvent(bar.get(), &leave);
    QApplication::processEvents();
    EXPECT_FALSE(bar->isDropTargeted());
}

// Files often come with their paths as text too; even in edit mode they are the bar's.
TEST_F(PanelFileDropTest, APanelFileDraggedOverAPillGoesToTheBarAndDroppedThereIsImported)
{
    // Edit mode is when pills accept drops of other pills, so it is here that the row could take
    // the file's text for a drag of its own.
    sandbox.store.setEditing(true);
    QMimeData mime;
    mime.setUrls({fixture("Notes.vtp")});
    mime.setText(fixture("Notes.vtp").toString());
    DraggablePanelPill* target = pills().first();
    // Pill geometry is in the row's coordinates, so the same point serves for events sent to the
    // row.
    const QPoint onTarget = target->geometry().center();
    QDragEnterEvent enter(onTarget, Qt::CopyAction, &mime, Qt::LeftButton, {});
    QApplication::sendEvent(row(), &enter);
    // Qt asks again with each move whether the drag is welcome, so accepting the enter event alone
    // would not be enough to allow the drop.
    QDragMoveEvent move(onTarget + QPoint(1, 0), Qt::CopyAction, &mime, Qt::LeftButton, {});
    QApplication::sendEvent(row(), &move);
    QApplication::processEvents();
    EXPECT_FALSE(target->isDropTarget());
    EXPECT_TRUE(move.isAccepted());
    EXPECT_TRUE(bar->isDropTargeted());

    QDropEvent drop(onTarget + QPoint(1, 0), Qt::CopyAction, &mime, Qt::LeftButton, {});
    QApplication::sendEvent(row(), &drop);
    QApplication::processEvents();
    EXPECT_FALSE(bar->isDropTargeted());
    // The pill under the pointer has no say in the place: the new panel goes to the end, not next
    // to A.
    EXPECT_EQ(titles(), QStringList({"A", "B", "Notes"}));
}

TEST_F(PanelFileDropTest, ADroppedFileImportsAfterTheDropIsAnsweredAndIsSelected)
{
    QMimeData mime;
    mime.setUrls({QUrl::fromLocalFile("/tmp/knee.png"), fixture("Notes.vtp")});
    QDragEnterEvent enter(QPoint(2, 2), Qt::CopyAction, &mime, Qt::LeftButton, {});
    QApplication::sendEvent(bar.get(), &enter);
    QDropEvent drop(QPointF(2, 2), Qt::CopyAction, &mime, Qt::LeftButton, {});
    QApplication::sendEvent(bar.get(), &drop);
    EXPECT_TRUE(drop.isAccepted());
    // The store is still untouched here, which shows that the import does not run inside the drop
    // handler, where it would keep the program the file is dragged from waiting.
    EXPECT_EQ(titles(), QStringList({"A", "B"}));
    QApplication::processEvents();
    EXPECT_EQ(titles(), QStringList({"A", "B", "Notes"}));
    EXPECT_EQ(sandbox.store.selectedPanelID(), idOf("Notes"));
    EXPECT_EQ(toast(), "Imported 1 panel");
    // Two panels from the start and the imported one: the import has reached the saved panels too,
    // not just the store in memory.
    EXPECT_EQ(sandbox.storedPanels().size(), 3);
}

TEST_F(PanelFileDropTest, TheSummaryCountsFilesAndTheFailuresFollowHalfASecondLater)
{
    const QUrl missing = QUrl::fromLocalFile(QDir(sandbox.home.filePath("drops")).filePath("Gone.vtp"));
    // The reason is taken from a trial import, so the expected toast does not depend on the
    // wording of the JSON error. Should no result or no error come back, "none" stands in and the
    // case fails instead of crashing.
    const QString notJsonError = bar->importFiles({fixture("NotJson.vtp")}).value(0).error.value_or("none");
    // The summary counts files that succeeded, not panels, so Exam.vtp adds three and is announced
    // as one. A single failure is named with its reason after the summary; several are merely
    // counted. With no success to announce, the failure toast is there from the first reading on.
    const struct {
        const char* name;
        QList<QUrl> urls;
        QStringList toasts;
        QStringList titles;
    } cases[] = {
        {"one file", {fixture("Notes.vtp")}, {"Imported 1 panel"}, {"A", "B", "Notes"}},
        {"an array of three counts as one file", {fixture("Exam.vtp")}, {"Imported 1 panel"},
         {"A", "B", "Head", "Chest", "Abdomen"}},
        {"two files", {fixture("Notes.vtp"), fixture("Exam.vtp")}, {"Imported 2 panels"},
         {"A", "B", "Notes", "Head", "Chest", "Abdomen"}},
        {"one good and one that is not JSON", {fixture("Notes.vtp"), fixture("NotJson.vtp")},
         {"Imported 1 panel", "Failed to import NotJson.vtp: " + notJsonError}, {"A", "B", "Notes"}},
        {"three failures and nothing good", {fixture("NotJson.vtp"), fixture("Empty.vtp"), missing},
         {"3 file(s) failed to import"}, {"A", "B"}},
        {"a package tells of itself", {fixture("Kit.vtppkg")}, {"Imported 'Kit' with images"}, {"A", "B", "Kit"}},
        {"a package and a file: the summary replaces the package's toast", {fixture("Kit.vtppkg"), fixture("Notes.vtp")},
         {"Imported 1 panel"}, {"A", "B", "Kit", "Notes"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        open("AB");
        EXPECT_EQ(reportOf(c.urls), c.toasts);
        EXPECT_EQ(titles(), c.titles);
    }
}

// Even when a later panel carries the first one's title.
TEST_F(PanelFileDropTest, AnArrayFileSelectsItsFirstPanel)
{
    const QUrl exams = written("Exams.vtp", R"([{"id": "1", "title": "Exam", "buttons": []},
                                              {"id": "2", "title": "Plan", "buttons": []},
                                              {"id": "3", "title": "Exam", "buttons": []}])");
    // The first and third panel share the title "Exam", so a selection made by title could land on
    // "3"; the expected one is told by id.
    reportOf({exams});
    EXPECT_EQ(sandbox.store.selectedPanelID(), "1");
}

// The export of all panels dropped on the bar gives what the import command gives: the file's
// ids made unique, snake-case keys read, hidden panels kept hidden.
TEST_F(PanelFileDropTest, AnArrayFileGivesThePanelsTheImportCommandGives)
{
    const QUrl allPanels = fixture("AllPanels.vtp");
    EXPECT_EQ(reportOf({allPanels}), QStringList{"Imported 1 panel"});
    // Skips A and B, leaving just what the file brought in.
    const QList<PanelDefinition> dropped = sandbox.store.panels().mid(2);
    // Has to be read before the bar is opened again, which starts the store afresh for the second
    // import.
    const std::optional<QString> selectedAfterDrop = sandbox.store.selectedPanelID();
    open("AB");
    ASSERT_TRUE(sandbox.importer.importPanel(allPanels.toLocalFile()).ok());
    // Whole panels are compared, ids included, so both ways must also settle clashing ids alike.
    EXPECT_EQ(dropped, sandbox.store.panels().mid(2));
    EXPECT_EQ(selectedAfterDrop, sandbox.store.selectedPanelID());

    ASSERT_EQ(dropped.size(), 2);
    EXPECT_EQ(dropped[0].id, "knee");
    // "knee" is taken by the panel before it, so this one gets the number 2 added.
    EXPECT_EQ(dropped[1].id, "knee-2");
    EXPECT_EQ(dropped[0].accentHex, "#E11D48");
    EXPECT_TRUE(dropped[0].isHiddenFromNavigation);
    EXPECT_EQ(dropped[0].buttons[0].id, QUuid("5D0C7F3E-8A41-4E0B-9B6D-2F1A3C4B5D6E"));
    EXPECT_EQ(dropped[1].title, "Hip");
    EXPECT_EQ(selectedAfterDrop, "knee");
}

// Text that begins with "[" is an array however it reads: an empty one adds nothing and
// still counts as imported.
TEST_F(PanelFileDropTest, AnEmptyArrayFileAddsNothingAndCountsAsImported)
{
    // The space and the line break before the bracket must be skipped when the text is judged to
    // be an array or a single panel.
    EXPECT_EQ(reportOf({written("None.vtp", " \n[]")}), QStringList{"Imported 1 panel"});
    EXPECT_EQ(titles(), QStringList({"A", "B"}));
}

TEST_F(PanelFileDropTest, ASinglePanelTakesTheFileNameNumberedPastTakenTitles)
{
    // The lowest free number wins, counting from 2: with "Notes" and "Notes (3)" taken the file
    // becomes "Notes (2)". Titles are compared with their letter case, so "notes" and "NOTES"
    // leave "Notes" free.
    const struct {
        const char* name;
        QStringList existing;
        QString title;
    } cases[] = {
        {"free", {"A"}, "Notes"},
        {"taken", {"Notes"}, "Notes (2)"},
        {"taken twice", {"Notes", "Notes (2)"}, "Notes (3)"},
        {"other letter case is another title", {"notes", "NOTES"}, "Notes"},
        {"a gap is filled", {"Notes", "Notes (3)"}, "Notes (2)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QList<PanelDefinition> panels;
        for (const QString& title : c.existing)
            panels << samplePanel(title);
        openWith(panels);
        // Asked before the import, which takes the title itself; the panel added afterwards must
        // carry the very title given here.
        EXPECT_EQ(bar->uniqueImportTitle(fixture("Notes.vtp")), c.title);
        EXPECT_EQ(reportOf({fixture("Notes.vtp")}), QStringList{"Imported 1 panel"});
        EXPECT_EQ(sandbox.store.panels().last().title, c.title);
    }
}

TEST_F(PanelFileDropTest, TwentyClashingTitlesAndFiftyFilesAtOnceAllImport)
{
    QList<PanelDefinition> panels{samplePanel("Notes")};
    for (int number = 2; number <= 20; ++number)
        panels << samplePanel(QStringLiteral("Notes (%1)").arg(number));
    openWith(panels);
    QList<QUrl> urls;
    for (int copy = 0; copy < 50; ++copy)
        urls << fixture("Notes.vtp");
    // Files of one call have to see the titles taken by those before them, or all fifty would
    // become "Notes (21)". With 20 panels there, the first import sits at index 20 and the last is
    // number 20 + 50 = 70.
    EXPECT_EQ(reportOf(urls), QStringList{"Imported 50 panels"});
    EXPECT_EQ(sandbox.store.panels().size(), 70);
    EXPECT_EQ(sandbox.store.panels().at(20).title, "Notes (21)");
    EXPECT_EQ(sandbox.store.panels().last().title, "Notes (70)");
}

TEST_F(PanelFileDropTest, FilesThatCannotBeReadAsPanelsFailOneByOneAndChangeNothing)
{
    const QString folder = sandbox.home.filePath("drops/Folder.vtp");
    QDir().mkpath(folder);
    const QString pipe = sandbox.home.filePath("drops/Pipe.vtp");
    // Opening a pipe that nobody writes to blocks the reader, so the import has to recognise it
    // before opening it, or this test would hang.
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    const QString huge = sandbox.home.filePath("drops/Huge.vtp");
    {
        QFile file(huge);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // Resizing gives the file its length without writing 200 MB of content; the block closes
        // it before the import looks at it.
        ASSERT_TRUE(file.resize(200LL * 1024 * 1024));
    }
    // Writes the panels file first, so that there are bytes to compare after each failed import.
    sandbox.store.save();
    const QByteArray before = sandbox.readPanelsFile();
    // The reason is a piece of text looked for in the error, not the whole message. In the last
    // case RemoveFilename cuts off "readme.txt", so the URL names the package folder and ends in a
    // slash.
    const struct {
        const char* name;
        QUrl url;
        const char* reason;
    } cases[] = {
        {"not JSON", fixture("NotJson.vtp"), ""},
        {"empty", fixture("Empty.vtp"), ""},
        {"a folder without the package extension", QUrl::fromLocalFile(folder), "folder"},
        {"a pipe", QUrl::fromLocalFile(pipe), "pipe"},
        {"200 MB", QUrl::fromLocalFile(huge), "too large"},
        {"an array of no panels", written("Numbers.vtp", "[1, 2]"), "doesn't look like"},
        {"a package without its panel", written("Broken.vtppkg/readme.txt", "x").adjusted(QUrl::RemoveFilename), ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QList<PanelNavigationBar::ImportResult> results = bar->importFiles({c.url});
        ASSERT_EQ(results.size(), 1);
        EXPECT_FALSE(results[0].succeeded());
        EXPECT_TRUE(results[0].error->contains(QLatin1String(c.reason))) << results[0].error->toStdString();
        // The bar is not reopened between cases, so a panel let in by one failed import would show
        // up in those after it as well.
        EXPECT_EQ(titles(), QStringList({"A", "B"}));
        EXPECT_EQ(sandbox.readPanelsFile(), before);
    }
}
