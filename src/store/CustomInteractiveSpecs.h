#pragma once

#include "model/document/InteractivePanelSpec.h"
#include "platform/threads/LatestValueWriter.h"

#include <QFuture>
#include <QMap>
#include <QString>

#include <optional>

class UserDefaults;

// The customised interactive specifications: the sheet last given to each interactive panel, by
// panel id, kept in the user defaults as one compact JSON object whose entries are never removed.
// The store is the only writer of that value, so it decodes it once, at its first use, and keeps
// it from then on: a sheet can hold megabytes of text, and decoding it again at every edit would
// hold the main thread for seconds. For the same reason a change is encoded and handed to the user
// defaults on a thread of its own, in order and the latest only, while readers here see it at once.
class CustomInteractiveSpecs {
public:
    using Specs = QMap<QString, InteractivePanelSpec>;

    static const QString defaultsKey;

    explicit CustomInteractiveSpecs(UserDefaults& defaults);

    // None when nothing is stored, or when the stored value is not an object of panel id to
    // interactive specification.
    const std::optional<Specs>& stored();
    std::optional<InteractivePanelSpec> spec(const QString& panelID);
    // Puts the sheet under the panel id, in place of an earlier one; a stored value that
    // does not decode is replaced by one that holds this entry alone.
    void store(const InteractivePanelSpec& spec, const QString& panelID);

    // Blocks until the user defaults hold every change made so far.
    void waitForWrites();
    // The changes made from now on reach the user defaults once `released` is finished.
    void holdWrites(QFuture<void> released);

private:
    static std::optional<Specs> decoded(const QByteArray& data);
    // On the writer's thread.
    void write(const Specs& specs);
    // `specs` with each entry that cannot be encoded (a number with no JSON form) as it was last
    // written, or left out when it never was.
    Specs writable(const Specs& specs) const;

    UserDefaults& m_defaults;
    bool m_read = false;
    std::optional<Specs> m_specs;
    // What the user defaults were last given, or the stored value as read; the writer's own.
    Specs m_written;
    // Last, so that it is the first to go: its end waits for the writes, which use the rest.
    LatestValueWriter<Specs> m_writer{[this](const Specs& specs) { write(specs); }};
};
