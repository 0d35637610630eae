#pragma once

#include "app/AppCommands.h"
#include "app/FileCommands.h"
#include "app/HelpCommands.h"

#include <QKeySequence>
#include <QList>
#include <QMenuBar>

#include <functional>

class AppDelegate;
struct AppServices;
class InspectorPresenter;
class PanelsStore;
class QAction;
class SettingsManager;

// The menus of the main panel: File, Edit, Window, Interactive Panels and Help, with their key
// equivalents. Labels, enabled states and what simple mode hides follow the store and the
// settings the moment they change.
//
// The keys work in every window of the program, except those the inspector also binds to a
// button of its own (select all, duplicate, undo, redo): those work where the panel has the
// keyboard, so that in the inspector its own button takes the key and no key means two things
// at once. A text field with the keyboard keeps only the keys it edits its text with. In edit
// mode the edit-mode keys see every key first and keep theirs.
class AppMenuBar : public QMenuBar {
    Q_OBJECT
public:
    AppMenuBar(AppDelegate& delegate, const AppServices& services, InspectorPresenter* inspector,
               QWidget* parent = nullptr);

private:
    using Action = std::function<void()>;

    void addFileMenu(AppDelegate& delegate);
    void addEditMenu();
    void addWindowMenu();
    void addHelpMenu(AppDelegate& delegate);
    QAction* addItem(QMenu* menu, const QString& title, const QKeySequence& keys, const Action& action,
                     Qt::ShortcutContext context = Qt::ApplicationShortcut);
    // Undo, redo, cut, copy or paste of the text field that has the keyboard.
    void addTextEditItem(QMenu* menu, const QString& title, const QKeySequence& keys, const char* method);
    void refresh();

    PanelsStore& m_store;
    SettingsManager& m_settings;
    AppCommands m_app;
    FileCommands m_file;
    HelpCommands m_help;

    // Hidden in simple mode, dividers included.
    QList<QAction*> m_fullModeOnly;
    QAction* m_saveTemplate = nullptr;
    QList<QAction*> m_whileEditing;
    QList<QAction*> m_whileEditingWithSelection;
    QAction* m_editMode = nullptr;
};
