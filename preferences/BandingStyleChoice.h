#pragma once

// The banding page's summary style as its radios and boxes show it, and back. Styles: 0 width and
// length edges, 1 and 2 front-back-left-right (2 brief), 3 primary/secondary letters, 4 and 5
// short and long edges (5 brief).
struct BandingStyleChoice
{
    enum Radio
    {
        WidthLength,
        FrontBackLeftRight,
        PrimarySecondary,
        ShortLong
    };

    Radio radio = WidthLength;
    bool briefShortLong = false;
    bool briefFrontBack = false;
    bool useCodes = false;

    static BandingStyleChoice FromSettings(int style, bool useCodes);
    int Style() const;

    bool BriefShortLongEnabled() const { return radio == ShortLong; }
    bool BriefFrontBackEnabled() const { return radio == FrontBackLeftRight; }
    // Codes only make sense where the summary names each edge's banding.
    bool UseCodesEnabled() const
    {
        return (radio == FrontBackLeftRight && briefFrontBack) || radio == PrimarySecondary;
    }
    // A disabled code box is also unchecked.
    void UpdateStates()
    {
        if (!UseCodesEnabled())
            useCodes = false;
    }
};
