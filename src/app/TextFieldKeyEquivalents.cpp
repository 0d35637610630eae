#include "app/TextFieldKeyEquivalents.h"

#include <QAction>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>

#include <algorithm>
#include <array>

namespace {

// Whether the key is one of the desktop's bindings for moving a text cursor.
bool movesCursor(const QKeyEvent& key)
{
    static constexpr std::array moves{
        QKeySequence::MoveToNextChar,        QKeySequence::MoveToPreviousChar, QKeySequence::MoveToNextWord,
        QKeySequence::MoveToPreviousWord,    QKeySequence::MoveToNextLine,     QKeySequence::MoveToPreviousLine,
        QKeySequence::MoveToNextPage,        QKeySequence::MoveToPreviousPage, QKeySequence::MoveToStartOfLine,
        QKeySequence::MoveToEndOfLine,       QKeySequence::MoveToStartOfBlock, QKeySequence::MoveToEndOfBlock,
        QKeySequence::MoveToStartOfDocument, QKeySequence::MoveToEndOfDocument};
    return std::any_of(moves.begin(), moves.end(),
                       [&key](QKeySequence::StandardKey move) { return key.matches(move); });
}

} // namespace

TextFieldKeyEquivalents::TextFieldKeyEquivalents(QMenuBar& menus) : QObject(&menus), m_menus(menus)
{
    QCoreApplication::instance()->installEventFilter(this);
}

TextFieldKeyEquivalents::~TextFieldKeyEquivalents()
{
    if (QCoreApplication* application = QCoreApplication::instance())
        application->removeEventFilter(this);
}

bool TextFieldKeyEquivalents::eventFilter(QObject* watched, QEvent* event)
{
    // A widget that accepts the override keeps the key from the shortcuts; left unaccepted, the
    // key goes to the menu's shortcut, or to the widget as a plain key press when none takes it.
    if (event->type() != QEvent::ShortcutOverride || !watched->isWidgetType())
        return false;
    const auto* key = static_cast<QKeyEvent*>(event);
    if (!movesCursor(*key) || !isKeyEquivalent(*key))
        return false;
    event->ignore();
    return true;
}

bool TextFieldKeyEquivalents::isKeyEquivalent(const QKeyEvent& key) const
{
    const QKeySequence pressed(QKeyCombination(key.modifiers() & ~Qt::KeypadModifier, Qt::Key(key.key())));
    for (const QAction* menu : m_menus.actions()) {
        if (!menu->menu())
            continue;
        const QList<QAction*> items = menu->menu()->actions();
        const auto binds = [&pressed](const QAction* item) { return item->shortcut() == pressed; };
        if (std::any_of(items.begin(), items.end(), binds))
            return true;
    }
    return false;
}
