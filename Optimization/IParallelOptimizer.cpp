/*
 * Defines the optimizer interface's destructor out of line, giving its vtable one home.
 */
#include "Optimization/IParallelOptimizer.h"

namespace optimization
{

IParallelOptimizer::~IParallelOptimizer() {}

} // namespace optimization
