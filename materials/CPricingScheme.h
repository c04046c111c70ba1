#pragma once

#include "platform/core/CObject.h"
#include "platform/core/CString.h"

// A pricing unit (per board foot, per sheet, ...). Schemes hold no data: the class alone is what
// is stored, and every instance of a class prices the same way.
class CPricingScheme : public CObject
{
    DECLARE_SERIAL(CPricingScheme)

public:
    CPricingScheme() = default;
    ~CPricingScheme() override = default;

    // A new scheme of the same class, owned by the caller; none for the family bases.
    virtual CPricingScheme* Clone() const { return nullptr; }
    virtual CString GetUnitText() const { return CString(); }
    // Unique across all families (1 to 19); 0 for the bases.
    virtual int GetUnitCode() const { return 0; }
};

// Metres from inches, as every metric unit of the schemes converts.
double InchesToMeters(double inches);

// Inches per unit area and volume.
inline constexpr double kSquareInchesPerFoot = 144.0;
inline constexpr double kCubicInchesPerFoot = 1728.0;
inline constexpr double kSquareInchesPerMeter = 1550.0;
inline constexpr double kInchesPerFoot = 12.0;
