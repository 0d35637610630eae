#pragma once

#include "model/settings/SettingsEnums.h"

#include <QString>

#include <cstdint>

// How one insertion runs: the pause between typed characters, and whether to paste instead.
struct InjectionTiming {
    std::uint32_t delayMicroseconds = 0;
    bool paste = false;

    bool operator==(const InjectionTiming&) const = default;

    // The timing rule of the injection speeds. `autoTypingSpeedMS` is the per-character delay
    // of the Auto speed; outside 0 … 2^32−1 µs (or not a number) it is brought to the nearest end,
    // not-a-number to 0.
    static InjectionTiming forText(InjectionSpeed speed, const QString& text, double autoTypingSpeedMS);
};
