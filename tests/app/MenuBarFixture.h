#pragma once

#include "AppFixture.h"

#include "app/AppDelegate.h"
#include "app/AppMenuBar.h"
#include "platform/filedialog/FileDialog.h"

#include <QAction>
#include <QKeyCombination>

#include <functional>
#include <ostream>
#include <vector>

// The program launched on "One" (two buttons) and "Two", with its panel and menu bar on screen.
class MenuBarTest : public AppFixture {
protected:
    void SetUp() override;

public:
    PanelsStore& store() { return app.store(); }

    // The items of every menu but "Interactive Panels", whose items are the panels'.
    QList<QAction*> items() const;
    QAction* item(const QString& title) const;
    QStringList titles(const std::function<bool(QAction*)>& which) const;

protected:
    void selectFirstButton();

public:
    AppDelegate app{services()};
    AppMenuBar* bar = nullptr;
};

// The top-level windows on screen with that title.
int windowsTitled(const QString& title);
void closeWindowsTitled(const QString& title);

// The program in edit mode with the first button selected, ready for a key equivalent, with
// what shows that a command ran once.
class KeyEquivalentFixture : public MenuBarTest {
protected:
    void SetUp() override;

    // Presses the keys in the widget as a user does; no shortcut may be ambiguous.
    void press(QWidget* widget, QKeyCombination keys);

public:
    void expectOneAlert(const char* message);
    void expectOneDialog(FileDialog::Mode mode);
    void expectOneWindow(const QString& title);
    void expectOneUndoStep() { EXPECT_EQ(store().undoStack().size(), undoStepsBefore + 1); }

    qsizetype undoStepsBefore = 0;
    qsizetype buttonsBefore = 0;
};

// A key equivalent and what shows that its command ran once.
struct KeyCase {
    const char* name;
    QKeyCombination keys;
    std::function<void(KeyEquivalentFixture&)> expectDoneOnce;
};

inline void PrintTo(const KeyCase& keyCase, std::ostream* out)
{
    *out << keyCase.name;
}

// The key equivalents whose commands run wherever the keyboard is in the program.
std::vector<KeyCase> keysFromAnyWindow();
