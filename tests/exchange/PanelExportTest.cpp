/*
 * Checks export in two stages: making a copy of a panel with its pictures embedded, and writing
 * that copy to a file the user chooses. The first stage is tested by comparing panels before and
 * after, the second through recording presenters that supply the chosen path and keep the dialog
 * and alert requests. A test queues a path before exporting; without one the dialog counts as
 * cancelled, which several tests use to read just the proposed name.
 */
#include "ExchangeSandbox.h"

#include "exchange/PanelExport.h"
#include "exchange/widgets/PanelExporter.h"
#include "model/document/JsonNode.h"
#include "platform/alert/RecordingAlertPresenter.h"
#include "platform/filedialog/RecordingFileDialogPresenter.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

namespace {

// Real PNG bytes, since a file is embedded only if it reads as a picture; arbitrary bytes would be
// left out.
const QByteArray picture = pngOf(Qt::red);

class PanelExportTest : public ::testing::Test {
protected:
    PanelExportTest()
    {
        FileDialog::use(dialogs);
        Alert::use(alerts);
    }

    ExchangeSandbox sandbox;
    RecordingFileDialogPresenter dialogs;
    RecordingAlertPresenter alerts;
    PanelExporter exporter{sandbox.toasts};
    // Written while the fixture is built, so it must follow the sandbox in the declarations.
    QString pictureFile = sandbox.writeFile(QStringLiteral("Pictures/x.png"), picture);
};

// The answer is numeric and the responses are keyed by grade as text, such as "0"; the id is fixed
// so that results can be compared whole.
InteractiveFinding gradedFinding(const QMap<QString, GradedResponseInfo>& responses)
{
    InteractiveFinding finding;
    finding.id = QStringLiteral("f1");
    finding.input.answer = InteractiveFindingInput::Numeric{};
    finding.gradedResponses = responses;
    return finding;
}

TEST_F(PanelExportTest, EmbedsReadablePicturesAndLeavesTheRestAsTheyAre)
{
    // Path and data change together or not at all: a readable picture gives its bare file name and
    // Base64 text, and otherwise both stay as they were. An absent value (nullopt) is kept
    // distinct from an empty one.
    struct Case {
        const char* name;
        std::optional<QString> path;
        std::optional<QString> data;
        std::optional<QString> expectedPath;
        std::optional<QString> expectedData;
    };
    const QString missing = sandbox.home.filePath(QStringLiteral("Pictures/missing.png"));
    const QString folder = sandbox.home.filePath(QStringLiteral("Pictures"));
    // What an imported panel's path may name: any file of the user's.
    const QString notes = sandbox.writeFile(QStringLiteral("Documents/notes.png"), "Private notes\n");
    // Half the file still starts as a PNG does, so judging by the first bytes alone would accept
    // it.
    const QString cutShort = sandbox.writeFile(QStringLiteral("Pictures/cut.png"), picture.first(picture.size() / 2));
    const QString embedded = QString::fromLatin1(picture.toBase64());
    // The last two rows name x.png without a full path. Neither is looked up on disk, although
    // such a picture exists in the sandbox, so a package's own data is not replaced by a file that
    // happens to share its name.
    const QList<Case> cases = {
        {"readable file", pictureFile, std::nullopt, QStringLiteral("x.png"), embedded},
        {"earlier data replaced", pictureFile, QStringLiteral("AAAA"), QStringLiteral("x.png"), embedded},
        {"missing file", missing, std::nullopt, missing, std::nullopt},
        {"missing file keeps data", missing, QStringLiteral("AAAA"), missing, QStringLiteral("AAAA")},
        {"a text file", notes, std::nullopt, notes, std::nullopt},
        {"a text file keeps data", notes, QStringLiteral("AAAA"), notes, QStringLiteral("AAAA")},
        {"a picture cut short", cutShort, std::nullopt, cutShort, std::nullopt},
        {"a folder", folder, std::nullopt, folder, std::nullopt},
        {"empty path", QString(), std::nullopt, QString(), std::nullopt},
        {"no path", std::nullopt, QStringLiteral("AAAA"), std::nullopt, QStringLiteral("AAAA")},
        {"bare name from a package", QStringLiteral("x.png"), QStringLiteral("AAAA"), QStringLiteral("x.png"),
         QStringLiteral("AAAA")},
        {"relative path", QStringLiteral("Pictures/x.png"), std::nullopt, QStringLiteral("Pictures/x.png"), std::nullopt},
    };
    for (const Case& c : cases) {
        const PanelDefinition panel = panelWithButtonImage(QStringLiteral("P"), c.path, c.data);
        const PanelDefinition exported = PanelExport::panelForExport(panel);
        EXPECT_EQ(exported.buttons[0].imagePath(), c.expectedPath) << c.name;
        EXPECT_EQ(exported.buttons[0].imageData(), c.expectedData) << c.name;
        // The copy keeps its ids, so it can still be matched with the panel it came from.
        EXPECT_EQ(exported.buttons[0].id, panel.buttons[0].id) << c.name;
        EXPECT_EQ(exported.id, panel.id) << c.name;
    }
}

TEST_F(PanelExportTest, EmbedsTheInteractivePicturesWhateverTheKind)
{
    const QString missing = sandbox.home.filePath(QStringLiteral("gone.png"));
    PanelDefinition panel = samplePanel(QStringLiteral("Shoulder"), 0);
    // The kind says standard while an interactive spec is present: embedding has to follow the
    // spec's presence, not the kind.
    panel.kind = PanelKind::standard;
    InteractivePanelSpec spec;
    spec.referenceImagePath = pictureFile;
    spec.items << PanelItem{PanelItem::Image{QStringLiteral("i1"), pictureFile, std::nullopt}};
    spec.items << PanelItem{PanelItem::SectionHeading{QStringLiteral("h1"), QStringLiteral("Tests")}};
    // Three responses cover a picture with a caption, a missing file with a caption, and a picture
    // without one. One missing file must not stop the others from being embedded.
    spec.items << PanelItem{gradedFinding({{QStringLiteral("0"), {pictureFile, QStringLiteral("none"), std::nullopt}},
                                           {QStringLiteral("1"), {missing, QStringLiteral("some"), std::nullopt}},
                                           {QStringLiteral("2"), {pictureFile, std::nullopt, std::nullopt}}})};
    panel.interactiveSpec = spec;

    const PanelDefinition exported = PanelExport::panelForExport(panel);
    const InteractivePanelSpec& out = *exported.interactiveSpec;
    const QString embedded = QString::fromLatin1(picture.toBase64());
    EXPECT_EQ(out.referenceImagePath, "x.png");
    EXPECT_EQ(out.referenceImageData, embedded);
    EXPECT_EQ(std::get<PanelItem::Image>(out.items[0].row), (PanelItem::Image{"i1", "x.png", embedded}));
    // The heading holds no picture and has to come through unchanged and in its place, or the rows
    // would shift.
    EXPECT_EQ(out.items[1], spec.items[1]);
    const auto& responses = *std::get<InteractiveFinding>(out.items[2].row).gradedResponses;
    EXPECT_EQ(responses["0"], (GradedResponseInfo{"x.png", QStringLiteral("none"), embedded}));
    // The missing file keeps its full path and gets no data, as for a button.
    EXPECT_EQ(responses["1"], (GradedResponseInfo{missing, QStringLiteral("some"), std::nullopt}));
    EXPECT_EQ(responses["2"], (GradedResponseInfo{"x.png", std::nullopt, embedded}));
}

TEST_F(PanelExportTest, FileIsPrettyPrintedWithSortedKeysAndPlainSlashes)
{
    // Slashes in the id, path and data show whether the writer escapes them; JSON allows both "/"
    // and "\/".
    PanelDefinition panel = panelWithButtonImage(QStringLiteral("A/B"), QStringLiteral("/tmp/a/b.png"),
                                                 QStringLiteral("ab/+cd=="));
    panel.accentHex = QStringLiteral("#3B82F6");
    panel.buttons[0].output = QStringLiteral("Text");
    PanelButton odd(QUuid::createUuid(), QStringLiteral("picture-"), 0, 0, 10, 10);
    // Quotes and a line break inside a value have to be escaped in the text and come back intact
    // in the comparison at the end.
    odd.setImageData(QStringLiteral("not \"Base64\"\n/"));
    panel.buttons << odd;
    panel.kind = PanelKind::interactive;
    // A spec with nothing set: its unset reference image members must be left out of the text, not
    // written as null.
    panel.interactiveSpec = InteractivePanelSpec();
    const QByteArray text = PanelExport::fileText(panel).value();

    EXPECT_FALSE(text.contains("\\/"));
    EXPECT_TRUE(text.contains("\"/tmp/a/b.png\""));
    EXPECT_TRUE(text.contains("\"ab/+cd==\""));
    // Pins the indent at four spaces, with each array element beginning on a new line.
    EXPECT_TRUE(text.contains("\n    \"buttons\": [\n"));
    // Finds the first place of each key in the text, or -1 when it is missing, so rising positions
    // mean sorted keys.
    const auto positions = [&](const QList<QByteArray>& keys) {
        QList<qsizetype> found;
        for (const QByteArray& key : keys)
            found << text.indexOf("\"" + key + "\":");
        return found;
    };
    // The first "id" in the text belongs to a button, not to the panel. It still lies after
    // "buttons" and before "interactiveSpec", so the order holds.
    const QList<qsizetype> top
        = positions({"accentHex", "buttons", "id", "interactiveSpec", "isHiddenFromNavigation", "kind", "title"});
    const QList<qsizetype> button = positions({"height", "id", "imageData", "imagePath", "label", "output", "width", "x", "y"});
    // The -1 check is needed as well, because a missing first key would still leave the list
    // sorted.
    EXPECT_TRUE(std::is_sorted(top.begin(), top.end()) && !top.contains(-1)) << text.constData();
    EXPECT_TRUE(std::is_sorted(button.begin(), button.end()) && !button.contains(-1)) << text.constData();
    EXPECT_FALSE(text.contains("referenceImagePath"));
    EXPECT_FALSE(text.contains("referenceImageData"));
    // Reads the text back with Qt's own parser, so the format is checked apart from the program's
    // JSON code.
    EXPECT_EQ(PanelDefinition::fromJson(QJsonDocument::fromJson(text).object()).value(), panel);
}

TEST_F(PanelExportTest, OffersTheKindsFileNameAndTypeAndWritesTheFile)
{
    PanelDefinition knee = panelWithButtonImage(QStringLiteral("K"), pictureFile);
    PanelDefinition questionnaire = samplePanel(QStringLiteral("Pain: a/b"), 0);
    questionnaire.kind = PanelKind::questionnaire;
    sandbox.store.setPanels({knee});
    const QString target = sandbox.home.filePath(QStringLiteral("Knee.vtp"));
    // The target already holds 100000 bytes. The comparison below fails if export overwrites just
    // the start and leaves the old tail.
    sandbox.writeFile(QStringLiteral("Knee.vtp"), QByteArray(100000, 'x'));
    dialogs.chooseNext(target);

    const PanelDefinition exported = PanelExport::panelForExport(knee);
    EXPECT_EQ(exporter.exportPanel(exported), target);
    // No path is queued for this second export, so it is cancelled after its dialog request is
    // recorded; the toast checked below is still the first one's.
    exporter.exportPanel(questionnaire);

    ASSERT_EQ(dialogs.requests().size(), 2);
    const FileDialog::Request request = dialogs.requests()[0];
    EXPECT_EQ(request.mode, FileDialog::Mode::save);
    EXPECT_EQ(request.title, "Export Panel");
    EXPECT_EQ(request.proposedName, "Knee.vtp");
    EXPECT_EQ(request.nameFilters, QStringList{"com.vantrel.panel (*.vtp)"});
    EXPECT_TRUE(request.allowsCreatingFolders);
    // The slash is replaced because it would name a folder, while the colon stays. A questionnaire
    // takes the interactive extension.
    EXPECT_EQ(dialogs.requests()[1].proposedName, "Pain: a-b.ivtp");
    EXPECT_EQ(dialogs.requests()[1].nameFilters, QStringList{"com.vantrel.interactivepanel (*.ivtp)"});

    EXPECT_EQ(ExchangeSandbox::readFile(target), PanelExport::fileText(exported).value());
    EXPECT_EQ(sandbox.toasts.currentToast()->message, "Panel exported");
    EXPECT_EQ(sandbox.toasts.currentToast()->style, Toast::Style::success);
    EXPECT_TRUE(alerts.requests().isEmpty());
    EXPECT_EQ(sandbox.store.panels(), QList<PanelDefinition>{knee});
    // Embedding was done on a copy: the stored panel must not gain the picture data.
    EXPECT_EQ(sandbox.store.panels()[0].buttons[0].imageData(), std::nullopt);
}

// The dialog offers a file in the folder it shows, whatever the title: a "/" would name a
// folder that is not there, a control character a name the dialog cannot show, a leading "."
// a hidden file.
TEST_F(PanelExportTest, TheProposedNameIsAFileInTheFolderTheDialogShows)
{
    // Slashes and control characters become "-", and leading dots are dropped. "../../etc/x" turns
    // into "..-..-etc-x" and then "-..-etc-x"; the later dots stay. A title with nothing left
    // falls back to "Panel".
    const struct {
        const char* title;
        const char* proposed;
    } cases[] = {
        {"Knee/Hip", "Knee-Hip.vtp"},     {"../../etc/x", "-..-etc-x.vtp"}, {".hidden", "hidden.vtp"},
        {"..", "Panel.vtp"},              {"", "Panel.vtp"},                {"Line\nbreak\t", "Line-break-.vtp"},
        {"Knee: left", "Knee: left.vtp"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title);
        exporter.exportPanel(samplePanel(QString::fromUtf8(c.title)));
        const FileDialog::Request request = dialogs.requests().last();
        EXPECT_EQ(request.proposedName, c.proposed);
        const QDir shown(request.directory);
        EXPECT_TRUE(shown.exists());
        // Joins name and folder as a dialog would. A separator left in the name would put the file
        // in another folder, and the two paths would differ.
        EXPECT_EQ(QFileInfo(shown.filePath(request.proposedName)).absolutePath(), shown.absolutePath());
    }
}

// A name holds at most 255 bytes: a long title proposes the start that fits before the
// extension, and leading full stops do not take its room.
TEST_F(PanelExportTest, ALongTitleProposesTheStartThatFitsAFolder)
{
    // This character takes three bytes in UTF-8, so a limit counted in characters would let the
    // name grow too long.
    PanelDefinition interactive = samplePanel(QString("診").repeated(1024 * 1024));
    interactive.kind = PanelKind::interactive;
    // With ".vtp" 251 bytes remain: fifty times "Knee-" is 250, plus "K". The 300 dots go before
    // the cut, so 251 of the x's fit. With ".ivtp" 250 remain: 83 characters take 249 bytes, and
    // an 84th would need 252, so it is dropped whole.
    const struct {
        PanelDefinition panel;
        QString proposed;
    } cases[] = {
        {samplePanel(QString("Knee/").repeated(1024 * 1024)), QString("Knee-").repeated(50) + "K.vtp"},
        {samplePanel(QString(300, u'.') + QString(300, u'x')), QString(251, u'x') + ".vtp"},
        {interactive, QString("診").repeated(83) + ".ivtp"},
    };
    for (const auto& c : cases) {
        exporter.exportPanel(c.panel);
        EXPECT_EQ(dialogs.requests().last().proposedName, c.proposed);
    }
}

// A path an imported panel carries may name any file of the user's: only a picture travels.
TEST_F(PanelExportTest, AnExportCarriesNoFileButPictures)
{
    const QByteArray notes("Private notes of the user");
    const QString notesFile = sandbox.writeFile(QStringLiteral("Documents/notes.txt"), notes);
    PanelDefinition panel = panelWithButtonImage(QStringLiteral("P"), notesFile);
    // A second button with a real picture shows that the first one's text file is passed over
    // without stopping the export.
    PanelButton shown(QUuid::createUuid(), QStringLiteral("Shown"), 0, 0, 60, 30);
    shown.setImagePath(pictureFile);
    panel.buttons << shown;
    const QString target = sandbox.home.filePath(QStringLiteral("Exported.vtp"));
    dialogs.chooseNext(target);
    ASSERT_TRUE(exporter.exportPanel(PanelExport::panelForExport(panel)));

    const QByteArray written = ExchangeSandbox::readFile(target);
    EXPECT_FALSE(written.contains(notes));
    // Embedded data is Base64, so a search for the plain text alone would miss notes that had been
    // carried along.
    EXPECT_FALSE(written.contains(notes.toBase64()));
    // The path itself still travels as text; it is the file's content that stays behind.
    EXPECT_TRUE(written.contains(notesFile.toUtf8()));
    EXPECT_TRUE(written.contains(picture.toBase64()));
}

// Restore offers only files ending in a panel extension: a name typed without the kind's
// extension is written with it.
TEST_F(PanelExportTest, ANameTypedWithoutTheKindsExtensionIsWrittenWithIt)
{
    // The extension depends on the kind: .vtp for standard, .ivtp for the other two here. One that
    // is already there counts whatever its case, so "Elbow.IVTP" is not given a second.
    const struct {
        const char* typed;
        PanelKind kind;
        const char* written;
    } cases[] = {
        {"Knee", PanelKind::standard, "Knee.vtp"},
        {"Pain", PanelKind::questionnaire, "Pain.ivtp"},
        {"Shoulder", PanelKind::interactive, "Shoulder.ivtp"},
        {"Hip.vtp", PanelKind::standard, "Hip.vtp"},
        {"Elbow.IVTP", PanelKind::interactive, "Elbow.IVTP"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        PanelDefinition panel = samplePanel(QStringLiteral("Proposed"), 0);
        panel.kind = c.kind;
        dialogs.chooseNext(sandbox.home.filePath(QString::fromUtf8(c.typed)));
        const QString expected = sandbox.home.filePath(QString::fromUtf8(c.written));
        // The returned path is the one written, not the one typed, so a caller can use it to find
        // the file.
        EXPECT_EQ(exporter.exportPanel(panel), expected);
        EXPECT_EQ(ExchangeSandbox::readFile(expected), PanelExport::fileText(panel).value());
        // A file under the typed name may exist only when that is also the final name: typing
        // "Knee" must leave no "Knee" beside "Knee.vtp".
        EXPECT_EQ(QFileInfo::exists(sandbox.home.filePath(QString::fromUtf8(c.typed))), c.typed == QString::fromUtf8(c.written));
    }
}

TEST_F(PanelExportTest, CancellingWritesAndShowsNothing)
{
    EXPECT_EQ(exporter.exportPanel(samplePanel(QStringLiteral("Knee"))), std::nullopt);
    // The dialog was shown once, so the empty result comes from cancelling it and not from export
    // stopping earlier.
    EXPECT_EQ(dialogs.requests().size(), 1);
    EXPECT_FALSE(sandbox.toasts.currentToast());
    EXPECT_TRUE(alerts.requests().isEmpty());
}

TEST_F(PanelExportTest, AnUnwritableLocationShowsExportFailed)
{
    dialogs.chooseNext(sandbox.home.filePath(QStringLiteral("no/such/folder/Knee.vtp")));
    // A failed write returns nullopt just as cancelling does; the alert is what tells the two
    // apart. The missing folders are not created for the user.
    EXPECT_EQ(exporter.exportPanel(samplePanel(QStringLiteral("Knee"))), std::nullopt);
    ASSERT_EQ(alerts.requests().size(), 1);
    const Alert::Request alert = alerts.requests()[0];
    EXPECT_EQ(alert.message, "Export Failed");
    EXPECT_EQ(alert.style, Alert::Style::critical);
    EXPECT_EQ(alert.buttons, QStringList{"OK"});
    EXPECT_FALSE(alert.informativeText.isEmpty());
    // The success toast must wait for the write to succeed, or it would appear along with the
    // alert.
    EXPECT_FALSE(sandbox.toasts.currentToast());
}

} // namespace
