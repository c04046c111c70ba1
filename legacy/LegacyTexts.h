#pragma once

namespace legacy
{
// "[Edge-Banding]", the category older versions filed banding under.
inline constexpr int EdgeBandingCategoryText = 4019;
}
