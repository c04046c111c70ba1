#pragma once

#include "commands/UpdateHint.h"

#include <cstdint>

// The change flags the materials give together again and again, built from the views' own flags.
namespace MaterialHints
{
// A cost that parts use changed: the bills and the pricing refresh (the two always go with the
// parts-and-materials flag).
inline constexpr uint64_t Costs =
    HintFlags::PartsAndMaterials | HintFlags::Pricing | HintFlags::BillOfMaterials;
// As Costs, and the raw-materials window shows the new cost.
inline constexpr uint64_t RawMaterialCosts = Costs | HintFlags::RawMaterials;
// Tax or markup terms changed: only the pricing refreshes.
inline constexpr uint64_t Prices = HintFlags::PartsAndMaterials | HintFlags::Pricing;
// As Prices, and the raw-materials window shows the new terms.
inline constexpr uint64_t RawMaterialPrices = Prices | HintFlags::RawMaterials;
// A milled material took another name: its parts, the material names and the bills refresh.
inline constexpr uint64_t Renamed = Costs | HintFlags::MaterialNames | HintFlags::MilledParts;
}
