/*
 * Looks up a tab's caption id in a table indexed by view type, after a range check.
 */
#include "shell/ViewType.h"

#include <array>
#include <cstddef>

namespace ViewType
{
namespace
{
constexpr std::array<int, Count> TabTexts = {5036, 5039, 5037, 5038, 5041, 5215, 5127, 5042};
}

int TabTextId(int viewType)
{
    return IsValid(viewType) ? TabTexts[static_cast<size_t>(viewType)] : 0;
}
} // namespace ViewType
