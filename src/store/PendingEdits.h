#pragma once

#include <QList>
#include <QObject>
#include <QPointer>

#include <functional>

// Text typed into a field that reaches the panels only once it is confirmed (Return, Apply, the
// field giving up the keyboard). Such a field holds its place here from the user's edit until
// its text is written, so that whatever is about to act on the panels (a command, the end of
// the program) can have every such text written first, as confirming it would. Main thread only.
class PendingEdits {
public:
    using Write = std::function<void()>;

    // `owner` holds text typed into `field` that the panels do not have yet, and `write` puts it
    // there. Holding again keeps the owner's place and takes the new write.
    void hold(const QObject* owner, const QObject* field, Write write);
    // The owner's text was written, or is no longer the user's to keep.
    void release(const QObject* owner);
    bool isEmpty() const { return m_held.isEmpty(); }
    // Whether `object` is a field holding typed text, lies inside one or contains one: a key or
    // a click there is part of the typing.
    bool concerns(const QObject* object) const;
    // Has every owner write what it holds, in the order they began holding, and releases them
    // all; whether there was anything to write.
    bool writeAll();

private:
    struct Held {
        QPointer<const QObject> owner;
        QPointer<const QObject> field;
        Write write;
    };

    QList<Held> m_held;
};
