/*
 * Checks the fonts, pens and colours that the shared UIResources makes from the preferences. The
 * fixture installs a fake store with known values and has the object remake everything. A test
 * then changes a preference, calls ReloadFonts or RefreshBandingPens, and looks at the result;
 * without that call the fonts and pens keep their earlier values. The last test stands outside the
 * fixture and runs with no store at all, to see the built-in defaults.
 */
#include "ui_resources/UIResources.h"
#include "foundation/PreferenceIds.h"
#include "tests/common/FoundationTestSupport.h"
#include "tests/common/UiTestEnvironment.h"
#include "ui_resources/PointFonts.h"

#include <gtest/gtest.h>

namespace
{
// Each test sets the preferences it reads and remakes what it checks from them.
class UIResourcesFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The store has to be in place before the resources are remade below. The raw pointer is
        // kept so that tests can change values later.
        UserPrefsBase::SetInstance(prefs = new FakePrefs);
        prefs->texts[PrefId::FontGridFace] = L"Verdana";
        prefs->texts[PrefId::FontDiagramFace] = L"Verdana";
        prefs->texts[PrefId::FontDiagramStatsFace] = L"Verdana";
        prefs->integers[PrefId::FontGridHeight] = 85;
        prefs->integers[PrefId::FontDiagramHeight] = 80;
        prefs->integers[PrefId::BandingPrimaryColor] = 3975740;
        prefs->integers[PrefId::BandingSecondaryColor] = 16750899;
        prefs->integers[PrefId::BandingOtherColor] = 3342516;
        resources = UIResources::Instance();
        // Whatever the shared object held before, these two calls bring it in line with the values
        // above, so tests do not depend on their order.
        resources->ReloadFonts();
        resources->RefreshBandingPens();
    }
    // The store gives up the fake preferences here, so prefs must not be used afterwards.
    void TearDown() override { UserPrefsBase::SetInstance(nullptr); }

    // The store owns the preferences while the test runs.
    FakePrefs* prefs = nullptr;
    std::shared_ptr<UIResources> resources;
};

TEST_F(UIResourcesFixture, OneInstanceIsTheProgramWideBase)
{
    EXPECT_EQ(UIResources::Instance(), resources);
    // The cast converts to the base before comparing, so both sides are addresses of the same base
    // part.
    EXPECT_EQ(GetSharedUIResourcesBase().get(), static_cast<UIResourcesBase*>(resources.get()));
    // Comparing addresses shows that the base hands out the very same font, not an equal one.
    EXPECT_EQ(&GetSharedUIResourcesBase()->GetGridFont(), &resources->GetGridFont());
    EXPECT_EQ(&GetSharedUIResourcesBase()->GetGridItalicFont(), &resources->GetGridItalicFont());
}

// Sizes are whole tenths, so 85 means 8.5 points. The limits 20 and 300 pass unchanged, 301 falls
// to 300 and 10 rises to 20. A negative value counts as unset: -5 gives 85, not the lower limit
// 20.
TEST_F(UIResourcesFixture, GridFontsFollowTheGridSizeInTenthsOfAPoint)
{
    const struct
    {
        int preference;
        int tenths;
        float points;
    } cases[] = {{85, 85, 8.5F},
                 {120, 120, 12.0F},
                 {20, 20, 2.0F},
                 {300, 300, 30.0F},
                 // Unset: the default; out of the store's range: its nearest end.
                 {0, 85, 8.5F},
                 {-5, 85, 8.5F},
                 {301, 300, 30.0F},
                 {10, 20, 2.0F}};
    for (const auto& c : cases)
    {
        prefs->integers[PrefId::FontGridHeight] = c.preference;
        resources->ReloadFonts();
        // The preference is printed on failure, because all cases share these lines.
        EXPECT_EQ(resources->GetGridFont().m_nPointSize, c.tenths) << c.preference;
        EXPECT_EQ(resources->GetGridBoldFont().m_nPointSize, c.tenths) << c.preference;
        EXPECT_EQ(resources->GetGridItalicFont().m_nPointSize, c.tenths) << c.preference;
        EXPECT_FLOAT_EQ(resources->GetGridFontSize(), c.points) << c.preference;
    }
}

TEST_F(UIResourcesFixture, GridFontFamilyHasItsWeightsAndFace)
{
    prefs->texts[PrefId::FontGridFace] = L"Tahoma";
    resources->ReloadFonts();
    const struct
    {
        CFont* font;
        LONG weight;
        BYTE italic;
    } cases[] = {{&resources->GetGridFont(), FW_NORMAL, 0},
                 {&resources->GetGridBoldFont(), FW_BOLD, 0},
                 {&resources->GetGridItalicFont(), FW_NORMAL, 1}};
    for (const auto& c : cases)
    {
        LOGFONT lf{};
        // Ends the test if the font cannot be read, instead of comparing a zeroed description.
        ASSERT_TRUE(c.font->GetLogFont(&lf));
        EXPECT_EQ(CString(lf.lfFaceName), CString(L"Tahoma"));
        EXPECT_EQ(lf.lfWeight, c.weight);
        EXPECT_EQ(lf.lfItalic, c.italic);
    }
}

TEST_F(UIResourcesFixture, DiagramFontsFromTheirPreferencesAndFixedFonts)
{
    prefs->texts[PrefId::FontDiagramFace] = L"Arial";
    prefs->texts[PrefId::FontDiagramStatsFace] = L"Courier";
    prefs->integers[PrefId::FontDiagramHeight] = 100;
    resources->ReloadFonts();
    LOGFONT lf{};
    resources->GetDiagramFont().GetLogFont(&lf);
    EXPECT_EQ(CString(lf.lfFaceName), CString(L"Arial"));
    EXPECT_EQ(resources->GetDiagramFont().m_nPointSize, 100);
    EXPECT_FLOAT_EQ(resources->GetDiagramFontSize(), 10.0F);
    resources->GetDiagramStatsFont().GetLogFont(&lf);
    EXPECT_EQ(CString(lf.lfFaceName), CString(L"Courier"));
    // The diagram height is 100 here, so 85 shows that the statistics font takes only its face
    // from the preferences.
    EXPECT_EQ(resources->GetDiagramStatsFont().m_nPointSize, 85);
    resources->GetSmallVerdanaFont().GetLogFont(&lf);
    EXPECT_EQ(CString(lf.lfFaceName), CString(L"Verdana"));
    // Both diagram faces were changed above and the height is 100, yet this font stays Verdana at
    // 8 points.
    EXPECT_EQ(resources->GetSmallVerdanaFont().m_nPointSize, 80);
    EXPECT_EQ(resources->GetMainTabFont().m_nPointSize, 85);
    EXPECT_EQ(resources->GetGuiFont().GetStockIndex(), DEFAULT_GUI_FONT);
}

TEST_F(UIResourcesFixture, RefreshingBandingPensChangesOnlyTheChangedColour)
{
    // Copied before the refresh, to compare with the pens after it.
    const COLORREF secondary = resources->GetSecondaryBandingPen().m_crColor;
    const COLORREF other = resources->GetOtherBandingPen().m_crColor;
    EXPECT_EQ(resources->GetPrimaryBandingPen().m_crColor, COLORREF(3975740));
    // A COLORREF keeps red in its lowest byte, so this is red 0x56, green 0x34 and blue 0x12.
    prefs->integers[PrefId::BandingPrimaryColor] = 0x123456;
    resources->RefreshBandingPens();
    EXPECT_EQ(resources->GetPrimaryBandingPen().m_crColor, COLORREF(0x123456));
    EXPECT_EQ(resources->GetSecondaryBandingPen().m_crColor, secondary);
    EXPECT_EQ(resources->GetOtherBandingPen().m_crColor, other);
    // One banding pen, one light pen and the dark pen stand for the shared width and style.
    for (CPen* pen :
         {&resources->GetPrimaryBandingPen(), &resources->GetLightPen1(), &resources->GetDarkPen()})
    {
        EXPECT_EQ(pen->m_nWidth, 5);
        EXPECT_EQ(pen->m_nStyle, PS_SOLID);
    }
    EXPECT_EQ(resources->GetLightPen1().m_crColor, COLORREF(0xC8C8C8));
    EXPECT_EQ(resources->GetLightPen2().m_crColor, COLORREF(0xC8C8C8));
    EXPECT_EQ(resources->GetDarkPen().m_crColor, COLORREF(0x7878A0));
}

TEST_F(UIResourcesFixture, BandingColourByKind)
{
    // There is no refresh after these changes: the colour is read from the preferences at the
    // call, not taken from the pens. Kind 1 gives the primary colour, 2 the secondary, and the
    // others tried, 0, 3 and -1, give the third.
    prefs->integers[PrefId::BandingPrimaryColor] = 1;
    prefs->integers[PrefId::BandingSecondaryColor] = 2;
    prefs->integers[PrefId::BandingOtherColor] = 3;
    const struct
    {
        int kind;
        COLORREF colour;
    } cases[] = {{1, 1}, {2, 2}, {0, 3}, {3, 3}, {-1, 3}};
    for (const auto& c : cases)
        EXPECT_EQ(UIResources::GetBandingColor(c.kind), c.colour) << c.kind;
}

TEST_F(UIResourcesFixture, PointFontMakersDescribeTheirFont)
{
    prefs->integers[PrefId::FontBoldDiagramDimsHeight] = 110;
    prefs->integers[PrefId::FontSmallPartsHeight] = 60;
    CFont font;
    // The font starts out holding something, so each maker below has to replace an existing font.
    font.CreatePointFont(200, L"Old");
    LOGFONT lf{};

    CreatePointFontFromSpec(font, nullptr, {L"Arial", 90, FW_BOLD, true});
    font.GetLogFont(&lf);
    EXPECT_EQ(CString(lf.lfFaceName), CString(L"Arial"));
    EXPECT_EQ(font.m_nPointSize, 90);
    EXPECT_EQ(lf.lfWeight, FW_BOLD);
    EXPECT_EQ(lf.lfItalic, 1);

    // A vertical font is turned by 900 tenths of a degree, that is 90 degrees, in both escapement
    // and orientation.
    CreatePointFontEx(font, nullptr, L"Verdana", 70, true, true);
    font.GetLogFont(&lf);
    EXPECT_EQ(font.m_nPointSize, 70);
    EXPECT_EQ(lf.lfWeight, FW_BOLD);
    EXPECT_EQ(lf.lfItalic, 0);
    EXPECT_EQ(lf.lfEscapement, 900);
    EXPECT_EQ(lf.lfOrientation, 900);
    EXPECT_EQ(lf.lfOutPrecision, OUT_TT_ONLY_PRECIS);
    EXPECT_EQ(lf.lfClipPrecision, CLIP_LH_ANGLES);
    // The same font made level again: nothing of the vertical or bold settings may linger.
    CreatePointFontEx(font, nullptr, L"Verdana", 70, false, false);
    font.GetLogFont(&lf);
    EXPECT_EQ(lf.lfEscapement, 0);
    EXPECT_EQ(lf.lfWeight, FW_NORMAL);

    // This maker and the next read their own height preferences, 110 and 60, not the diagram
    // height of 80.
    CreateBoldDimsFont(font, nullptr);
    EXPECT_EQ(font.m_nPointSize, 110);
    CreateSmallPartsFont(font, nullptr);
    EXPECT_EQ(font.m_nPointSize, 60);
}

TEST(UIResourcesWithoutPreferences, DefaultsStandIn)
{
    // Set here as well, so the test does not rely on an earlier one having removed its store.
    UserPrefsBase::SetInstance(nullptr);
    auto resources = UIResources::Instance();
    // Remakes the fonts without a store, so that values from earlier preferences are not what gets
    // checked.
    resources->ReloadFonts();
    resources->RefreshBandingPens();
    EXPECT_EQ(resources->GetGridFont().m_nPointSize, 85);
    EXPECT_EQ(resources->GetDiagramFont().m_nPointSize, 80);
    EXPECT_EQ(resources->GetPrimaryBandingPen().m_crColor, COLORREF(3975740));
    EXPECT_EQ(resources->GetSecondaryBandingPen().m_crColor, COLORREF(16750899));
    EXPECT_EQ(resources->GetOtherBandingPen().m_crColor, COLORREF(3342516));
    LOGFONT lf{};
    resources->GetMainTabFont().GetLogFont(&lf);
    EXPECT_EQ(CString(lf.lfFaceName), CString(L"Tahoma"));
}
} // namespace
