#pragma once

class CMilledPart;

// One row of the take-off list: a part with a count, and on the shown diagram's tab whether
// these copies lie turned. The rows belong to the take-off list manager.
struct TAKEOFFITEM
{
    CMilledPart* Part = nullptr;
    // Selected Diagram: copies on the diagram in this turn; the other tabs: placed and pinned copies.
    int Count = 0;
    bool IsRotated = false;

    // The grid framework's row copy (the list is never edited).
    TAKEOFFITEM* Clone() const { return new TAKEOFFITEM(*this); }
};
