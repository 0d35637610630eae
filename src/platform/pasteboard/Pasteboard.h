#pragma once

#include <QByteArray>
#include <QImage>
#include <QList>
#include <QPair>
#include <QString>

#include <optional>

// The general clipboard. Callable from any thread; implementations that need the main thread
// move there themselves.
class Pasteboard {
public:
    // Every format of what the clipboard held, each with its bytes; no formats when it was empty.
    struct Contents {
        QList<QPair<QString, QByteArray>> formats;
        bool operator==(const Contents&) const = default;
    };

    virtual ~Pasteboard() = default;

    virtual Contents save() = 0;
    // Puts the saved formats back; saved emptiness empties the clipboard.
    virtual void restore(const Contents& contents) = 0;
    // Each replaces everything the clipboard held.
    virtual void setText(const QString& text) = 0;
    virtual void setImage(const QImage& image) = 0;
    // The plain text on the clipboard, if it holds any.
    virtual std::optional<QString> text() = 0;
    // Goes up with every write, ours or another program's.
    virtual quint64 changeCount() = 0;
    // Whether the text of the last setText has been read since: the application it is pasted
    // into may read it well after the keystroke.
    virtual bool textWasRead() = 0;

    static Pasteboard& system();
};
