#pragma once

class GeneralSettings;

// What the numeric display styles page shows: the indexes of its radios and lists, taken from the
// settings copy and stored back into it.
struct DisplayStyleChoice
{
    enum StyleIndex
    {
        FractionalInches,
        FeetAndInches,
        DecimalInches,
        Centimetres,
        Millimetres
    };
    static constexpr int LeftAlignment = 33;
    static constexpr int RightAlignment = 34;
    static constexpr int PrecisionCount = 4;

    int style = Millimetres;
    int precision = PrecisionCount - 1; // -1: the list has no selection
    int decimals = 0;
    bool rightAligned = true;
    int partNumberStyle = 0;
    bool cadStyle = false;
    bool hideUnits = false;

    static DisplayStyleChoice FromSettings(const GeneralSettings& settings);
    // Fractions are chosen by precision, the other styles by decimals.
    static bool IsFractional(int style) { return style == FractionalInches || style == FeetAndInches; }
    static bool OffersCadStyle(int style) { return style == FeetAndInches || style == DecimalInches; }
    // The most decimals the style offers.
    static int MaxDecimals(int style);
    // Feet and inches always carry their unit marks, so the box starts unchecked with them.
    static bool ShowsHideUnits(const GeneralSettings& settings);

    // A precision without a selection keeps the stored one: the store must never hold 0.
    void StoreInto(GeneralSettings& settings) const;
};
