#pragma once

// The program-wide display settings of lengths. The preferences store pushes them at start-up
// and whenever the preferences change; parsing and formatting of lengths read them on any
// thread, so each setting is kept on its own atomically.
struct DimensionDisplayFormat
{
    // Display styles.
    static constexpr int FractionalInches = 1;
    static constexpr int FeetAndInches = 2;
    static constexpr int DecimalInches = 3;
    static constexpr int Centimetres = 4;
    static constexpr int Millimetres = 5;

    int style = FractionalInches;
    int precisionIndex = 4; // index into the fraction denominators 1, 8, 16, 32, 64
    int decimals = 2;       // decimal places of decimal inches, centimetres and millimetres
    bool hideUnits = false;
    bool cadStyle = false;
    int alignment = 34;        // alignment of length cells in grids (33 left, 34 right)
    int nominalSizeFormat = 1; // how nominal sizes of lumber show their names

    // A snapshot of the settings now in force.
    static DimensionDisplayFormat Current();
    // Puts every setting of the record in force at once (an export may set them for its run and
    // restore the snapshot it took).
    static void SetCurrent(const DimensionDisplayFormat& format);

    static int GetStyle();
    static void SetStyle(int style);
    static int GetPrecisionIndex();
    static void SetPrecisionIndex(int index);
    static int GetDecimals();
    static void SetDecimals(int decimals);
    static bool GetHideUnits();
    static void SetHideUnits(bool hide);
    static bool GetCadStyle();
    static void SetCadStyle(bool cad);
    static int GetAlignment();
    static void SetAlignment(int alignment);
    static int GetNominalSizeFormat();
    static void SetNominalSizeFormat(int format);
};
