#pragma once

#include "foundation/PreferenceIds.h"

// Preferences the raw materials model reads, named from the one list of ids; before the preferences
// store exists the table's defaults stand in.
namespace MaterialPrefs
{
inline constexpr int NominalWidthIncrement = PrefId::NumbersNominalWidthIncrement;
inline constexpr int Thickness = PrefId::DefaultThickness;
inline constexpr int SheetWidth = PrefId::DefaultSGWidth;
inline constexpr int SheetLength = PrefId::DefaultSGLength;
inline constexpr int MetricThickness = PrefId::DefaultMetricThickness;
inline constexpr int MetricSheetWidth = PrefId::DefaultMetricSGWidth;
inline constexpr int MetricSheetLength = PrefId::DefaultMetricSGLength;
inline constexpr int DefaultLumberYield = PrefId::RawMaterialsDefaultLumberYield;
inline constexpr int FancyAnnotationSheetGoods = PrefId::LayoutsFancyPartAnnotationSG;
inline constexpr int DisplayWidthFirst = PrefId::RegionalDisplayWxL;
inline constexpr int FancyAnnotationDimLumber = PrefId::LayoutsFancyPartAnnotationDL;

double GetDouble(int id, double fallback);
int GetInt(int id, int fallback);
bool GetBool(int id, bool fallback);
bool IsMetric();
}
