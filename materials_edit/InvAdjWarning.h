#pragma once

#include "platform/core/CString.h"

class CDimLumber;
class CRoughLumber;
class CSheetGoodEx;
class IDLSC;
class IRLSC;
class ISGSC;

// InvAdj: inventory adjustment. The warning about one stock item: the values it shows and which
// of them it hides.
struct InvAdjWarning
{
    enum Kind
    {
        // The database has no such item; it will be added (OK or Cancel).
        WillBeAdded = 0,
        // The item has too little inventory; nothing was adjusted (OK only).
        Insufficient = 1
    };

    int kind = WillBeAdded;
    // Show the nominal sizes, bin, vendor, markup and taxes too.
    bool details = false;

    CString materialType;
    CString materialName;
    CString thickness;
    CString width;
    CString length;
    CString tbTrim;
    CString lrTrim;
    CString units;
    CString nominalThickness;
    CString nominalWidth;
    CString bin;
    CString vendor;
    CString markup;
    CString tax1;
    CString tax2;

    bool hideNominalThickness = false;
    bool hideNominalWidth = false;
    bool hideTrims = false;
};

// The values of the item: the material's kind and name and the row's sizes and stock details.
void FillInvAdjWarning(InvAdjWarning& warning, const CRoughLumber& material, const IRLSC& row);
void FillInvAdjWarning(InvAdjWarning& warning, const CDimLumber& material, const IDLSC& row);
void FillInvAdjWarning(InvAdjWarning& warning, const CSheetGoodEx& material, const ISGSC& row);
