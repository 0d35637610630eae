#include "library/widgets/PanelBuilderView.h"

#include "library/TemplatesFolder.h"
#include "library/widgets/ButtonTemplateRow.h"
#include "library/widgets/CategoryRow.h"
#include "library/widgets/TemplateSwatch.h"
#include "library/widgets/VariablesSection.h"
#include "model/document/JsonWriter.h"
#include "model/text/VisibleText.h"
#include "platform/alert/Alert.h"
#include "platform/alert/RecordingAlertPresenter.h"
#include "platform/workspace/RecordingWorkspace.h"

#include "HugeText.h"
#include "QtPrinting.h"
#include "TempHome.h"
#include "WaitUntil.h"
#include "Watchdog.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMimeData>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QToolButton>

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

PanelDefinition panel(const QString& title, const QStringList& labels)
{
    PanelDefinition made;
    made.id = QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper();
    made.title = title;
    for (const QString& label : labels) {
        PanelButton button(QUuid::createUuid(), label, 0, 0, 80, 40);
        button.output = label + " text";
        made.buttons.append(button);
    }
    return made;
}

class PanelBuilderViewTest : public ::testing::Test {
protected:
    PanelBuilderViewTest() { Alert::use(alerts); }

    void save(const PanelDefinition& template_) { ASSERT_EQ(TemplatesFolder::saveTemplate(template_), std::nullopt); }

    std::unique_ptr<PanelBuilderView> open()
    {
        auto view = std::make_unique<PanelBuilderView>(
            [this](const ButtonTemplate& chosen) { inserted.append(chosen); }, workspace);
        view->resize(800, 600);
        view->show();
        EXPECT_TRUE(waitUntil([&] { return !view->isLoadingTemplates(); }));
        return view;
    }

    static QStringList labels(const QList<ButtonTemplate>& templates)
    {
        QStringList result;
        for (const ButtonTemplate& buttonTemplate : templates)
            result.append(buttonTemplate.label);
        return result;
    }

    static QStringList categoryRows(const PanelBuilderView& view)
    {
        QStringList result;
        for (const CategoryRow* row : view.findChildren<CategoryRow*>())
            result.append(row->text());
        return result;
    }

    QString writeFile(const QString& name, const QByteArray& bytes) const
    {
        const QString path = home.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return path;
    }

    QString lastAlert() const
    {
        const QList<Alert::Request> requests = alerts.requests();
        return requests.isEmpty() ? QString() : requests.last().message + ": " + requests.last().informativeText;
    }

    TempHome home;
    RecordingAlertPresenter alerts;
    RecordingWorkspace workspace;
    QList<ButtonTemplate> inserted;
};

} // namespace

TEST_F(PanelBuilderViewTest, EmptyFolderShowsNoTemplatesAndOpensTheFolder)
{
    auto view = open();
    EXPECT_TRUE(view->categories().isEmpty());
    EXPECT_TRUE(categoryRows(*view).isEmpty());
    EXPECT_EQ(view->selectedCategory(), QString("All"));
    QPushButton* openFolder = nullptr;
    for (QPushButton* button : view->findChildren<QPushButton*>()) {
        if (button->text() == "Open Templates Folder")
            openFolder = button;
    }
    ASSERT_NE(openFolder, nullptr);
    EXPECT_TRUE(openFolder->isVisible());
    openFolder->click();
    EXPECT_EQ(workspace.openedUrls(), QList<QUrl>{QUrl::fromLocalFile(*TemplatesFolder::templatesDirectory())});
    EXPECT_TRUE(view->findChildren<ButtonTemplateRow*>().isEmpty());
}

TEST_F(PanelBuilderViewTest, CategoriesSortByCharacterCodesWithCountsBeforeFiltering)
{
    save(panel("beta", {"x", "x"}));
    save(panel("Alpha", {"cherry", "apple", "Banana"}));
    save(panel("Zeta", {}));
    auto view = open();
    EXPECT_EQ(view->categories(), (QStringList{"Alpha", "Zeta", "beta"}));
    EXPECT_EQ(categoryRows(*view), (QStringList{"All", "Alpha", "Zeta", "beta"}));
    EXPECT_EQ(labels(view->filteredTemplates()), (QStringList{"apple", "Banana", "cherry", "x"}));
    EXPECT_EQ(view->findChildren<ButtonTemplateRow*>().size(), 4);

    view->setHideDuplicates(false);
    view->setSortAlphabetically(false);
    view->selectCategory("Alpha");
    EXPECT_EQ(labels(view->filteredTemplates()), (QStringList{"cherry", "apple", "Banana"}));

    view->selectCategory("Zeta");
    EXPECT_TRUE(view->filteredTemplates().isEmpty());
    EXPECT_TRUE(view->findChildren<ButtonTemplateRow*>().isEmpty());
}

TEST_F(PanelBuilderViewTest, SwitchesShowTheirStateInTooltips)
{
    auto view = open();
    QStringList tips;
    for (QToolButton* button : view->findChildren<QToolButton*>()) {
        if (!button->text().isEmpty())
            tips.append(button->text() + "=" + button->toolTip());
    }
    EXPECT_TRUE(tips.contains("A-Z Sort=Sorted alphabetically"));
    EXPECT_TRUE(tips.contains("Hide Duplicates=Duplicates hidden"));
    view->setSortAlphabetically(false);
    view->setHideDuplicates(false);
    tips.clear();
    for (QToolButton* button : view->findChildren<QToolButton*>()) {
        if (!button->text().isEmpty())
            tips.append(button->text() + "=" + button->toolTip());
    }
    EXPECT_TRUE(tips.contains("A-Z Sort=Original order"));
    EXPECT_TRUE(tips.contains("Hide Duplicates=Show all buttons"));
}

TEST_F(PanelBuilderViewTest, CardAddsTheTemplateAsLoadedAndButtonRowsCarryThePayload)
{
    save(panel("Exam", {"Knee"}));
    auto view = open();
    view->setButtonSize(ButtonSize::large);
    ButtonTemplateRow* preview = view->findChild<ButtonTemplateRow*>();
    ASSERT_NE(preview, nullptr);
    EXPECT_EQ(preview->size(), QSize(90, 40));
    EXPECT_FALSE(preview->isDragging());
    const std::unique_ptr<QMimeData> data = preview->dragItemProvider();
    EXPECT_TRUE(preview->isDragging());
    EXPECT_TRUE(data->text().endsWith("||80.0||40.0"));
    EXPECT_FALSE(data->hasUrls());

    view->setButtonMode(false);
    ButtonTemplateRow* card = view->findChild<ButtonTemplateRow*>();
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->height(), 90);
    QToolButton* add = card->findChild<QToolButton*>();
    ASSERT_NE(add, nullptr);
    EXPECT_EQ(add->toolTip(), "Add to Panel");
    add->click();
    ASSERT_EQ(inserted.size(), 1);
    EXPECT_EQ(inserted[0].label, "Knee");
    EXPECT_EQ(inserted[0].width, 80);
    EXPECT_EQ(inserted[0].category, "Exam");
}

TEST_F(PanelBuilderViewTest, HugeTextsShowOnlyTheirStartAndATemplateIsAddedWhole)
{
    // A title too long for a file name: the file is named otherwise.
    const QString huge = hugeText();
    PanelDefinition template_ = panel(huge, {huge});
    template_.buttons[0].output = huge;
    QFile file(QDir(TemplatesFolder::templatesDirectory().value()).filePath("huge.vtp"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(JsonWriter::textOf(template_).value());
    file.close();
    // The variables' previews show what {{clipboard}} stands for.
    QApplication::clipboard()->setText(huge);

    auto view = std::make_unique<PanelBuilderView>([this](const ButtonTemplate& chosen) { inserted.append(chosen); },
                                                   workspace);
    view->resize(800, 600);
    view->show();
    // Reading megabytes takes longer than the fixture waits for a folder of ordinary templates.
    ASSERT_TRUE(waitUntil([&] { return !view->isLoadingTemplates(); }, 60'000));
    view->findChild<VariablesSection*>()->setExpanded(true);
    for (const bool buttonMode : {true, false}) {
        view->setButtonMode(buttonMode);
        QApplication::processEvents();
        EXPECT_FALSE(view->grab().isNull());
        EXPECT_LE(longestLaidOutText(*view), mostLaidOutOfAText) << buttonMode;
        for (const TemplateSwatch* swatch : view->findChildren<TemplateSwatch*>())
            EXPECT_LE(swatch->label().size(), mostLaidOutOfAText) << buttonMode;
    }
    view->findChild<ButtonTemplateRow*>()->findChild<QToolButton*>()->click();
    ASSERT_EQ(inserted.size(), 1);
    EXPECT_EQ(inserted[0].label, huge);
    EXPECT_EQ(inserted[0].output, huge);
    EXPECT_EQ(inserted[0].category, huge);
    QApplication::clipboard()->clear();
}

TEST_F(PanelBuilderViewTest, DroppedFilesBecomeTemplatesOrSayWhyNot)
{
    auto view = open();
    const QString good = writeFile("exam.VTP", JsonWriter::textOf(panel("Exam", {"a", "b", "c"})).value());
    const QString pipe = home.filePath("pipe.vtp");
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    const QString zeroes = home.filePath("zero.vtp");
    ASSERT_TRUE(QFile::link("/dev/zero", zeroes));
    QFile huge(home.filePath("huge.vtp"));
    // Sparse: the size is there without the disk space.
    ASSERT_TRUE(huge.open(QIODevice::WriteOnly) && huge.resize(TemplatesFolder::maximumFileBytes + 1));
    huge.close();
    const struct {
        QString path;
        QString alert;
    } cases[] = {
        {good, "Template Import: Successfully added 'Exam' as a template with 3 button(s)."},
        {good, "Template Import: Successfully added 'Exam' as a template with 3 button(s)."},
        {writeFile("panel.ivtp", "{}"), "Template Import: Only .vtp panel files can be added as templates."},
        {writeFile("panel.json", "{}"), "Template Import: Only .vtp panel files can be added as templates."},
        {writeFile("array.vtp", "[]"), "Template Import: Failed to import template: "},
        {home.filePath("missing.vtp"), "Template Import: Failed to import template: "},
        {pipe, "Template Import: Failed to import template: The file \u201Cpipe.vtp\u201D couldn\u2019t be read: it is not a "
               "regular file."},
        {zeroes, "Template Import: Failed to import template: The file \u201Czero.vtp\u201D couldn\u2019t be read: it is not a "
                 "regular file."},
        {huge.fileName(), "Template Import: Failed to import template: The file \u201Chuge.vtp\u201D couldn\u2019t be read: it "
                          "is larger than 100 MB."},
    };
    // Reading the FIFO or the huge file on the window's thread would hold it up for good.
    Watchdog guard("importing the dropped files");
    for (const auto& c : cases) {
        const qsizetype before = alerts.requests().size();
        QMimeData data;
        data.setUrls({QUrl::fromLocalFile(c.path), QUrl::fromLocalFile(home.filePath("second.vtp"))});
        EXPECT_TRUE(view->handleDrop(&data));
        ASSERT_TRUE(waitUntil([&] { return alerts.requests().size() > before; }));
        EXPECT_TRUE(lastAlert().startsWith(c.alert)) << lastAlert().toStdString();
        EXPECT_EQ(alerts.requests().size(), before + 1);
    }
    EXPECT_EQ(view->categories(), QStringList{"Exam"});
    EXPECT_EQ(QDir(*TemplatesFolder::templatesDirectory()).entryList(QDir::Files), QStringList{"Exam.vtp"});
    QMimeData empty;
    EXPECT_FALSE(view->handleDrop(&empty));
}

TEST_F(PanelBuilderViewTest, ReloadKeepsAVanishedCategorySelectedWithNothingHighlighted)
{
    save(panel("Gone", {"a"}));
    auto view = open();
    view->selectCategory("Gone");
    ASSERT_TRUE(QFile::remove(QDir(*TemplatesFolder::templatesDirectory()).filePath("Gone.vtp")));
    save(panel("Kept", {"b"}));
    view->loadTemplates();
    ASSERT_TRUE(waitUntil([&] { return view->categories() == QStringList{"Kept"}; }));
    EXPECT_EQ(view->selectedCategory(), QString("Gone"));
    EXPECT_TRUE(view->filteredTemplates().isEmpty());
}

TEST_F(PanelBuilderViewTest, RowsAreMadeAsTheyScrollIntoView)
{
    QStringList many;
    for (int i = 0; i < 600; ++i)
        many.append(QString("Finding %1").arg(i, 3, 10, QChar('0')));
    save(panel("Big", many));
    auto view = open();
    const qsizetype first = view->findChildren<ButtonTemplateRow*>().size();
    EXPECT_GT(first, 0);
    EXPECT_LT(first, 200);
    QScrollArea* scroll = nullptr;
    for (QScrollArea* area : view->findChildren<QScrollArea*>()) {
        if (area->widget() && area->widget()->inherits("TemplateArea"))
            scroll = area;
    }
    ASSERT_NE(scroll, nullptr);
    scroll->verticalScrollBar()->setValue(scroll->verticalScrollBar()->maximum());
    ASSERT_TRUE(waitUntil([&] {
        for (const ButtonTemplateRow* row : view->findChildren<ButtonTemplateRow*>()) {
            if (row->geometry().bottom() + 1 + 12 == scroll->widget()->height())
                return true;
        }
        return false;
    }));
    EXPECT_LT(view->findChildren<ButtonTemplateRow*>().size(), 600);
}

TEST_F(PanelBuilderViewTest, ClosingTheVariablesListShowsTheCardsItUncovers)
{
    QStringList many;
    for (int i = 0; i < 60; ++i)
        many.append(QString("Finding %1").arg(i, 2, 10, QChar('0')));
    save(panel("Big", many));
    auto view = open();
    view->variablesSection()->setExpanded(true);
    ASSERT_TRUE(waitUntil([&] { return view->variablesSection()->list()->height() > 200; }));
    view->setButtonMode(false);
    QApplication::processEvents();
    const qsizetype whileOpen = view->findChildren<ButtonTemplateRow*>().size();
    view->variablesSection()->setExpanded(false);
    ASSERT_TRUE(waitUntil([&] { return view->findChildren<ButtonTemplateRow*>().size() > whileOpen; }));
}
