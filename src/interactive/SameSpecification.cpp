/*
 * Compares two panel definitions by value while letting NaN thresholds match each other. The plain
 * comparison runs first, and only when it fails are both sides copied into a NaNClearing and
 * compared again.
 */
#include "interactive/SameSpecification.h"

#include <cmath>

namespace {

// Clears every NaN threshold value to 0 and notes, threshold by threshold in one fixed order,
// which ones were NaN.
class NaNClearing {
public:
    explicit NaNClearing(InteractivePanelSpec spec) : m_spec(std::move(spec))
    {
        clear(m_spec.criticalThresholds);
        clear(m_spec.totalThresholds);
        for (CategoryThreshold& threshold : m_spec.categoryThresholds)
            clear(threshold.value);
        for (PanelItem& item : m_spec.items) {
            auto* finding = std::get_if<InteractiveFinding>(&item.row);
            auto* numeric = finding ? std::get_if<InteractiveFindingInput::Numeric>(&finding->input.answer) : nullptr;
            if (numeric)
                clear(numeric->thresholds);
        }
    }

    // The flags keep a cleared NaN apart from a real 0: both read 0 in m_spec, but one has true
    // and the other false in m_wasNaN.
    bool matches(const NaNClearing& other) const { return m_wasNaN == other.m_wasNaN && m_spec == other.m_spec; }

private:
    void clear(QList<NumericThreshold>& thresholds)
    {
        for (NumericThreshold& threshold : thresholds)
            clear(threshold.value);
    }
    void clear(double& value)
    {
        // Noted before the value is overwritten, and for ordinary numbers too, so that positions
        // in m_wasNaN line up.
        m_wasNaN.append(std::isnan(value));
        if (std::isnan(value))
            value = 0;
    }

    InteractivePanelSpec m_spec;
    QList<bool> m_wasNaN;
};

} // namespace

bool isSameSpecification(const InteractivePanelSpec& a, const InteractivePanelSpec& b)
{
    return a == b || NaNClearing(a).matches(NaNClearing(b));
}
