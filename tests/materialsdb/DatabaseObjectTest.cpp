/*
 * Checks the in-memory materials database: lookups by name, code, description and thickness,
 * translation of stored unit names, unique banding codes, sorting, and the line-separated texts
 * offered as choices. The fixture tests mostly fill the lists through getters that return
 * references, then call the method under test; where objects are compared, it is by pointer, so an
 * equal copy would not do. Choice texts are held apart from the lists, so a test that assigns a
 * list calls a Refresh method before it reads them. The last test works on the process-wide
 * instance instead of the fixture's database.
 */
#include "foundation/RealArchive.h"
#include "foundation/ResourceText.h"
#include "foundation/StringUtilities.h"
#include "materials/BandingInfo.h"
#include "materials/CNominalSize.h"
#include "materials/CVendor.h"
#include "materials/NMCategory.h"
#include "platform/core/CArchive.h"
#include "platform/core/CFile.h"
#include "tests/common/DatabaseTestSupport.h"

#include <algorithm>

namespace
{
std::shared_ptr<IBandingMaterial> BandingCoded(const CString& name, const CString& code)
{
    auto banding = std::make_shared<SimpleBanding>(name);
    banding->SetCodeUnchecked(code);
    return banding;
}

std::vector<CString> UnitNames(CMaterials& database)
{
    std::vector<CString> names;
    for (POSITION pos = database.GetUnitList().GetHeadPosition(); pos;)
        names.push_back(database.GetUnitList().GetNext(pos));
    return names;
}
} // namespace

using DatabaseObject = DatabaseFixture;

TEST_F(DatabaseObject, ProgramFormHoldsOneUnnamedVendorFactoryFormNone)
{
    ASSERT_EQ(database->GetVendorList().size(), 1u);
    EXPECT_TRUE(database->GetVendorList()[0]->GetName().IsEmpty());
    EXPECT_FALSE(database->IsDirty());
    CMaterials factoryForm;
    EXPECT_TRUE(factoryForm.GetVendorList().empty());
}

TEST_F(DatabaseObject, MilledLookupFallsBackToTheDefaultSheetGood)
{
    auto oak = std::make_shared<CRoughLumber>(L"Oak");
    auto pine = std::make_shared<CDimLumber>(L"Pine");
    auto birch = std::make_shared<CSheetGoodEx>(L"Birch");
    database->GetRoughLumberList().push_back(oak);
    database->GetDimLumberList().push_back(pine);
    database->GetSheetGoodList().push_back(birch);

    struct Case
    {
        const wchar_t* name;
        int kind;
        std::shared_ptr<CMilledMaterial> expected;
    };
    // The kind picks the list to search: 1 CRoughLumber, 2 CDimLumber, 3 CSheetGoodEx. Names match
    // whatever their case. A name from another list (Oak with 3), a kind outside these (7) and an
    // unknown name (Maple) give the default sheet good rather than null.
    const Case cases[] = {
        {L"OAK", 1, oak},
        {L"pine", 2, pine},
        {L"birch", 3, birch},
        {L"Oak", 3, defaults.sheet},
        {L"Birch", 7, defaults.sheet},
        {L"Maple", 1, defaults.sheet},
    };
    for (const Case& c : cases)
        EXPECT_EQ(database->FindMilledMaterial(c.name, c.kind), c.expected) << c.name << " kind " << c.kind;
}

TEST_F(DatabaseObject, FirstSheetGoodIsTheOrdinalFirstNameFoundIgnoringCase)
{
    EXPECT_EQ(database->GetFirstSheetGood(), nullptr);
    auto birch = std::make_shared<CSheetGoodEx>(L"birch");
    auto lowerAsh = std::make_shared<CSheetGoodEx>(L"ash");
    auto upperAsh = std::make_shared<CSheetGoodEx>(L"Ash");
    // The order matters: ordinally "Ash" is below "ash" because A is 65 and a is 97, but the
    // case-blind search walks the list and meets lowerAsh at index 1 first. With the two swapped,
    // the result would be upperAsh and the second step would not show.
    database->GetSheetGoodList() = {birch, lowerAsh, upperAsh};
    // "Ash" sorts first, and the first sheet good of that name ignoring case is "ash".
    EXPECT_EQ(database->GetFirstSheetGood(), lowerAsh);
}

TEST_F(DatabaseObject, UnitNamesTranslateByPlaceInTheStoredList)
{
    database->ResetUnitNames();
    const std::vector<CString> current = UnitNames(*database);
    ASSERT_EQ(current.size(), 29u);
    EXPECT_EQ(current[0], GetResourceText(4574));
    EXPECT_EQ(current[28], GetResourceText(4575));

    // A list stored in another language: its third entry is the third current name (a sheet).
    const std::vector<BYTE> stored = [] {
        CMemFile file;
        {
            CArchive ar(&file, CArchive::store);
            CStringList list;
            list.AddTail(L"Stunde");
            list.AddTail(L"Stück");
            list.AddTail(L"Platte");
            list.Serialize(ar);
            // Close writes out what the archive still buffers, so it must come before GetData
            // takes the file's bytes.
            ar.Close();
        }
        return file.GetData();
    }();
    CMemFile file(stored.data(), static_cast<UINT>(stored.size()));
    CArchive ar(&file, CArchive::load);
    RealArchive wrapper(ar);
    database->ReadStoredUnitNames(wrapper);
    EXPECT_EQ(database->GetStoredUnitNames().size(), 3u);

    // "Platte" is at index 2 of the stored names, so it becomes the name at index 2 of the current
    // 29. A name that is already current comes back unchanged. "Furlong" is in neither list: it is
    // returned as given and appended, which takes the list from 29 to 30.
    EXPECT_EQ(database->TranslateUnitName(L"Platte"), GetResourceText(4587));
    EXPECT_EQ(database->TranslateUnitName(GetResourceText(4569)), GetResourceText(4569));
    EXPECT_EQ(database->TranslateUnitName(L"Furlong"), CString(L"Furlong"));
    EXPECT_EQ(UnitNames(*database).back(), CString(L"Furlong"));
    EXPECT_EQ(UnitNames(*database).size(), 30u);
}

TEST_F(DatabaseObject, UniqueBandingCodeCountsPastTakenCodes)
{
    auto first = BandingCoded(L"White oak", L"WO");
    auto second = BandingCoded(L"White oak 2", L"WO (1)");
    auto edited = BandingCoded(L"Walnut", L"WA");
    database->GetBandingList() = {first, second, edited};
    // WO belongs to first and WO (1) to second, so counting stops at 2. Codes clash whatever their
    // case, yet the result keeps the case that was passed in. WA is held by the edited banding
    // alone, which does not clash with itself, and an empty code gets no number.
    EXPECT_EQ(database->MakeUniqueBandingCode(L"WO", edited), CString(L"WO (2)"));
    EXPECT_EQ(database->MakeUniqueBandingCode(L"wo", edited), CString(L"wo (2)"));
    EXPECT_EQ(database->MakeUniqueBandingCode(L"WA", edited), CString(L"WA"));
    EXPECT_EQ(database->MakeUniqueBandingCode(L"", edited), CString(L""));
}

TEST_F(DatabaseObject, BandingLookupsPreferTheDefaultOnlyForItsExactName)
{
    auto oak = BandingCoded(L"Oak", L"OK");
    database->AddBanding(oak);
    // The default is matched by exact case and the stored bandings regardless of case, so "not
    // specified" finds neither and gives null.
    EXPECT_EQ(database->FindBandingByName(L"Not Specified"), defaults.banding);
    EXPECT_EQ(database->FindBandingByName(L"not specified"), nullptr);
    EXPECT_EQ(database->FindBandingByName(L"OAK"), oak);
    EXPECT_EQ(database->FindBandingByNameNoDefault(L"Not Specified"), nullptr);
    EXPECT_EQ(database->FindBandingByDescription(oak->GetDescription().MakeUpper()), oak);
    std::shared_ptr<IBandingMaterial> found;
    EXPECT_TRUE(database->FindBandingByCode(L"ok", found));
    EXPECT_EQ(found, oak);
    EXPECT_FALSE(database->FindBandingByCode(L"XX", found));
}

TEST_F(DatabaseObject, RemovedVendorStaysInTheChoicesUntilTheyAreRebuilt)
{
    auto acme = std::make_shared<CVendor>(L"Acme");
    auto other = std::make_shared<CVendor>(L"Zed");
    database->AddVendor(acme);
    database->AddVendor(other);
    database->AddVendor(acme);
    // Line by line: the blank vendor, Acme twice because it was added twice, then Zed.
    // RemoveVendor takes out both Acme entries, so the list falls from 4 to 2, but the text keeps
    // its old lines until RefreshVendorChoices runs.
    EXPECT_EQ(database->GetVendorChoices(), CString(L"\nAcme\nAcme\nZed\n"));
    EXPECT_EQ(database->RemoveVendor(acme), acme.get());
    EXPECT_TRUE(acme->IsDeleted());
    EXPECT_EQ(database->GetVendorList().size(), 2u);
    EXPECT_EQ(database->GetVendorChoices(), CString(L"\nAcme\nAcme\nZed\n"));
    database->RefreshVendorChoices();
    EXPECT_EQ(database->GetVendorChoices(), CString(L"\nZed\n"));
    EXPECT_EQ(database->FindVendor(L"zed"), other);
    EXPECT_EQ(database->FindVendor(L"Acme"), nullptr);
}

TEST_F(DatabaseObject, FindOrCreateVendorAddsOnceWithoutAnUndoStep)
{
    auto made = database->FindOrCreateVendor(L"Blum");
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(database->FindOrCreateVendor(L"BLUM"), made);
    EXPECT_EQ(std::count(database->GetVendorList().begin(), database->GetVendorList().end(), made), 1);
    EXPECT_FALSE(GetCmdHistory().CanUndo());
}

TEST_F(DatabaseObject, DefaultNominalSizesAreThirteenQuarterSizes)
{
    database->CreateDefaultNominalSizes();
    const auto& sizes = database->GetNominalSizeList();
    ASSERT_EQ(sizes.size(), 13u);
    // Expected metric names by index. They are listed because plain rounding does not give them
    // all: the last nominal thickness, 4 inches, is 101.6 mm but its name is 101.
    const int metric[] = {25, 32, 38, 44, 51, 57, 63, 70, 76, 82, 89, 95, 101};
    for (size_t i = 0; i < sizes.size(); ++i)
    {
        // q is the actual thickness in quarter inches, and the nominal one is a quarter more. For
        // i = 0, q is 3: actual 0.75, nominal 1.00, name 4/4, metric 25. For i = 12, q is 15:
        // actual 3.75, nominal 4.00, name 16/4.
        const int q = static_cast<int>(i) + 3;
        EXPECT_EQ(sizes[i]->GetActualThickness(), CDimension::FromInches(q * 0.25));
        EXPECT_EQ(sizes[i]->GetNominalThickness(), CDimension::FromInches((q + 1) * 0.25));
        EXPECT_EQ(sizes[i]->GetPureFractionName(), FormatString(L"%d/4", q + 1));
        EXPECT_EQ(sizes[i]->GetUnitlessMetricName(), FormatString(L"%d", metric[i]));
        EXPECT_EQ(sizes[i]->GetMetricName(), FormatString(L"%dmm", metric[i]));
    }
}

TEST_F(DatabaseObject, NominalSizeChoicesFollowActualThicknessWhateverTheNames)
{
    auto thick = NewNominalSize();
    thick->SetActualThickness(CDimension::FromInches(1.5));
    thick->SetPureFractionName(L"A");
    auto thin = NewNominalSize();
    thin->SetActualThickness(CDimension::FromInches(0.5));
    thin->SetPureFractionName(L"Z");
    database->GetNominalSizeList() = {thick, thin};
    // Refreshing also sorts the list itself, by actual thickness. The names A and Z run the other
    // way, so an order by name would put thick first.
    database->RefreshNominalSizeChoices();
    EXPECT_EQ(database->GetNominalSizeList()[0], thin);
    EXPECT_EQ(database->GetNominalSizeChoices(),
              thin->GetNameWithActual() + L"\n" + thick->GetNameWithActual() + L"\n");
    EXPECT_EQ(database->FindNominalSize(CDimension::FromInches(1.5)), thick);
    EXPECT_EQ(database->FindNominalSize(CDimension::FromInches(1.25)), nullptr);
}

TEST_F(DatabaseObject, ResetNominalSizesReattachesRowsAndMarksTheDatabase)
{
    auto odd = NewNominalSize();
    odd->SetActualThickness(CDimension::FromInches(0.75));
    database->GetNominalSizeList() = {odd};
    database->ResetNominalSizes();
    EXPECT_EQ(database->GetNominalSizeList().size(), 13u);
    EXPECT_TRUE(database->IsDirty());
    EXPECT_EQ(std::count(database->GetNominalSizeList().begin(), database->GetNominalSizeList().end(), odd),
              0);
}

TEST_F(DatabaseObject, SortListsIsStableAndIgnoresCase)
{
    auto b = std::make_shared<CSheetGoodEx>(L"b");
    auto upperA = std::make_shared<CSheetGoodEx>(L"A");
    auto lowerA = std::make_shared<CSheetGoodEx>(L"a");
    database->GetSheetGoodList() = {b, upperA, lowerA};
    auto hinges = std::make_shared<NMCategory>();
    hinges->SetName(L"Hinges");
    auto bolts = std::make_shared<NMCategory>();
    bolts->SetName(L"bolts");
    database->GetCategoryList() = {hinges, bolts};
    database->SortLists();
    // A and a compare equal, so they keep the order in which they stood, which an unstable sort
    // would not promise. Below, bolts before Hinges shows case being ignored, since ordinally H
    // (72) comes before b (98).
    EXPECT_EQ(database->GetSheetGoodList(), (MaterialsBase::SheetGoodList{upperA, lowerA, b}));
    EXPECT_EQ(database->GetCategoryList(), (MaterialsBase::CategoryList{bolts, hinges}));
}

TEST_F(DatabaseObject, ChoiceTextsAreSortedWithALineFeedAfterEach)
{
    database->ResetUnitNames();
    database->GetLaborList() = {std::make_shared<CLaborMaterial>(L"Sanding"),
                                std::make_shared<CLaborMaterial>(L"Assembly")};
    database->GetRoughLumberList() = {std::make_shared<CRoughLumber>(L"Walnut"),
                                      std::make_shared<CRoughLumber>(L"Cherry")};
    database->RefreshChoices();
    EXPECT_EQ(database->GetLaborChoices(), CString(L"Assembly\nSanding\n"));
    EXPECT_EQ(database->GetRoughLumberChoices(), CString(L"Cherry\nWalnut\n"));
    EXPECT_EQ(SplitLines(database->GetLinealUnitChoices()).size(), 4u);
    EXPECT_EQ(SplitLines(database->GetUnitChoices()).size(), 29u);
}

TEST_F(DatabaseObject, EnsureUnspecifiedCategoryAddsItOnce)
{
    database->EnsureUnspecifiedCategory();
    database->EnsureUnspecifiedCategory();
    ASSERT_EQ(database->GetCategoryList().size(), 1u);
    // The entry is the shared NMCategoryUnspecified instance; the second call finds it and adds
    // nothing.
    EXPECT_EQ(database->GetCategoryList()[0], NMCategoryUnspecified::GetInstance());
}

TEST_F(DatabaseObject, ProjectLockedFlag)
{
    EXPECT_FALSE(database->IsProjectLocked());
    database->MarkProjectLocked();
    EXPECT_TRUE(database->IsProjectLocked());
    database->ClearProjectLocked();
    database->SetProjectLocked();
    EXPECT_TRUE(database->IsProjectLocked());
}

TEST(MaterialsDatabaseGlobal, InstallingAnotherDeletesTheFirst)
{
    CreateMaterialsDatabase();
    MaterialsBase* first = GetMaterialsDatabase();
    ASSERT_NE(first, nullptr);
    // Installing the current pointer again must not delete it, because first is still read two
    // lines later.
    SetMaterialsDatabase(first); // the same one stays
    EXPECT_EQ(GetMaterialsDatabase(), first);
    EXPECT_EQ(GetDatabaseVendorChoices(), first->GetVendorChoices());
    // Null is a valid argument: it leaves no database installed, so later tests do not inherit
    // this one.
    SetMaterialsDatabase(nullptr);
    EXPECT_EQ(GetMaterialsDatabase(), nullptr);
}
