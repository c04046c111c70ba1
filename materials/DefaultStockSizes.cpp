/*
 * Supplies the default thickness, sheet width and sheet length for the unit system in use. Each
 * getter gives Preferred a metric and an inch preference, both with a built-in default, and
 * MaterialPrefs::IsMetric picks the pair. The built-in values are created on first use and
 * returned by reference.
 */
#include "materials/DefaultStockSizes.h"

#include "materials/MaterialPrefs.h"

namespace
{
constexpr double kMillimetresPerInch = 25.4;

CDimension FromMillimetres(double mm)
{
    // Metric sizes are held in inches too: 19 mm becomes 19 / 25.4, about 0.748, which is not
    // quite the 0.75 of the inch default.
    return CDimension::FromInches(mm / kMillimetresPerInch);
}

CDimension Preferred(int metricId, const CDimension& metric, int inchId, const CDimension& inches)
{
    // Both branches read the preference as inches, the metric one included, so its 1200 mm width
    // default is passed as about 47.244.
    if (MaterialPrefs::IsMetric())
        return CDimension::FromInches(MaterialPrefs::GetDouble(metricId, metric.GetInches()));
    return CDimension::FromInches(MaterialPrefs::GetDouble(inchId, inches.GetInches()));
}
}

const CDimension& DefaultThicknessInches()
{
    static const CDimension value = CDimension::FromInches(0.75);
    return value;
}
const CDimension& DefaultSheetWidthInches()
{
    static const CDimension value = CDimension::FromInches(48);
    return value;
}
const CDimension& DefaultSheetLengthInches()
{
    static const CDimension value = CDimension::FromInches(96);
    return value;
}
const CDimension& DefaultThicknessMetric()
{
    static const CDimension value = FromMillimetres(19);
    return value;
}
const CDimension& DefaultSheetWidthMetric()
{
    static const CDimension value = FromMillimetres(1200);
    return value;
}
const CDimension& DefaultSheetLengthMetric()
{
    // About 94.488 inches, shorter than the 96 of the inch default.
    static const CDimension value = FromMillimetres(2400);
    return value;
}

CDimension GetDefaultThickness()
{
    return Preferred(MaterialPrefs::MetricThickness, DefaultThicknessMetric(), MaterialPrefs::Thickness,
                     DefaultThicknessInches());
}

CDimension GetDefaultSheetWidth()
{
    return Preferred(MaterialPrefs::MetricSheetWidth, DefaultSheetWidthMetric(), MaterialPrefs::SheetWidth,
                     DefaultSheetWidthInches());
}

CDimension GetDefaultSheetLength()
{
    return Preferred(MaterialPrefs::MetricSheetLength, DefaultSheetLengthMetric(), MaterialPrefs::SheetLength,
                     DefaultSheetLengthInches());
}
