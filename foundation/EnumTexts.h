#pragma once

#include "platform/core/CString.h"

// Texts of the program's small enumerations in the user's language, and back.

// 0 "Doesn't matter", 1 "With grain", 2 "Against grain"; others as 0.
CString FirstCutText(int direction);
// 0 "Standard Layout" .. 4 "Max. Bottom Off-Cut", 5 "Manual Edit"; others as 0.
CString LayoutStyleText(int style);
// 0 "Front", 1 "Back", 2 "Left", 3 "Right"; others as 0.
CString BandingEdgeText(int edge);

// Drop-down lists: every entry followed by a line feed.
CString FirstCutChoiceList();
CString LayoutStyleChoiceList();
CString MaterialKindChoiceList();
CString UnitChoiceList();

// False when the text names no value; the texts compared with are taken once,
// at the first call.
bool FirstCutFromText(const CString& text, int& direction);
bool LayoutStyleFromText(const CString& text, int& style);
bool LinealUnitFromText(const CString& text, int& unit);

// The text equals, ignoring case, the trimmed text of the id or else its
// trimmed header form; an id whose text trims to nothing never matches.
bool MatchesResourceText(const CString& text, int id);

bool IsSheetGoodKindText(const CString& text);
bool IsDimLumberKindText(const CString& text);
bool IsRoughLumberKindText(const CString& text);
bool IsLaborKindText(const CString& text);
bool IsOtherItemsKindText(const CString& text);
bool IsBandingKindText(const CString& text);
bool IsPrimaryMaterialText(const CString& text);
bool IsSecondaryMaterialText(const CString& text);
