#include "library/DuplicateKey.h"

#include <QHashFunctions>

#include <algorithm>

namespace {

// Enough of each end for keys of the same length to hash apart.
constexpr qsizetype hashedEnds = 32;

} // namespace

DuplicateKey::DuplicateKey(const ButtonTemplate& buttonTemplate)
    : m_parts{QStringView(buttonTemplate.label), QStringView(u"|"), QStringView(buttonTemplate.output)}
{
}

qsizetype DuplicateKey::size() const
{
    return m_parts[0].size() + m_parts[1].size() + m_parts[2].size();
}

bool DuplicateKey::operator==(const DuplicateKey& other) const
{
    if (size() != other.size())
        return false;
    // Walks both joined texts at once, a stretch that lies within one part of each at a time.
    qsizetype part = 0, otherPart = 0, at = 0, otherAt = 0;
    while (part < qsizetype(m_parts.size()) && otherPart < qsizetype(other.m_parts.size())) {
        const QStringView mine = m_parts[part].sliced(at);
        const QStringView theirs = other.m_parts[otherPart].sliced(otherAt);
        const qsizetype length = std::min(mine.size(), theirs.size());
        if (mine.first(length) != theirs.first(length))
            return false;
        at += length;
        otherAt += length;
        if (at == m_parts[part].size())
            ++part, at = 0;
        if (otherAt == other.m_parts[otherPart].size())
            ++otherPart, otherAt = 0;
    }
    return true;
}

QString DuplicateKey::start(qsizetype count) const
{
    QString text;
    for (const QStringView part : m_parts)
        text += part.first(std::min(part.size(), count - text.size()));
    return text;
}

QString DuplicateKey::end(qsizetype count) const
{
    QString text;
    for (auto part = m_parts.crbegin(); part != m_parts.crend(); ++part)
        text.prepend(part->last(std::min(part->size(), count - text.size())));
    return text;
}

size_t qHash(const DuplicateKey& key, size_t seed)
{
    return qHashMulti(seed, key.size(), key.start(hashedEnds), key.end(hashedEnds));
}
