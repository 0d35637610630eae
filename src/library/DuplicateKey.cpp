#include "library/DuplicateKey.h"

#include <QHashFunctions>

#include <algorithm>

namespace {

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

void DuplicateKey::copy(qsizetype from, qsizetype length, char16_t* into) const
{
    for (const QStringView part : m_parts) {
        if (length == 0)
            return;
        if (from >= part.size()) {
            from -= part.size();
            continue;
        }
        const qsizetype taken = std::min(length, part.size() - from);
        into = std::copy_n(part.utf16() + from, taken, into);
        length -= taken;
        from = 0;
    }
}

size_t qHash(const DuplicateKey& key, size_t seed)
{
    // The length and the characters at either end, copied out of the parts: enough for keys to
    // hash apart without building the joined text.
    std::array<char16_t, 2 * hashedEnds> ends;
    const qsizetype length = std::min(key.size(), hashedEnds);
    key.copy(0, length, ends.data());
    key.copy(key.size() - length, length, ends.data() + length);
    return qHashMulti(seed, key.size(), qHashBits(ends.data(), 2 * length * sizeof(char16_t)));
}
