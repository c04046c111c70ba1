#pragma once

// Preferences the raw materials model reads; before the preferences store exists the table's
// defaults stand in.
namespace MaterialPrefs
{
inline constexpr int NominalWidthIncrement = 4007;
inline constexpr int Thickness = 4020;
inline constexpr int SheetWidth = 4021;
inline constexpr int SheetLength = 4022;
inline constexpr int MetricThickness = 4023;
inline constexpr int MetricSheetWidth = 4024;
inline constexpr int MetricSheetLength = 4025;
inline constexpr int DefaultLumberYield = 3029;
inline constexpr int FancyAnnotationSheetGoods = 2113;
inline constexpr int FancyAnnotationDimLumber = 2116;

double GetDouble(int id, double fallback);
int GetInt(int id, int fallback);
bool GetBool(int id, bool fallback);
bool IsMetric();
}
