#include "model/settings/InjectionTiming.h"

#include "model/text/GraphemeCount.h"

#include <cmath>
#include <limits>

namespace {

constexpr qsizetype autoPasteThreshold = 100;

std::uint32_t microsecondsFromMilliseconds(double ms)
{
    const double us = ms * 1000.0;
    if (std::isnan(us) || us <= 0)
        return 0;
    constexpr double maximum = double(std::numeric_limits<std::uint32_t>::max());
    if (us >= maximum)
        return std::numeric_limits<std::uint32_t>::max();
    return std::uint32_t(us);
}

} // namespace

InjectionTiming InjectionTiming::forText(InjectionSpeed speed, const QString& text, double autoTypingSpeedMS)
{
    switch (speed) {
    case InjectionSpeed::instant:
        return {0, true};
    case InjectionSpeed::fast:
        return {10'000, false};
    case InjectionSpeed::typewriter:
        return {50'000, false};
    case InjectionSpeed::automatic:
        // Counting clusters needs ICU; a text of few UTF-16 units cannot exceed the threshold.
        if (text.size() > autoPasteThreshold && hasMoreGraphemesThan(text, autoPasteThreshold))
            return {0, true};
        return {microsecondsFromMilliseconds(autoTypingSpeedMS), false};
    }
    return {0, false};
}
