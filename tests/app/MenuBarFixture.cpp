#include "MenuBarFixture.h"

#include "app/MainPanelWindow.h"

#include <QApplication>
#include <QMenu>
#include <QTest>

void MenuBarTest::SetUp()
{
    sandbox.writePanelsFile(panelListFile({"One", "Two"}));
    launch(app);
    bar = app.panel()->findChild<AppMenuBar*>();
    ASSERT_NE(bar, nullptr);
}

QList<QAction*> MenuBarTest::items() const
{
    QList<QAction*> all;
    for (QAction* menu : bar->actions()) {
        if (menu->text() == QLatin1String("Interactive Panels"))
            continue;
        for (QAction* item : menu->menu()->actions()) {
            if (!item->isSeparator())
                all << item;
        }
    }
    return all;
}

QAction* MenuBarTest::item(const QString& title) const
{
    for (QAction* action : items()) {
        if (action->text() == title)
            return action;
    }
    ADD_FAILURE() << "no item " << title.toStdString();
    static QAction none;
    return &none;
}

QStringList MenuBarTest::titles(const std::function<bool(QAction*)>& which) const
{
    QStringList chosen;
    for (QAction* action : items()) {
        if (which(action))
            chosen << action->text();
    }
    return chosen;
}

void MenuBarTest::selectFirstButton()
{
    store().setSelection({store().workingButtons().first().id});
}

int windowsTitled(const QString& title)
{
    int count = 0;
    for (QWidget* window : QApplication::topLevelWidgets())
        count += window->isVisible() && window->windowTitle() == title;
    return count;
}

void closeWindowsTitled(const QString& title)
{
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (window->windowTitle() == title)
            window->close();
    }
}

void KeyEquivalentFixture::SetUp()
{
    MenuBarTest::SetUp();
    store().setEditing(true);
    selectFirstButton();
    undoStepsBefore = store().undoStack().size();
    buttonsBefore = store().workingButtons().size();
}

namespace {

QString* ambiguityWarning = nullptr;

void catchAmbiguity(QtMsgType, const QMessageLogContext&, const QString& text)
{
    if (text.contains(QLatin1String("Ambiguous")))
        *ambiguityWarning = text;
}

} // namespace

void KeyEquivalentFixture::press(QWidget* widget, QKeyCombination keys)
{
    QString ambiguity;
    ambiguityWarning = &ambiguity;
    const QtMessageHandler previous = qInstallMessageHandler(catchAmbiguity);
    QTest::keyClick(widget, keys.key(), keys.keyboardModifiers());
    qInstallMessageHandler(previous);
    EXPECT_TRUE(ambiguity.isEmpty()) << ambiguity.toStdString();
}

void KeyEquivalentFixture::expectOneAlert(const char* message)
{
    ASSERT_EQ(alerts.requests().size(), 1);
    EXPECT_EQ(alerts.requests().first().message, message);
}

void KeyEquivalentFixture::expectOneDialog(FileDialog::Mode mode)
{
    ASSERT_EQ(dialogs.requests().size(), 1);
    EXPECT_EQ(dialogs.requests().first().mode, mode);
}

void KeyEquivalentFixture::expectOneWindow(const QString& title)
{
    EXPECT_EQ(windowsTitled(title), 1);
    closeWindowsTitled(title);
}

std::vector<KeyCase> keysFromAnyWindow()
{
    using Test = KeyEquivalentFixture;
    return {
        {"LeaveEditMode", Qt::CTRL | Qt::Key_E, [](Test& test) { EXPECT_FALSE(test.store().isEditing()); }},
        {"DeselectAll", Qt::CTRL | Qt::SHIFT | Qt::Key_D, [](Test& test) { EXPECT_TRUE(test.store().selection().isEmpty()); }},
        {"ArrangeToGrid", Qt::CTRL | Qt::SHIFT | Qt::Key_G, [](Test& test) { test.expectOneUndoStep(); }},
        {"RemoveOverlaps", Qt::CTRL | Qt::SHIFT | Qt::Key_L, [](Test& test) { test.expectOneUndoStep(); }},
        {"SaveAsTemplate", Qt::CTRL | Qt::SHIFT | Qt::Key_T, [](Test& test) { test.expectOneAlert("Template Saved"); }},
        {"ExportToTemplates", Qt::CTRL | Qt::ALT | Qt::SHIFT | Qt::Key_T,
         [](Test& test) { test.expectOneAlert("Export Successful"); }},
        {"ExportAllPanels", Qt::CTRL | Qt::SHIFT | Qt::Key_E,
         [](Test& test) { test.expectOneDialog(FileDialog::Mode::save); }},
        {"RestoreFromBackup", Qt::CTRL | Qt::SHIFT | Qt::Key_R,
         [](Test& test) { test.expectOneDialog(FileDialog::Mode::open); }},
        {"Help", Qt::CTRL | Qt::Key_Question, [](Test& test) { test.expectOneAlert("Vantrel Help"); }},
        {"KeyboardShortcuts", Qt::CTRL | Qt::SHIFT | Qt::Key_K,
         [](Test& test) { test.expectOneAlert("Vantrel Keyboard Shortcuts"); }},
        {"PanelBuilder", Qt::CTRL | Qt::SHIFT | Qt::Key_B,
         [](Test& test) { test.expectOneWindow(QStringLiteral("Panel Builder")); }},
        {"AvailableVariables", Qt::CTRL | Qt::SHIFT | Qt::Key_V,
         [](Test& test) { test.expectOneWindow(QStringLiteral("Available Variables")); }},
        {"Settings", Qt::CTRL | Qt::Key_Comma, [](Test& test) { test.expectOneWindow(QStringLiteral("Vantrel Settings")); }},
    };
}
