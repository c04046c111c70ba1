/*
 * Anchors the sheet interface's vtable here through its one out-of-line virtual member.
 */
#include "Optimization/ITopLevelLayout.h"

namespace optimization
{

ITopLevelLayout::~ITopLevelLayout() {}

} // namespace optimization
