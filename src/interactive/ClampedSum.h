#pragma once

#include <QtGlobal>

// Adds 64-bit integers exactly, in a wider accumulator than any realistic number of them can
// fill, and reads the total clamped to the 64-bit range. Weights and counts come from files
// and typed fields, so a sum may pass the limits; clamping only at the end keeps the result
// independent of the order of the terms.
class ClampedSum {
public:
    void add(qint64 term) { m_total += term; }
    void add(const ClampedSum& other) { m_total += other.m_total; }
    qint64 clamped() const;

private:
    __int128 m_total = 0;
};
