/*
 * Keeps a lazily decoded map of specifications in memory and passes each change to a background
 * writer. Both reading and storing go through stored(), which fills the map and the writer's
 * record of what is stored before the first write can be queued. A store then changes the map at
 * once and queues the whole of it, and write() encodes it on the writer's thread, falling back
 * entry by entry when the whole fails.
 */
#include "store/CustomInteractiveSpecs.h"

#include "model/document/JsonNode.h"
#include "model/document/JsonText.h"
#include "model/document/JsonWriter.h"
#include "platform/defaults/UserDefaults.h"

#include <QJsonObject>

const QString CustomInteractiveSpecs::defaultsKey = QStringLiteral("settings.customInteractiveSpecs");

CustomInteractiveSpecs::CustomInteractiveSpecs(UserDefaults& defaults) : m_defaults(defaults)
{
}

const std::optional<CustomInteractiveSpecs::Specs>& CustomInteractiveSpecs::stored()
{
    // The flag is set even when decoding gives nothing, so a missing or malformed value is not
    // decoded again at each call.
    if (!std::exchange(m_read, true)) {
        m_specs = decoded(m_defaults.dataValue(defaultsKey));
        m_written = m_specs.value_or(Specs());
    }
    return m_specs;
}

std::optional<InteractivePanelSpec> CustomInteractiveSpecs::spec(const QString& panelID)
{
    const auto& specs = stored();
    if (!specs || !specs->contains(panelID))
        return std::nullopt;
    return specs->value(panelID);
}

void CustomInteractiveSpecs::store(const InteractivePanelSpec& spec, const QString& panelID)
{
    if (!stored())
        m_specs.emplace();
    m_specs->insert(panelID, spec);
    // The whole map goes along, not the one entry, so a queued value replaced by a newer one loses
    // no change.
    m_writer.write(*m_specs);
}

void CustomInteractiveSpecs::waitForWrites()
{
    m_writer.waitForWrites();
}

void CustomInteractiveSpecs::holdWrites(QFuture<void> released)
{
    m_writer.hold(std::move(released));
}

std::optional<CustomInteractiveSpecs::Specs> CustomInteractiveSpecs::decoded(const QByteArray& data)
{
    if (data.isEmpty())
        return std::nullopt;
    const JsonResult<QJsonValue> root = JsonText::parse(data);
    if (!root.ok() || !root.value().isObject())
        return std::nullopt;
    Specs specs;
    const QJsonObject object = root.value().toObject();
    for (auto it = object.begin(); it != object.end(); ++it) {
        JsonResult<InteractivePanelSpec> spec = InteractivePanelSpec::fromJson(it.value());
        // One entry that does not decode makes the whole value count as none, not just that entry.
        if (!spec.ok())
            return std::nullopt;
        specs.insert(it.key(), std::move(spec).value());
    }
    return specs;
}

namespace {

JsonResult<QByteArray> encoded(const CustomInteractiveSpecs::Specs& specs)
{
    JsonWriter writer;
    writer.beginObject();
    for (auto it = specs.begin(); it != specs.end(); ++it) {
        writer.key(QStringView(it.key()));
        it.value().write(writer);
    }
    writer.endObject();
    return writer.finish();
}

} // namespace

// As when each change was written on its own: a specification that cannot be encoded changes
// nothing that is stored.
void CustomInteractiveSpecs::write(const Specs& specs)
{
    JsonResult<QByteArray> bytes = encoded(specs);
    if (bytes.ok()) {
        m_written = specs;
    } else {
        Specs kept = writable(specs);
        // With a and b stored, a change that makes only a unencodable gives back the old a and the
        // same b, so nothing is written.
        if (kept == m_written)
            return;
        m_written = std::move(kept);
        // Each entry kept was encoded already.
        bytes = encoded(m_written);
    }
    m_defaults.set(defaultsKey, bytes.value());
}

CustomInteractiveSpecs::Specs CustomInteractiveSpecs::writable(const Specs& specs) const
{
    Specs kept;
    for (auto it = specs.begin(); it != specs.end(); ++it) {
        // Each entry is tried alone, a cost paid only after encoding the whole map has failed.
        if (JsonWriter::textOf(it.value()).ok())
            kept.insert(it.key(), it.value());
        else if (m_written.contains(it.key()))
            kept.insert(it.key(), m_written.value(it.key()));
    }
    return kept;
}
