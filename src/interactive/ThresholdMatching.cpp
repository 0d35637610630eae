/*
 * Chooses which interpretation threshold applies to a measured value and gives its label. Numeric
 * and category thresholds share two templates: bestLabel keeps the labelled thresholds that hold,
 * and sortedDescending brings the winner to the front. The exported functions only supply the list
 * and, for categories, the extra condition.
 */
#include "interactive/ThresholdMatching.h"

#include <algorithm>
#include <cmath>

namespace {

// A strict weak order: numbers by value, highest first, and every NaN after them, all NaNs
// alike. A plain "greater than" is no order once NaN takes part, and a sort must have one.
bool ranksHigher(double a, double b)
{
    if (std::isnan(a))
        return false;
    if (std::isnan(b))
        return true;
    return a > b;
}

template <typename Threshold>
QList<Threshold> sortedDescending(QList<Threshold> thresholds)
{
    // The stable sort is what lets the threshold listed first win among equal values; std::sort
    // could swap them.
    std::stable_sort(thresholds.begin(), thresholds.end(),
                     [](const Threshold& a, const Threshold& b) { return ranksHigher(a.value, b.value); });
    return thresholds;
}

template <typename Threshold, typename Predicate>
std::optional<QString> bestLabel(const QList<Threshold>& thresholds, double measured, Predicate isCandidate)
{
    QList<Threshold> holding;
    for (const Threshold& threshold : thresholds) {
        if (!threshold.label.isEmpty() && isCandidate(threshold) && evaluate(threshold.op, measured, threshold.value))
            holding.append(threshold);
    }
    // constFirst below needs a non-empty list.
    if (holding.isEmpty())
        return std::nullopt;
    // For a measured 12 with "≥ 5", "≥ 10" and "≥ 20", the first two hold and the label of "≥ 10"
    // is returned.
    return sortedDescending(std::move(holding)).constFirst().label;
}

} // namespace

QList<NumericThreshold> sortNumericThresholdsDescending(QList<NumericThreshold> thresholds)
{
    return sortedDescending(std::move(thresholds));
}

QList<CategoryThreshold> sortCategoryThresholdsDescending(QList<CategoryThreshold> thresholds)
{
    return sortedDescending(std::move(thresholds));
}

bool anyThresholdHolds(const QList<NumericThreshold>& thresholds, double measured)
{
    return std::any_of(thresholds.begin(), thresholds.end(), [measured](const NumericThreshold& threshold) {
        return evaluate(threshold.op, measured, threshold.value);
    });
}

std::optional<QString> bestMatchingLabel(const QList<NumericThreshold>& thresholds, double measured)
{
    return bestLabel(thresholds, measured, [](const NumericThreshold&) { return true; });
}

std::optional<QString> bestMatchingLabel(const QList<CategoryThreshold>& thresholds, const QString& category,
                                         double measured)
{
    // Categories are compared exactly, upper and lower case included.
    return bestLabel(thresholds, measured,
                     [&category](const CategoryThreshold& threshold) { return threshold.category == category; });
}
