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
    // Each replaces everything the clipboard held. The text is put there for the application of
    // the process `reader` to paste; without one, whoever reads it first counts as that application.
    virtual void setText(const QString& text, std::optional<qint64> reader) = 0;
    virtual void setImage(const QImage& image) = 0;
    // The plain text on the clipboard, if it holds any.
    virtual std::optional<QString> text() = 0;
    // Goes up with every write, ours or another program's.
    virtual quint64 changeCount() = 0;
    // Whether the application the last setText put its text there for has read it since: it may
    // read it well after the keystroke, while clipboard managers and other watchers read every new
    // clipboard at once.
    virtual bool textWasRead() = 0;
    // Whether the clipboard, which another program has taken over, serves exactly this text and
    // nothing else: a clipboard manager that took our text over, not the user's next copy.
    virtual bool servesOnly(const QString& text) = 0;

    static Pasteboard& system();
};
