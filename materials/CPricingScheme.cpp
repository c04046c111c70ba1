/*
 * Registers the pricing-scheme base for serialization and converts inches to metres.
 */
#include "materials/CPricingScheme.h"

#include "platform/core/CArchive.h"

IMPLEMENT_SERIAL(CPricingScheme, CObject, VERSIONABLE_SCHEMA | 15)

double InchesToMeters(double inches)
{
    return inches / 0.393700787 / 100.0;
}
