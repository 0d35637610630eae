/*
 * Checks how a ButtonEditorForm reads a button and writes it back, without opening a window.
 * fromButton() sorts the button's output into a kind and the field for that kind, canSave() tells
 * whether the chosen kind has what it needs, and result() builds label, output and picture from
 * the form and the button being edited. The fields of all kinds exist side by side, and outputType
 * decides which one counts.
 */
#include "canvas/ButtonEditorForm.h"
#include "model/document/PanelButton.h"

#include "QtPrinting.h"

#include <gtest/gtest.h>

namespace {

// An absent output and an empty one are different inputs, hence the optionals. The id is new on
// each call, so tests compare single fields rather than whole buttons.
PanelButton buttonWith(std::optional<QString> output, std::optional<QString> imagePath = std::nullopt)
{
    PanelButton button(QUuid::createUuid(), QStringLiteral("Label"), 0, 0, 60, 30);
    button.output = std::move(output);
    button.setImagePath(std::move(imagePath));
    return button;
}

// What a button's output must turn into. Just the field of the expected kind may be filled; the
// others must stay empty.
struct OpeningCase {
    const char* name;
    std::optional<QString> output;
    SimpleOutputType type;
    QString text;
    QString imagePath;
    QString filePath;
    QString link;
};

} // namespace

TEST(ButtonEditorFormTest, OpensTheKindTheWholeOutputNames)
{
    const OpeningCase cases[] = {
        {"no output", std::nullopt, SimpleOutputType::text, "", "", "", ""},
        {"plain text kept untrimmed", QString("  BP {{date}}\n"), SimpleOutputType::text, "  BP {{date}}\n", "", "", ""},
        {"image with blanks around", QString("  {{image:/p/a b.png}}\n"), SimpleOutputType::image, "", "/p/a b.png", "",
         ""},
        {"file", QString("{{file:/docs/r.pdf}}"), SimpleOutputType::file, "", "", "/docs/r.pdf", ""},
        {"link", QString("{{url:https://x.org/a}}"), SimpleOutputType::link, "", "", "", "https://x.org/a"},
        {"link followed by words", QString("{{url:https://x.org}} more"), SimpleOutputType::text,
         "{{url:https://x.org}} more", "", "", ""},
        {"file naming an image command", QString("{{file:{{image:/a.png}}}}"), SimpleOutputType::file, "", "", "{{image:/a.png}}",
         ""},
        {"command over two lines", QString("{{image:/a\n.png}}"), SimpleOutputType::text, "{{image:/a\n.png}}", "", "", ""},
        {"carriage return inside", QString("{{url:a\rb}}"), SimpleOutputType::text, "{{url:a\rb}}", "", "", ""},
        {"empty argument", QString("{{image:}}"), SimpleOutputType::text, "{{image:}}", "", "", ""},
    };
    for (const OpeningCase& c : cases) {
        const ButtonEditorForm form = ButtonEditorForm::fromButton(buttonWith(c.output));
        EXPECT_EQ(form.label, "Label") << c.name;
        EXPECT_EQ(form.outputType, c.type) << c.name;
        EXPECT_EQ(form.text, c.text) << c.name;
        EXPECT_EQ(form.imagePath, c.imagePath) << c.name;
        EXPECT_EQ(form.filePath, c.filePath) << c.name;
        EXPECT_EQ(form.link, c.link) << c.name;
    }
}

// The label and the link are judged without the blanks around them, so "   " does not count as a
// label. Text may be empty; the other kinds need their own value.
TEST(ButtonEditorFormTest, SaveNeedsALabelAndWhatTheKindPoints)
{
    ButtonEditorForm form;
    form.label = "   ";
    EXPECT_FALSE(form.canSave()) << "blank label";
    form.label = " A ";
    EXPECT_TRUE(form.canSave()) << "text kind, empty text";
    form.outputType = SimpleOutputType::image;
    EXPECT_FALSE(form.canSave());
    form.imagePath = "/a.png";
    EXPECT_TRUE(form.canSave());
    form.outputType = SimpleOutputType::file;
    // The image path set above is still in the form, but it does not count for a file.
    EXPECT_FALSE(form.canSave());
    form.filePath = "/a.pdf";
    EXPECT_TRUE(form.canSave());
    form.outputType = SimpleOutputType::link;
    form.link = " \n ";
    EXPECT_FALSE(form.canSave());
    form.link = "x.org";
    EXPECT_TRUE(form.canSave());
}

TEST(ButtonEditorFormTest, LinksWithoutASchemeBecomeWebAddresses)
{
    const struct {
        QString typed;
        QString output;
    } cases[] = {
        {"example.org/path", "{{url:https://example.org/path}}"},
        {"  example.org  ", "{{url:https://example.org}}"},
        {"mailto:a@b.org", "{{url:mailto:a@b.org}}"},
        {"ftp://files.org", "{{url:ftp://files.org}}"},
        {"zotero://select", "{{url:zotero://select}}"},
        {"Mailto:a@b.org", "{{url:https://Mailto:a@b.org}}"},
    };
    for (const auto& c : cases) {
        ButtonEditorForm form;
        form.label = "L";
        form.outputType = SimpleOutputType::link;
        form.link = c.typed;
        EXPECT_EQ(form.result(buttonWith(std::nullopt)).output, c.output) << c.typed.toStdString();
    }
}

// Opening a button and saving it unchanged must give back the same output, including blanks and
// the line break in typed text. The label keeps its blanks too, though canSave() ignores them.
TEST(ButtonEditorFormTest, ResultRoundTripsEveryKindAndKeepsTheLabelUntrimmed)
{
    const QString outputs[] = {"  typed text\n", "{{image:/p/a.png}}", "{{file:/d/r.pdf}}", "{{url:https://x.org}}"};
    for (const QString& output : outputs) {
        PanelButton button = buttonWith(output);
        button.label = "  spaced  ";
        const ButtonEditorForm form = ButtonEditorForm::fromButton(button);
        const ButtonEditorForm::Result result = form.result(button);
        EXPECT_EQ(result.label, "  spaced  ");
        EXPECT_EQ(result.output, output);
    }
}

TEST(ButtonEditorFormTest, SwitchingKindsSavesOnlyTheChosenKind)
{
    ButtonEditorForm form = ButtonEditorForm::fromButton(buttonWith(QString("notes")));
    form.outputType = SimpleOutputType::link;
    form.link = "x.org";
    // The link stays in the form after switching back, and must not reach the saved output.
    form.outputType = SimpleOutputType::text;
    EXPECT_EQ(form.result(buttonWith(QString("notes"))).output, "notes");

    ButtonEditorForm empty = ButtonEditorForm::fromButton(buttonWith(std::nullopt));
    EXPECT_EQ(empty.result(buttonWith(std::nullopt)).output, "") << "an empty text is handed over as empty";
}

// The picture is dropped when the old output was an image command naming that same picture and the
// new kind is another one. With {{image:/a.png}} and the picture /a.png, switching to text leaves
// none; with the picture /other.png it stays, as it did not come from the output. A button that
// was text before keeps its picture.
TEST(ButtonEditorFormTest, LeavingTheImageKindDropsOnlyThePictureOfTheOldImageOutput)
{
    const struct {
        const char* name;
        std::optional<QString> output;
        std::optional<QString> imagePath;
        SimpleOutputType newType;
        std::optional<QString> handedOver;
    } cases[] = {
        {"image output switched to text", QString("{{image:/a.png}}"), QString("/a.png"), SimpleOutputType::text,
         std::nullopt},
        {"picture set elsewhere stays", QString("{{image:/a.png}}"), QString("/other.png"), SimpleOutputType::text,
         QString("/other.png")},
        {"text button keeps its picture", QString("typed"), QString("/b.png"), SimpleOutputType::text, QString("/b.png")},
        {"no picture stays none", QString("{{image:/a.png}}"), std::nullopt, SimpleOutputType::file, std::nullopt},
        {"image kind hands its own path", QString("typed"), QString("/b.png"), SimpleOutputType::image, QString("/c.png")},
    };
    for (const auto& c : cases) {
        const PanelButton button = buttonWith(c.output, c.imagePath);
        ButtonEditorForm form = ButtonEditorForm::fromButton(button);
        form.outputType = c.newType;
        // The image case gets a new path, so that the picture handed over can be told from the
        // button's old /b.png.
        form.imagePath = c.newType == SimpleOutputType::image ? QString("/c.png") : form.imagePath;
        // Needed by the case that switches to a file; the other kinds ignore it.
        form.filePath = "/f.pdf";
        EXPECT_EQ(form.result(button).imagePath, c.handedOver) << c.name;
    }
}
