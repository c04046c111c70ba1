#pragma once

#include "platform/core/CString.h"

// PSO: primary, secondary or other. What a chooser shows of one edge, or of all edges, of the
// edited parts.
struct PSOChooserState
{
    // Banded on all of the parts or on none.
    bool onOffUniform = true;
    // The parts agree on the mode.
    bool same = true;
    // 0 none, 1 primary, 2 secondary, 3 other.
    int mode = 0;
    // The description of the chosen material; empty when there is none.
    CString text;

    bool operator==(const PSOChooserState&) const = default;
};
