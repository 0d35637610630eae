#pragma once

#include "model/document/PanelButton.h"

#include <QList>
#include <QSet>
#include <QSizeF>
#include <QUuid>

// Every way the store frees buttons from one another, each in one place: the "remove
// overlaps" command, the push that clears buttons just moved or resized on the canvas, and the
// slide that puts a new, pasted or floating button below the ones it would cover.
class OverlapResolver {
public:
    // Frames overlap when their interiors share area; frames that only touch along an edge or
    // at a corner do not.
    static bool framesOverlap(const PanelButton& a, const PanelButton& b);

    // Top to bottom (by y, equal tops in list order), each button drops below every button
    // already placed whose x range it shares, plus `gap`. Only y changes, and only downwards;
    // nothing is kept inside the canvas and the list order stays.
    static void stack(QList<PanelButton>& buttons, double gap);

    // While a button whose id is in `movedIDs` overlaps a button that was not moved, the whole
    // moved group steps right and down by `step`, each button stopping at the canvas's right
    // and bottom edges. Gives up after `maxPasses` passes, so a group pinned in a corner stays
    // where the last pass left it. True when anything moved.
    static bool pushClear(QList<PanelButton>& buttons, const QSet<QUuid>& movedIDs, QSizeF canvas, double step,
                          int maxPasses);

    // Moves `button` down by whole steps until it overlaps none of `others` (those with its own
    // id aside), never lower than `lowestY`, where it stays, overlapping or not. A step that is
    // not a positive finite number leaves it where it is.
    static void slideDown(PanelButton& button, const QList<PanelButton>& others, double step, double lowestY);
};
