#include "store/PendingEdits.h"

#include <algorithm>
#include <utility>

namespace {

bool isWithin(const QObject* inner, const QObject* outer)
{
    for (const QObject* object = inner; object; object = object->parent()) {
        if (object == outer)
            return true;
    }
    return false;
}

} // namespace

void PendingEdits::hold(const QObject* owner, const QObject* field, Write write)
{
    const auto held = std::find_if(m_held.begin(), m_held.end(), [owner](const Held& entry) { return entry.owner == owner; });
    if (held != m_held.end()) {
        held->field = field;
        held->write = std::move(write);
        return;
    }
    m_held.append({owner, field, std::move(write)});
}

void PendingEdits::release(const QObject* owner)
{
    m_held.removeIf([owner](const Held& entry) { return entry.owner == owner; });
}

bool PendingEdits::concerns(const QObject* object) const
{
    return std::any_of(m_held.begin(), m_held.end(), [object](const Held& entry) {
        return entry.field && (isWithin(object, entry.field) || isWithin(entry.field, object));
    });
}

bool PendingEdits::writeAll()
{
    // Taken first: a write releases its owner, and may make a field hold text again.
    const QList<Held> held = std::exchange(m_held, {});
    bool wrote = false;
    for (const Held& entry : held) {
        // An owner that went away without releasing has nothing left to write with.
        if (!entry.owner)
            continue;
        entry.write();
        wrote = true;
    }
    return wrote;
}
