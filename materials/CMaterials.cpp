/*
 * Keeps the materials database in memory: lists of materials, vendors, categories, nominal sizes
 * and unit names, the lookups over them and the choice texts built from them. The choice texts do
 * not follow the lists by themselves; the Refresh methods rebuild them after a change. A reload
 * runs through RunReload, which saves the contents, loads over the live lists and puts the saved
 * contents back on failure. The saved lists share their objects with the live ones, so rolling
 * back restores which objects are listed, not edits made inside them.
 */
#include "materials/CMaterials.h"

#include "commands/CmdHistory.h"
#include "foundation/IdentityMapper.h"
#include "foundation/ResourceText.h"
#include "foundation/StringUtilities.h"
#include "foundation/UnitNames.h"
#include "materials/CDimLumber.h"
#include "materials/CLaborMaterial.h"
#include "materials/CNominalSize.h"
#include "materials/CNonMilledMaterial.h"
#include "materials/CRoughLumber.h"
#include "materials/CSheetGoodEx.h"
#include "materials/CVendor.h"
#include "materials/CVendorCommands.h"
#include "materials/DatabaseTexts.h"
#include "materials/FindByName.h"
#include "materials/IBandingMaterial.h"
#include "materials/MaterialTexts.h"
#include "materials/NMCategory.h"
#include "materials/QuarterThickness.h"
#include "platform/core/CArchive.h"
#include "platform/core/CTime.h"
#include "platform/core/FileSystem.h"

#include <algorithm>
#include <array>

IMPLEMENT_SERIAL(CMaterials, CObject, VERSIONABLE_SCHEMA | 15)

namespace
{
// The unit names of other items, in list order.
constexpr std::array<int, 29> kUnitNameTexts = {4574, 4569, 4587, 4581, 4564, 4586, 4563, 4585, 4571, 4577,
                                                4578, 4570, 4566, 4582, 4584, 4576, 4583, 4580, 4565, 4588,
                                                4589, 4573, 4568, 4591, 4579, 4572, 4590, 4567, 4575};
constexpr int kLinealUnitCount = 4;

// The built-in nominal sizes: 3/4" to 3-3/4" dressed, named a quarter inch thicker.
constexpr int kFirstDefaultQuarters = 3;
constexpr int kLastDefaultQuarters = 15;
constexpr int kFirstMetricMillimetres = 25;
// The millimetre names grow by these steps in turn.
constexpr std::array<int, 3> kMetricSteps = {7, 6, 6};
constexpr double kInchesPerQuarter = 0.25;

// The default materials as the mapper lists them.
enum DefaultSlot
{
    DefaultRoughLumber = 0,
    DefaultDimLumber = 1,
    DefaultSheetGood = 2,
    DefaultBanding = 3,
    DefaultOtherItem = 4,
    DefaultLabor = 5,
};

template <class T>
std::shared_ptr<T> DefaultObject(DefaultSlot slot)
{
    // The slot is not checked against the list's size. The cast gives null when the slot holds
    // another type, so a caller has to test the result before using it.
    return std::dynamic_pointer_cast<T>(IdentityMapper::GetDefaultObjects()[slot]);
}

template <class List>
CString NameChoices(const List& list)
{
    std::vector<CString> names;
    names.reserve(list.size());
    for (const auto& item : list)
        if (item)
            names.push_back(item->GetName());
    return JoinSortedLines(names);
}

// Names that differ only in case count as equal and keep their relative order.
template <class List>
void StableSortByName(List& list)
{
    std::stable_sort(list.begin(), list.end(), [](const auto& a, const auto& b) {
        return a->GetName().CompareNoCase(b->GetName()) < 0;
    });
}
} // namespace

CMaterials::CMaterials() = default;

CMaterials::CMaterials(bool isCopy) : m_isCopy(isCopy), m_loadTime(CTime::GetCurrentTime().GetTime())
{
    // The list starts with a default vendor, the same entry EnsureUnnamedVendor adds when no
    // vendor has an empty name.
    m_vendors.push_back(std::make_shared<CVendor>());
}

CMaterials::~CMaterials() = default;

void CMaterials::SetFolder(const CString& folder)
{
    m_folder = folder;
    // The empty test guards the index of the last character, and it keeps an empty folder empty
    // instead of turning it into "/". "data" becomes "data/", and "data/" stays as it is.
    if (!m_folder.IsEmpty() && !IsPathSeparator(m_folder[m_folder.GetLength() - 1]))
        m_folder += L'/';
}

bool CMaterials::Load(bool force, bool fromAlternateFolder, bool withFallbacks)
{
    // This false means that nothing was done, which a caller cannot tell from a failed load. With
    // force set the case does not arise.
    if (m_loaded && !force)
        return false;
    // The default materials belong to IdentityMapper, not to this object, so a saved copy and a
    // forced reload leave their names alone.
    if (!m_isCopy && !force)
    {
        const CString notSpecified = MaterialText(TextId::NotSpecified);
        if (auto material = DefaultObject<CMaterialEx>(DefaultDimLumber))
            material->SetName(notSpecified);
        if (auto material = DefaultObject<CMaterialEx>(DefaultRoughLumber))
            material->SetName(notSpecified);
        if (auto material = DefaultObject<CMaterialEx>(DefaultSheetGood))
            material->SetName(notSpecified);
        if (auto banding = DefaultObject<IBandingMaterial>(DefaultBanding))
            banding->SetNameUnchecked(notSpecified);
        if (auto material = DefaultObject<CMaterialEx>(DefaultLabor))
            material->SetName(notSpecified);
        if (auto material = DefaultObject<CMaterialEx>(DefaultOtherItem))
            material->SetName(notSpecified);
    }
    const bool result =
        withFallbacks ? LoadWithFallbacks(fromAlternateFolder) : LoadPlain(fromAlternateFolder);
    // Set whatever the result, so a later call without force returns at once even after a failed
    // load. An exception passes this line by.
    m_loaded = true;
    return result;
}

void CMaterials::ResetNominalSizes()
{
    // Starting from an empty list avoids doubled defaults, since CreateDefaultNominalSizes only
    // appends. The rows of rough and dimensional lumber then register their sizes; sheet goods are
    // not asked.
    m_nominalSizes.clear();
    CreateDefaultNominalSizes();
    for (const auto& lumber : m_roughLumber)
        lumber->RegisterRowNominalSizes();
    for (const auto& lumber : m_dimLumber)
        lumber->RegisterRowNominalSizes();
    // CreateDefaultNominalSizes has already sorted the list and built the text, but the rows may
    // have added sizes since.
    RefreshNominalSizeChoices();
    SetDirty(true);
}

std::shared_ptr<CRoughLumber> CMaterials::FindRoughLumber(const CString& name)
{
    return FindByName(m_roughLumber, name);
}

std::shared_ptr<CDimLumber> CMaterials::FindDimLumber(const CString& name)
{
    return FindByName(m_dimLumber, name);
}

std::shared_ptr<CSheetGoodEx> CMaterials::FindSheetGood(const CString& name)
{
    return FindByName(m_sheetGoods, name);
}

std::shared_ptr<CMilledMaterial> CMaterials::FindMilledMaterial(const CString& name, int kind)
{
    std::shared_ptr<CMilledMaterial> found;
    if (kind == MaterialType::RoughLumber)
        found = FindRoughLumber(name);
    else if (kind == MaterialType::DimLumber)
        found = FindDimLumber(name);
    else if (kind == MaterialType::SheetGood)
        found = FindSheetGood(name);
    // A miss of any kind, even of lumber, and an unknown kind number both give the default sheet
    // good, so a caller cannot detect a miss by testing for null.
    return found ? found : DefaultObject<CMilledMaterial>(DefaultSheetGood);
}

std::shared_ptr<CMilledMaterial> CMaterials::GetFirstSheetGood()
{
    if (m_sheetGoods.empty())
        return nullptr;
    // Points at the name inside a listed material, which GetName returns by reference, so it stays
    // valid while the list is unchanged. Compare heeds case, unlike the comparison in SortLists.
    const CString* first = nullptr;
    for (const auto& sheet : m_sheetGoods)
        if (!first || sheet->GetName().Compare(*first) < 0)
            first = &sheet->GetName();
    return FindMilledMaterial(*first, MaterialType::SheetGood);
}

std::shared_ptr<CNominalSize> CMaterials::FindNominalSize(const CDimension& thickness)
{
    for (const auto& size : m_nominalSizes)
        if (size->GetActualThickness() == thickness)
            return size;
    return nullptr;
}

// Sorts the list itself, not just the text, so the lines run from thinnest to thickest rather than
// alphabetically.
void CMaterials::RefreshNominalSizeChoices()
{
    std::stable_sort(m_nominalSizes.begin(), m_nominalSizes.end(), [](const auto& a, const auto& b) {
        return a->GetActualThickness() < b->GetActualThickness();
    });
    m_nominalSizeChoices.Empty();
    for (const auto& size : m_nominalSizes)
        m_nominalSizeChoices += size->GetNameWithActual() + L"\n";
}

std::shared_ptr<NMCategory> CMaterials::FindCategory(const CString& name)
{
    return FindByName(m_categories, name);
}

// Maps a stored unit name to one in the current list. An exact match wins; otherwise the name's
// position among the stored names picks the current name at the same position, so a name at index
// 2 gives the third current one. A name found in neither list is appended, and m_unitChoices does
// not show it until RefreshUnitChoices runs.
CString CMaterials::TranslateUnitName(const CString& name)
{
    for (POSITION pos = m_unitNames.GetHeadPosition(); pos;)
        if (const CString& unit = m_unitNames.GetNext(pos); unit == name)
            return unit;
    const auto stored = std::find(m_storedUnitNames.begin(), m_storedUnitNames.end(), name);
    if (stored != m_storedUnitNames.end())
    {
        const auto index = stored - m_storedUnitNames.begin();
        // The stored list can be longer than the current one; a position past the end falls
        // through to appending the name.
        if (index < m_unitNames.GetCount())
        {
            POSITION pos = m_unitNames.GetHeadPosition();
            // GetNext moves pos on by one each time, so index steps from the head leave it at the
            // wanted entry, and index 0 leaves it at the head.
            for (INT_PTR i = 0; i < index; ++i)
                m_unitNames.GetNext(pos);
            return m_unitNames.GetAt(pos);
        }
    }
    m_unitNames.AddTail(name);
    return name;
}

std::shared_ptr<IBandingMaterial> CMaterials::FindBandingByDescription(const CString& text)
{
    // The default banding is tried apart from the list, by its name and with case mattering.
    // Listed bandings are then matched by description without regard to case.
    if (auto standard = DefaultObject<IBandingMaterial>(DefaultBanding);
        standard && standard->GetName() == text)
        return standard;
    for (const auto& banding : m_banding)
        if (banding->GetDescription().CompareNoCase(text) == 0)
            return banding;
    return nullptr;
}

std::shared_ptr<IBandingMaterial> CMaterials::FindBandingByName(const CString& name)
{
    if (auto standard = DefaultObject<IBandingMaterial>(DefaultBanding);
        standard && standard->GetName() == name)
        return standard;
    return FindBandingByNameNoDefault(name);
}

std::shared_ptr<IBandingMaterial> CMaterials::FindBandingByNameNoDefault(const CString& name)
{
    return FindByName(m_banding, name);
}

// On a miss, found keeps whatever the caller had in it, so only the return value tells.
bool CMaterials::FindBandingByCode(const CString& code, std::shared_ptr<IBandingMaterial>& found)
{
    for (const auto& banding : m_banding)
        if (banding->GetBandingInfo().GetCode().CompareNoCase(code) == 0)
        {
            found = banding;
            return true;
        }
    return false;
}

void CMaterials::RefreshMaterialChoices()
{
    m_roughLumberChoices = NameChoices(m_roughLumber);
    m_dimLumberChoices = NameChoices(m_dimLumber);
    m_sheetGoodChoices = NameChoices(m_sheetGoods);
    // A copy is handed over, so m_linealUnitNames keeps its order by unit number whatever the
    // joining does to its argument.
    std::vector<CString> lineal = m_linealUnitNames;
    m_linealUnitChoices = JoinSortedLines(lineal);
    m_laborChoices = NameChoices(m_labor);
}

void CMaterials::RefreshUnitChoices()
{
    std::vector<CString> units;
    for (POSITION pos = m_unitNames.GetHeadPosition(); pos;)
        units.push_back(m_unitNames.GetNext(pos));
    m_unitChoices = JoinSortedLines(units);
}

void CMaterials::RefreshChoices()
{
    RefreshMaterialChoices();
    RefreshVendorChoices();
    RefreshNominalSizeChoices();
    RefreshUnitChoices();
}

CString CMaterials::MakeUniqueBandingCode(const CString& code,
                                          const std::shared_ptr<IBandingMaterial>& edited)
{
    // Empty codes are exempt, so several bandings may go without one.
    if (code.IsEmpty())
        return code;
    CString candidate = code;
    std::shared_ptr<IBandingMaterial> found;
    // Stops at the first candidate that is free or whose match is the edited banding itself. If
    // another banding has "E1", the next tries are "E1 (1)" and "E1 (2)"; each is built from the
    // original code, so suffixes do not pile up.
    for (int n = 1; FindBandingByCode(candidate, found) && found != edited; ++n)
        candidate.Format(L"%s (%d)", static_cast<LPCTSTR>(code), n);
    return candidate;
}

void CMaterials::AddVendor(const std::shared_ptr<CVendor>& vendor)
{
    m_vendors.push_back(vendor);
    RefreshVendorChoices();
}

CVendor* CMaterials::RemoveVendor(const std::shared_ptr<CVendor>& vendor)
{
    m_vendors.erase(std::remove(m_vendors.begin(), m_vendors.end(), vendor), m_vendors.end());
    if (!vendor)
        return nullptr;
    // Stock rows may still share this vendor. The mark makes CMaterialSizeCost::ResolveVendor
    // leave it alone instead of looking it up by name.
    vendor->SetDeleted(true);
    // The pointer is borrowed: it lives only as long as someone else still shares the vendor.
    return vendor.get();
}

std::shared_ptr<CVendor> CMaterials::FindOrCreateVendor(const CString& name)
{
    if (auto found = FindVendor(name))
        return found;
    auto vendor = std::make_shared<CVendor>(name);
    // A vendor made on the way is part of the edit that needed it, not an undo step of its own.
    auto command = std::make_shared<CVendorNew>(vendor);
    command->MarkRecorded();
    GetCmdHistory().Execute(command);
    return vendor;
}

std::shared_ptr<CVendor> CMaterials::FindVendor(const CString& name)
{
    for (const auto& vendor : m_vendors)
        if (vendor->GetDisplayName().CollateNoCase(name) == 0)
            return vendor;
    return nullptr;
}

void CMaterials::RefreshVendorChoices()
{
    std::vector<CString> names;
    for (const auto& vendor : m_vendors)
        names.push_back(vendor->GetDisplayName());
    m_vendorChoices = JoinSortedLines(names);
}

void CMaterials::AddBanding(const std::shared_ptr<IBandingMaterial>& banding)
{
    m_banding.push_back(banding);
}

void CMaterials::AddNonMilledMaterial(const std::shared_ptr<CNonMilledMaterial>& material)
{
    m_otherItems.push_back(material);
}

// Vendors are left in the order they were added, and nominal sizes are sorted by thickness in
// RefreshNominalSizeChoices.
void CMaterials::SortLists()
{
    StableSortByName(m_roughLumber);
    StableSortByName(m_dimLumber);
    StableSortByName(m_sheetGoods);
    StableSortByName(m_labor);
    StableSortByName(m_otherItems);
    StableSortByName(m_banding);
    StableSortByName(m_categories);
}

void CMaterials::EnsureUnspecifiedCategory()
{
    const auto unspecified = NMCategoryUnspecified::GetInstance();
    // Compares pointers, not names, which works because GetInstance hands out the shared instance.
    // Calling this again adds nothing.
    if (std::find(m_categories.begin(), m_categories.end(), unspecified) == m_categories.end())
        m_categories.push_back(unspecified);
}

void CMaterials::EnsureUnnamedVendor()
{
    const bool hasUnnamed = std::any_of(m_vendors.begin(), m_vendors.end(), [](const auto& vendor) {
        return vendor->GetDisplayName().CompareNoCase(L"") == 0;
    });
    if (!hasUnnamed)
        m_vendors.insert(m_vendors.begin(), std::make_shared<CVendor>());
}

void CMaterials::ResetUnitNames()
{
    m_unitNames.RemoveAll();
    m_linealUnitNames.clear();
    // The order counts: TranslateUnitName pairs stored names with these by position, so moving an
    // entry in kUnitNameTexts changes which unit a stored name turns into.
    for (int id : kUnitNameTexts)
        m_unitNames.AddTail(GetResourceText(id));
    for (int unit = 0; unit < kLinealUnitCount; ++unit)
        m_linealUnitNames.push_back(LinealUnitText(unit));
}

void CMaterials::CreateDefaultNominalSizes()
{
    int millimetres = kFirstMetricMillimetres;
    size_t step = 0;
    for (int q = kFirstDefaultQuarters; q <= kLastDefaultQuarters; ++q)
    {
        auto size = NewNominalSize();
        // The first pass, q = 3, gives 0.75" actual, 1" nominal and the metric name 25; the last,
        // q = 15, gives 3.75", 4" and 101.
        const double actual = q * kInchesPerQuarter;
        size->SetActualThickness(CDimension::FromInches(actual));
        size->SetNominalThickness(CDimension::FromInches((q + 1) * kInchesPerQuarter));
        size->SetPureFractionName(QuarterThicknessText(actual, 1));
        size->SetMixedFractionName(QuarterThicknessText(actual, 2));
        size->SetMetricName(IntToText(millimetres));
        m_nominalSizes.push_back(size);
        // The names run 25, 32, 38, 44, 51 and so on. Three steps add 19 mm over three quarter
        // inches, which measure 19.05 mm, so the whole numbers stay close to the true thickness.
        millimetres += kMetricSteps[step];
        step = (step + 1) % kMetricSteps.size();
    }
    RefreshNominalSizeChoices();
}

// Labor, vendors, categories, nominal sizes and unit names stay, and so do the choice texts until
// they are refreshed.
void CMaterials::EmptyMaterialLists()
{
    m_roughLumber.clear();
    m_dimLumber.clear();
    m_sheetGoods.clear();
    m_banding.clear();
    m_otherItems.clear();
}

// Everything a load replaces. The vendors, their choices and the stored unit names are part
// of it: a reload that fails while reading the vendors would otherwise leave stock rows
// pointing at vendors the list no longer holds.
void CMaterials::AssignDatabaseContents(CMaterials& target, const CMaterials& source)
{
    // AddTail appends, so the target has to be emptied first.
    target.m_unitNames.RemoveAll();
    target.m_unitNames.AddTail(source.m_unitNames);
    target.m_storedUnitNames = source.m_storedUnitNames;
    target.m_categories = source.m_categories;
    target.m_nominalSizes = source.m_nominalSizes;
    target.m_roughLumber = source.m_roughLumber;
    target.m_dimLumber = source.m_dimLumber;
    target.m_sheetGoods = source.m_sheetGoods;
    target.m_banding = source.m_banding;
    target.m_otherItems = source.m_otherItems;
    target.m_labor = source.m_labor;
    target.m_vendors = source.m_vendors;
    target.m_roughLumberChoices = source.m_roughLumberChoices;
    target.m_dimLumberChoices = source.m_dimLumberChoices;
    target.m_sheetGoodChoices = source.m_sheetGoodChoices;
    target.m_unitChoices = source.m_unitChoices;
    target.m_linealUnitChoices = source.m_linealUnitChoices;
    target.m_laborChoices = source.m_laborChoices;
    target.m_vendorChoices = source.m_vendorChoices;
    target.m_nominalSizeChoices = source.m_nominalSizeChoices;
    target.m_linealUnitNames = source.m_linealUnitNames;
    target.m_loadTime = source.m_loadTime;
    target.m_loadFailed = source.m_loadFailed;
    // The folders, m_loaded and m_isCopy are not copied, so the target keeps its own.
    target.SetDirty(source.m_dirty.load());
}

void CMaterials::TakeSavedCopy()
{
    auto copy = std::make_unique<CMaterials>(true);
    AssignDatabaseContents(*copy, *this);
    // Handed over only once it is complete: if copying throws, an earlier saved copy is still in
    // place.
    m_savedCopy = std::move(copy);
}

void CMaterials::RollBack()
{
    // Does nothing without a saved copy. The copy is kept, and discarding it is left to the
    // caller.
    if (m_savedCopy)
        AssignDatabaseContents(*this, *m_savedCopy);
}

bool CMaterials::RunReload(bool fromAlternateFolder, bool withFallbacks, bool keepCopyOnSuccess)
{
    TakeSavedCopy();
    bool result = false;
    try
    {
        // With force set, false can only come from the load itself, so it is taken as failure
        // below.
        result = Load(true, fromAlternateFolder, withFallbacks);
    }
    catch (...)
    {
        // An exception counts as a failed load and goes no further, so the roll-back below runs in
        // that case too.
        result = false;
    }
    // Has to come before the copy is discarded, since RollBack reads from it.
    if (!result)
        RollBack();
    if (!result || !keepCopyOnSuccess)
        DiscardSavedCopy();
    return result;
}

bool CMaterials::LoadFromFolder(const CString& folder, bool plainLoad)
{
    m_alternateFolder = folder;
    if (!m_alternateFolder.IsEmpty() &&
        !IsPathSeparator(m_alternateFolder[m_alternateFolder.GetLength() - 1]))
        m_alternateFolder += L'/';
    // The flag is turned round here: plainLoad asks for a load without fallbacks. The alternate
    // folder stays set after the call.
    return RunReload(true, !plainLoad, false);
}

bool CMaterials::ReloadWithFallbacks()
{
    // Keeps the saved copy after a successful load, so RollBack can still return to the former
    // contents.
    return RunReload(false, true, true);
}

bool CMaterials::Reload()
{
    return RunReload(false, false, false);
}

void CreateMaterialsDatabase()
{
    // False marks this as the live database rather than a saved copy, so its first load names the
    // default materials.
    SetMaterialsDatabase(new CMaterials(false));
}

CString GetDatabaseVendorChoices()
{
    MaterialsBase* database = GetMaterialsDatabase();
    // Gives an empty text while no database is set, so callers need no test of their own.
    return database ? database->GetVendorChoices() : CString();
}
