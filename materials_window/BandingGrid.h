#pragma once

// The banding materials grid of the Raw Materials tab: a simple grid over the database's banding
// list, with its fifteen columns (the notes never shown), its right-click menu and its clipboard form.

#include "grids/SimpleGDMsp.h"
#include "materials_edit/GridSourceCollectionAdaptor.h"

#include <memory>

namespace BandingGridColumn
{
enum Index
{
    Name,
    Code,
    Units,
    UnitCost,
    ThicknessDecrement,
    Overhang,
    Height,
    Thickness,
    Vendor,
    Bin,
    Markup,
    Tax1,
    Tax2,
    Roll,
    Notes,
    Count
};
} // namespace BandingGridColumn

namespace BandingGridSetting
{
inline constexpr int FirstMenuCommand = 6120;
// The banding grid's place among the update hint's simple-grid hints.
inline constexpr int GridHintIndex = 1;
inline constexpr wchar_t ClipboardFormatName[] = L"PKX_BANDINGSC";
} // namespace BandingGridSetting

// Built once by the tab with itself as host.
std::shared_ptr<SimpleGDMsp> BuildBandingGrid(GridHost* host,
                                              GridSourceCollectionAdaptor::PinnedQuery pinned = {});
