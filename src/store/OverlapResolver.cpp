/*
 * Separates overlapping buttons by changing their positions in place, never their sizes or list
 * order. The stacking command looks only at shared x ranges, while the push and the slide test
 * whole frames with framesOverlap(). The push moves a group in both directions and keeps it inside
 * the canvas; the slide moves one button down to a given limit.
 */
#include "store/OverlapResolver.h"

#include "store/GridSnapping.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numeric>
#include <vector>

namespace {

bool spansOverlap(double start1, double length1, double start2, double length2)
{
    // The length of the shared stretch: 0 to 10 and 8 to 20 share 2, while 0 to 10 and 10 to 20
    // share 0 and do not overlap.
    return std::min(start1 + length1, start2 + length2) - std::max(start1, start2) > 0;
}

} // namespace

bool OverlapResolver::framesOverlap(const PanelButton& a, const PanelButton& b)
{
    return spansOverlap(a.x, a.width, b.x, b.width) && spansOverlap(a.y, a.height, b.y, b.height);
}

void OverlapResolver::stack(QList<PanelButton>& buttons, double gap)
{
    std::vector<qsizetype> order(size_t(buttons.size()));
    std::iota(order.begin(), order.end(), qsizetype(0));
    // Sorts indices rather than buttons, which leaves the list as it is; the stable sort keeps
    // equal tops in list order.
    std::stable_sort(order.begin(), order.end(), [&buttons](qsizetype a, qsizetype b) { return buttons[a].y < buttons[b].y; });
    std::vector<qsizetype> placed;
    placed.reserve(order.size());
    for (const qsizetype index : order) {
        PanelButton& current = buttons[index];
        double y = current.y;
        for (const qsizetype other : placed) {
            const PanelButton& below = buttons[other];
            // Height is not compared, so a button also moves when it merely stands closer than the
            // gap: tops 0 and 32, height 30 and gap 5 put the second at 35.
            if (current.x < below.x + below.width && below.x < current.x + current.width)
                y = std::max(y, below.y + below.height + gap);
        }
        current.y = y;
        placed.push_back(index);
    }
}

bool OverlapResolver::pushClear(QList<PanelButton>& buttons, const QSet<QUuid>& movedIDs, QSizeF canvas, double step,
                                int maxPasses)
{
    std::vector<qsizetype> moved, others;
    for (qsizetype index = 0; index < buttons.size(); ++index)
        (movedIDs.contains(buttons[index].id) ? moved : others).push_back(index);
    if (moved.empty())
        return false;
    const auto anyOverlap = [&] {
        for (const qsizetype m : moved) {
            for (const qsizetype o : others) {
                if (framesOverlap(buttons[m], buttons[o]))
                    return true;
            }
        }
        return false;
    };
    bool changed = false;
    // The test runs before each pass, so a group that is already clear does not move; overlaps
    // within the moved group do not count.
    for (int pass = 1; pass <= maxPasses && anyOverlap(); ++pass) {
        for (const qsizetype m : moved) {
            PanelButton& button = buttons[m];
            button.x = clampIntoCanvas(button.x + step, button.width, canvas.width());
            button.y = clampIntoCanvas(button.y + step, button.height, canvas.height());
        }
        changed = true;
    }
    return changed;
}

void OverlapResolver::slideDown(PanelButton& button, const QList<PanelButton>& others, double step, double lowestY)
{
    if (!(step > 0) || !std::isfinite(step))
        return;
    // Rather than trying every step, jump past the lowest bottom edge of the buttons that block
    // the current place: every step before it is blocked by that same button, so the result is
    // the one of stepping, and the walk ends after at most one jump per button.
    const double start = button.y;
    double steps = 0;
    double y = start;
    // A button that starts at or below the limit skips the loop and keeps its place.
    while (y < lowestY) {
        PanelButton candidate = button;
        candidate.y = y;
        double clearBelow = -std::numeric_limits<double>::infinity();
        for (const PanelButton& other : others) {
            if (other.id != button.id && framesOverlap(candidate, other))
                clearBelow = std::max(clearBelow, other.y + other.height);
        }
        if (clearBelow == -std::numeric_limits<double>::infinity())
            break;
        // From 5 with step 10 and a blocking edge at 32, ceil(27 / 10) gives 3 steps and y 35. At
        // least one step is added each time, so rounding cannot hold the walk in place.
        steps = std::max(steps + 1, std::ceil((clearBelow - start) / step));
        // Past every blocker even where rounding leaves the grid line a hair above its edge.
        y = std::min(std::max(start + steps * step, clearBelow), lowestY);
    }
    button.y = y;
}
