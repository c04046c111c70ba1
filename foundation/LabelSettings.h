#pragma once

#include "platform/core/CString.h"

// A font of the label sheet; height is the font chooser's (negative) cell
// height, pointSize is in tenths of a point.
struct LabelFont
{
    CString face = _T("Verdana");
    int height = -11;
    int pointSize = 80;
    int weight = 400;
    bool italic = false;
};

// The label sheet: geometry in inches and what each label shows.
struct LabelSettings
{
    double labelWidth = 2.625;
    double labelHeight = 1.0;
    int numberAcross = 3;
    int numberDown = 10;
    double paperWidth = 8.5;
    double paperHeight = 11.0;
    double sideMargin = 0.1875;
    double topMargin = 0.5;
    double horizontalGap = 0.125;
    double verticalGap = 0.0;
    bool onePerCopy = true;
    bool showDescription = true;
    bool showSubAssembly = false;
    bool showDimensions = true;
    bool dimensionsAsCut = false;
    bool showCopies = true;
    bool showNotes = false;
    bool showMaterialName = false;
    bool showInfo = false;
    LabelFont labelFont;
    LabelFont infoFont;
};
