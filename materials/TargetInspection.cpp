/*
 * Keeps one shared set of inspection functions, empty until Install replaces the whole set.
 */
#include "materials/TargetInspection.h"

namespace
{
TargetInspection& Current()
{
    static TargetInspection inspection;
    return inspection;
}
}

const TargetInspection& TargetInspection::Get()
{
    return Current();
}

void TargetInspection::Install(TargetInspection inspection)
{
    Current() = std::move(inspection);
}
