#pragma once

#include "platform/core/CString.h"

// What the material-type column of a parts import names.
enum class MaterialTypeName
{
    Blank,
    RoughLumber,
    DimLumber,
    SheetGood,
    Primary,
    Secondary,
    OtherItems,
    Labor,
    Unknown
};

// Compared ignoring case with the full and the abbreviated form of each kind's texts.
MaterialTypeName ClassifyMaterialType(const CString& text);
bool IsMilledTypeName(MaterialTypeName name);
