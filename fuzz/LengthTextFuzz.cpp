// Length texts: any text in any display style is read without harm, and a length read from it
// shows as a text that reads back as the length shown.
#include "FuzzInput.h"

#include "foundation/CDimension.h"
#include "foundation/DimensionDisplayFormat.h"
#include "platform/core/TextEncoding.h"

#include <cmath>
#include <cstdint>
#include <string>

namespace
{
constexpr int Denominators[] = {1, 8, 16, 32, 64};
constexpr double InchesPerCentimetre = 0.393700787;
constexpr double InchesPerMillimetre = 0.0393700787;

DimensionDisplayFormat DisplayFrom(FuzzInput& input)
{
    DimensionDisplayFormat display;
    display.style =
        input.Range(DimensionDisplayFormat::FractionalInches, DimensionDisplayFormat::Millimetres);
    display.precisionIndex = input.Range(1, 4);
    const int maxDecimals = display.style == DimensionDisplayFormat::Centimetres   ? 2
                            : display.style == DimensionDisplayFormat::Millimetres ? 1
                                                                                   : 4;
    display.decimals = input.Range(0, maxDecimals);
    display.hideUnits = input.Bool();
    display.cadStyle = input.Bool();
    return display;
}

// Half the step of the shown number, in inches.
double ShownPrecision(const DimensionDisplayFormat& d)
{
    if (d.style <= DimensionDisplayFormat::FeetAndInches)
        return 0.5 / Denominators[d.precisionIndex];
    const double step = 0.5 * std::pow(10.0, -d.decimals);
    return d.style == DimensionDisplayFormat::DecimalInches ? step
           : d.style == DimensionDisplayFormat::Centimetres ? step * InchesPerCentimetre
                                                            : step * InchesPerMillimetre;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    FuzzInput input(data, size);
    const DimensionDisplayFormat display = DisplayFrom(input);
    const bool allowZero = input.Bool();
    const bool allowNegative = input.Bool();
    const std::vector<std::uint8_t> rest = input.Rest();
    const CString text = FromUtf8(std::string(rest.begin(), rest.end()));
    DimensionDisplayFormat::SetCurrent(display);

    const CDimension length = CDimension::Parse(text, allowZero, allowNegative);
    if (!length.IsValid())
    {
        if (length.GetFixedValue() != 0)
            FuzzFail("an invalid length is not zero");
        return 0;
    }
    if (!allowZero && length.GetFixedValue() == 0)
        FuzzFail("zero accepted where it is refused");
    if (!allowNegative && length.GetFixedValue() < 0)
        FuzzFail("a negative length accepted where it is refused");
    if (std::fabs(length.GetInches()) > 12000.0)
        FuzzFail("a length beyond the maximum accepted");

    // Feet and inches with neither marks nor the CAD form are not a length text.
    if (display.style == DimensionDisplayFormat::FeetAndInches && display.hideUnits && !display.cadStyle)
        return 0;
    const CString shown = length.Format();
    const CDimension back = CDimension::Parse(shown, true, true);
    if (!back.IsValid())
        FuzzFail("a shown length does not read back: " + ToUtf8(shown));
    if (std::fabs(back.GetInches() - length.GetInches()) >
        ShownPrecision(display) + 2.0 / CDimension::UnitsPerInch)
        FuzzFail("a shown length reads back as another length: " + ToUtf8(shown));
    // A negative length too small to show is "-0", which reads as zero and shows as 0.
    if (length.GetInches() < 0.0 && back.GetFixedValue() == 0)
        return 0;
    if (back.Format() != shown)
        FuzzFail("a shown length shows differently once read back: " + ToUtf8(shown));
    return 0;
}
