/*
 * Narrows the exact 128-bit total to 64 bits, checking both limits before the cast.
 */
#include "interactive/ClampedSum.h"

#include <limits>

qint64 ClampedSum::clamped() const
{
    if (m_total > std::numeric_limits<qint64>::max())
        return std::numeric_limits<qint64>::max();
    if (m_total < std::numeric_limits<qint64>::min())
        return std::numeric_limits<qint64>::min();
    return qint64(m_total);
}
