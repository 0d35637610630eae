#include "interactive/ClampedArithmetic.h"

#include <cmath>
#include <limits>

namespace {

constexpr qint64 largest = std::numeric_limits<qint64>::max();
constexpr qint64 smallest = std::numeric_limits<qint64>::min();
// 2^63, the first double above the 64-bit range; -2^63 is still inside it.
constexpr double twoToThe63 = 9223372036854775808.0;

} // namespace

qint64 clampedProduct(qint64 a, qint64 b, qint64 c)
{
    // Two 64-bit factors always fit in 128 bits; the third may not.
    const __int128 ab = __int128(a) * b;
    __int128 abc = 0;
    if (__builtin_mul_overflow(ab, __int128(c), &abc))
        return (ab < 0) != (c < 0) ? smallest : largest;
    if (abc > largest)
        return largest;
    if (abc < smallest)
        return smallest;
    return qint64(abc);
}

qint64 truncatedToInteger(double value)
{
    if (std::isnan(value))
        return 0;
    if (value >= twoToThe63)
        return largest;
    if (value < -twoToThe63)
        return smallest;
    return qint64(value);
}
