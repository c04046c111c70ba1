/*
 * Checks that settings written through GeneralSettingsEditCmd reach the preferences file and come
 * back from it. The fixture points the user folders at a temporary folder, installs a real
 * CUserPrefs there and starts a command history. A test edits a GeneralSettings copy and executes
 * a command built from it; a restart is played by loading another CUserPrefs from the same file.
 * The last test instead follows the shared dimension format that the same commands change, through
 * CDimension formatting and parsing.
 */
#include "commands/CmdHistory.h"
#include "document/GeneralSettings.h"
#include "document/GeneralSettingsEditCmd.h"
#include "foundation/CDimension.h"
#include "foundation/CUserPrefs.h"
#include "foundation/DimensionDisplayFormat.h"
#include "tests/common/FakeDoc.h"
#include "tests/common/FoundationTestSupport.h"
#include "tests/common/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <utility>
#include <variant>
#include <vector>

namespace
{
using G = GeneralSettings;

class PrefsRoundTripTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        std::filesystem::create_directories(root.Path() / "program");
        // release() gives the object up to UserPrefsBase, so the fixture must not delete it
        // afterwards.
        UserPrefsBase::SetInstance(Load().release());
        CreateCmdHistory(&doc);
    }
    void TearDown() override
    {
        CreateCmdHistory(nullptr);
        UserPrefsBase::SetInstance(nullptr);
        // Executed commands change the current dimension format, which lives outside the fixture.
        // Without this reset a later test could start in millimetres and fail where it expects 17
        // 3/4" before its first command.
        DimensionDisplayFormat::SetCurrent(DimensionDisplayFormat());
    }
    std::unique_ptr<CUserPrefs> Load()
    {
        auto prefs = std::make_unique<CUserPrefs>(root.Folder("program"));
        prefs->Load();
        return prefs;
    }
    // The settings as a new start of the program reads them from "Prefs.ini".
    GeneralSettings AfterRestart()
    {
        // Swaps in a new object filled from disk, so a value held merely in the old object's
        // memory is not seen. The new instance stays installed for the rest of the test.
        UserPrefsBase::SetInstance(Load().release());
        GeneralSettings settings;
        settings.ReadFromPrefs();
        return settings;
    }

    // Declared before folders, which is built from its path. Destruction runs in reverse, so the
    // override ends while the directory object still exists.
    TempFolder root;
    UserFoldersOverride folders{root.Path()};
    FakeDoc doc;
};

// A value other than the default for every setting a preference page or the wizard writes.
const std::vector<std::pair<int, G::Value>>& PageValues()
{
    // The type of each literal matters, because it picks the variant alternative, and two variants
    // holding different alternatives are never equal. That is why a width is written 49.0 and not
    // 49: as an int it would differ from the stored double and would also miss the tolerant
    // comparison.
    static const std::vector<std::pair<int, G::Value>> values = {
        {G::DimensionsStyle, 5},
        {G::DimensionsPrecision, 2},
        {G::DimensionsDecimals, 1},
        {G::HideDimensionUnits, true},
        {G::DimensionAlignment, 33},
        {G::PartNumberStyle, 2},
        {G::CadStyle, true},
        {G::FancyAnnotationSG, false},
        {G::FancyAnnotationDL, true},
        {G::IncludeComponentId, false},
        {G::OriginBottomLeft, true},
        {G::ShowOuterDims, false},
        {G::EnableAutoManualEdit, false},
        {G::ShowGrain, false},
        {G::MinSliceDisplayDim, 3.5},
        {G::RotateSliceDims, true},
        {G::ShowOffsets, true},
        {G::ProRateCosts, true},
        {G::OtherItemCategoriesOnly, true},
        {G::SkippedPartsAlert, false},
        {G::ImportFolder, CString(L"/srv/import/")},
        {G::ExportFolder, CString(L"/srv/export/")},
        {G::ComponentsFolder, CString(L"/srv/components/")},
        {G::AnsiFormat, false},
        {G::GridFace, CString(L"Some Face That Is Not Installed")},
        {G::GridHeight, 95},
        {G::DiagramFace, CString(L"DejaVu Sans")},
        {G::DiagramHeight, 100},
        {G::SmallPartsHeight, 60},
        {G::BoldDiagramDimsHeight, 70},
        {G::BoldPartColor, 0x2068FF},
        {G::NormalPartColor, 0x00FF00},
        {G::NormalPartPattern, 4},
        {G::SelectedPartColor, 0x0000FF},
        {G::SelectedPartPattern, -1},
        {G::PrintedPartColor, 0x808080},
        {G::PrintedPartPattern, 2},
        {G::ScreenWasteColor, 0x123456},
        {G::ScreenWastePattern, 0},
        {G::PrintedWasteColor, 0xFFFFFF},
        {G::PrintedWastePattern, 0xFFFF},
        {G::DisplayWxL, false},
        {G::AreaUnits, 2},
        {G::LinealUnits, 3},
        {G::CountPadding, true},
        {G::MaxDiagramsList, 12},
        {G::BandingDisplayStyle, 5},
        {G::BandingUseCodes, false},
        {G::ShowInfoOnLayout, true},
        {G::PrimaryBandingColor, 0x111111},
        {G::SecondaryBandingColor, 0x222222},
        {G::OtherBandingColor, 0x333333},
        {G::DefaultThickness, 0.625},
        {G::DefaultSGWidth, 49.0},
        {G::DefaultSGLength, 97.0},
        {G::DefaultMetricThickness, 18 / 25.4},
        {G::DefaultMetricSGWidth, 1220 / 25.4},
        {G::DefaultMetricSGLength, 2440 / 25.4},
    };
    return values;
}
} // namespace

TEST_F(PrefsRoundTripTest, EveryPageSettingReadsBackAfterARestart)
{
    GeneralSettings settings;
    settings.ReadFromPrefs();
    for (const auto& [field, value] : PageValues())
    {
        // A setting that already held the test value would pass the final check even if it were
        // never saved, so the table must differ from the defaults. EXPECT lets the loop go on and
        // report further clashes.
        EXPECT_NE(settings.Get(field), value) << "field " << field << " already holds the test value";
        settings.Set(field, value);
    }
    GetCmdHistory().Execute(std::make_shared<GeneralSettingsEditCmd>(settings));
    const GeneralSettings read = AfterRestart();
    // Lengths are kept in inches to a millionth, far finer than a length holds them.
    constexpr double finest = 1e-6;
    // Doubles need the tolerance because the file rounds them: 18 / 25.4 is 0.7086614..., and kept
    // to a millionth it comes back about 0.0000004 away. The other alternatives must match
    // exactly.
    for (const auto& [field, value] : PageValues())
        if (std::holds_alternative<double>(value))
            EXPECT_NEAR(read.GetDouble(field), std::get<double>(value), finest) << "field " << field;
        else
            EXPECT_EQ(read.Get(field), value) << "field " << field;
}

TEST_F(PrefsRoundTripTest, UndoPutsThePreviousPreferencesBackIntoTheFile)
{
    // Kept whole, so that the comparison after the restart also catches an undo that disturbs some
    // setting other than the style.
    GeneralSettings before;
    before.ReadFromPrefs();
    GeneralSettings settings = before;
    settings.Set(G::DimensionsStyle, 4);
    GetCmdHistory().Execute(std::make_shared<GeneralSettingsEditCmd>(settings));
    GetCmdHistory().Undo();
    EXPECT_EQ(AfterRestart(), before);
}

TEST_F(PrefsRoundTripTest, AUnitChangeShowsInLengthsAndTypedInputInAnyUnitReadsRight)
{
    GeneralSettings settings;
    settings.ReadFromPrefs();
    // The length itself never changes in this test; the commands alter just the way it is written
    // out.
    const CDimension length = CDimension::FromInches(17.75);
    EXPECT_EQ(length.Format(), CString(L"17 3/4\""));

    settings.Set(G::DimensionsStyle, 5);
    settings.Set(G::DimensionsDecimals, 1);
    GetCmdHistory().Execute(std::make_shared<GeneralSettingsEditCmd>(settings));
    // 17.75 inches are 450.85 mm, shown with the one decimal set above.
    EXPECT_EQ(length.Format(), CString(L"450.9mm"));

    struct Case
    {
        const wchar_t* typed;
        double inches;
    };
    // With millimetres in force, an unmarked number is in millimetres; a marked one in its unit.
    const Case cases[] = {
        {L"450", 450 / 25.4}, {L"450mm", 450 / 25.4}, {L"45cm", 450 / 25.4}, {L"17 3/4\"", 17.75},
        {L"17.75\"", 17.75},  {L"1'6\"", 18},         {L"1' 5 1/2\"", 17.5}, {L"2'", 24}};
    // The tolerance is 1/16384 inch, about 0.00006. Feet and inches add up, so 1' 5 1/2" is 12 +
    // 5.5 = 17.5.
    for (const Case& c : cases)
        EXPECT_NEAR(CDimension::Parse(c.typed, false, false).GetInches(), c.inches, 1.0 / 16384)
            << CString(c.typed).str().size();

    // The same settings object is reused, so the single decimal carries over and 45.085 cm reads
    // 45.1cm.
    settings.Set(G::DimensionsStyle, 4);
    GetCmdHistory().Execute(std::make_shared<GeneralSettingsEditCmd>(settings));
    EXPECT_EQ(length.Format(), CString(L"45.1cm"));
    settings.Set(G::DimensionsStyle, 2);
    GetCmdHistory().Execute(std::make_shared<GeneralSettingsEditCmd>(settings));
    EXPECT_EQ(CDimension::FromInches(18).Format(), CString(L"1' 6\""));
    // Three commands have run, setting styles 5, 4 and 2 in that order. Two undos take back 2 and
    // then 4, which leaves the millimetres of the first.
    GetCmdHistory().Undo();
    GetCmdHistory().Undo();
    EXPECT_EQ(length.Format(), CString(L"450.9mm"));
}
