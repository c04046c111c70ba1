#pragma once

#include "foundation/CDimension.h"

// A length given in inches, as the tests write sizes.
inline CDimension In(double inches)
{
    return CDimension::FromInches(inches);
}
