/*
 * Loads a materials database from its older stored forms, one chosen by schema and one by a
 * version number. Both read units, categories and material lists in file order, and both end in
 * RefreshAfterLoad, which ties the loaded records to the database's own vendors, nominal sizes,
 * categories and units. That step has to come last because it looks names up in lists that must
 * already be filled. Bandings stored among the other items are converted and moved to a list of
 * their own on the way.
 */
#include "legacy/LegacyMaterialsReader.h"

#include "document/SubAssemblyCommands.h"
#include "foundation/ArchiveVersion.h"
#include "foundation/ResourceText.h"
#include "legacy/CSubAssembly.h"
#include "legacy/ConvertNMBanding.h"
#include "legacy/LegacyDocumentReader.h"
#include "legacy/LegacyTexts.h"
#include "materials/CDimLumber.h"
#include "materials/CLaborMaterial.h"
#include "materials/CMaterials.h"
#include "materials/CNMBanding.h"
#include "materials/CNominalSize.h"
#include "materials/CRoughLumber.h"
#include "materials/CSheetGoodEx.h"
#include "materials/CVendor.h"
#include "materials/IBandingMaterial.h"
#include "materials/IDLSC.h"
#include "materials/IRLSC.h"
#include "materials/ISGSC.h"
#include "materials/MaterialFactories.h"
#include "materials/NMCategory.h"
#include "materials/RecordCollections.h"
#include "platform/core/CArchive.h"
#include "project/DefaultMaterials.h"

#include <algorithm>

namespace legacy
{
namespace
{
// Version 0 stores framework object lists and version 2 adds a separate banding list. A version
// that is neither has counted lists with its bandings still among the other items.
constexpr int ObjectListVersion = 0;
constexpr int BandingListVersion = 2;
constexpr const wchar_t* NotCategorized = L"Not Categorized";

template <class T>
CString StoredName(const T& record)
{
    return record.GetName();
}

// Chosen over the template for nominal sizes. A deleted size reports an empty name, which makes
// ReadObjectList drop it.
CString StoredName(const CNominalSize& record)
{
    return record.IsDeleted() ? CString() : record.GetName();
}

// The framework's object list of one class; records without a name are dropped.
template <class T>
void ReadObjectList(ArchiveWrapper& ar, std::vector<std::shared_ptr<T>>& list,
                    const CRuntimeClass* recordClass)
{
    CArchive& archive = ar.GetArchive();
    // Records gather here first, so an exception part way through leaves the caller's list as it
    // was.
    std::vector<std::shared_ptr<T>> read;
    for (ULONGLONG n = archive.ReadCount(); n > 0; --n)
    {
        // A record of another class casts to null and is dropped like a nameless one.
        auto record = std::dynamic_pointer_cast<T>(archive.ReadSharedObject(recordClass));
        // A back-reference repeats a record already taken.
        if (record && !archive.WasLastObjectReference() && !StoredName(*record).IsEmpty())
            read.push_back(std::move(record));
    }
    list = std::move(read);
}

// For records that need nothing beyond their default constructor and their own legacy body.
template <class T>
void ReadCountedList(ArchiveWrapper& ar, std::vector<std::shared_ptr<T>>& list)
{
    RecordCollections::ReadVectorWith(
        ar, list, [] { return std::make_shared<T>(); }, [&ar](T& record) { record.SerializeLegacyBody(ar); });
}

// Sheet goods and lumber: the whole old body, with its stock rows, grain and saw setup.
template <class T, class Make>
void ReadCountedMilledList(ArchiveWrapper& ar, std::vector<std::shared_ptr<T>>& list, Make make)
{
    constexpr bool ReadRowVector = true;
    RecordCollections::ReadVectorWith(ar, list, make,
                                      [&ar](T& record) { record.SerializeLegacy(ar, ReadRowVector); });
}

// Nominal sizes are read with their ordinary Serialize, unlike the other counted lists, which call
// a legacy reader.
void ReadCountedNominalSizes(ArchiveWrapper& ar, std::vector<std::shared_ptr<CNominalSize>>& list)
{
    RecordCollections::ReadVectorWith(
        ar, list, [] { return std::make_shared<CNominalSize>(); },
        [&ar](CNominalSize& record) { record.Serialize(ar); });
}

// The list holds several classes, so a kind code precedes each body and decides which object is
// made to read it.
void ReadCountedOtherItems(ArchiveWrapper& ar, std::vector<std::shared_ptr<CNonMilledMaterial>>& list)
{
    list.clear();
    int marker = 0;
    ar.ReadInt(marker);
    if (marker != RecordCollections::VectorMarker)
        ThrowBadSchema(ar);
    const int count = RecordCollections::ReadCount(ar);
    for (int i = 0; i < count; ++i)
    {
        unsigned kind = 0;
        ar.ReadUnsigned(kind);
        // The length of a body is not stored ahead of it, so an unknown kind cannot be skipped and
        // ends the load.
        auto material = CreateNonMilledMaterialByType(static_cast<int>(kind));
        if (!material)
            ThrowBadSchema(ar);
        // A banding reads its banding value after the other-item body.
        if (auto* banding = dynamic_cast<CNMBanding*>(material.get()))
            banding->LoadBody(ar);
        else
            material->SerializeLegacyBody(ar);
        // The body of a deleted item is read all the same, to bring the archive to the next entry;
        // only then is the item dropped.
        if (!material->IsDeleted())
            list.push_back(std::move(material));
    }
}

void ReadUnits(CMaterials& database, ArchiveWrapper& ar)
{
    database.ReadStoredUnitNames(ar);
}

// Replaces the vendor list. Version 0 is the one form accepted, and it is checked before the old
// list is cleared.
void ReadVendors(CMaterials& database, ArchiveWrapper& ar)
{
    int version = 0;
    ar.ReadInt(version);
    if (version != 0)
        ThrowBadSchema(ar);
    auto& vendors = database.GetVendorList();
    vendors.clear();
    const int count = RecordCollections::ReadCount(ar);
    for (int i = 0; i < count; ++i)
    {
        auto vendor = std::make_shared<CVendor>();
        vendor->Serialize(ar);
        vendors.push_back(std::move(vendor));
    }
}

// The calls follow the order of the lists in the file and cannot be rearranged. ReadSchemaForm
// passes false for withLabor because its form has no labor list.
void ReadObjectLists(CMaterials& database, ArchiveWrapper& ar, bool withLabor)
{
    ReadObjectList(ar, database.GetNominalSizeList(), RUNTIME_CLASS(CNominalSize));
    ReadObjectList(ar, database.GetRoughLumberList(), RUNTIME_CLASS(CRoughLumber));
    ReadObjectList(ar, database.GetDimLumberList(), RUNTIME_CLASS(CDimLumber));
    ReadObjectList(ar, database.GetSheetGoodList(), RUNTIME_CLASS(CSheetGoodEx));
    ReadObjectList(ar, database.GetNonMilledList(), RUNTIME_CLASS(CNonMilledMaterial));
    if (withLabor)
        ReadObjectList(ar, database.GetLaborList(), RUNTIME_CLASS(CLaborMaterial));
}
} // namespace

// Keeps the names that still serve as categories. Stored entries "Not Categorized", "Hinges" and
// the edge banding text leave just "Hinges": RefreshAfterLoad sees to the unspecified category,
// and bandings have their own list. The comparison is exact, case included.
void ConvertCategoryList(CMaterials& database, const SubAssemblyList& stored)
{
    const CString unspecified = NMCategoryUnspecified::GetInstance()->GetName();
    const CString edgeBanding = GetResourceText(EdgeBandingCategoryText);
    auto& categories = database.GetCategoryList();
    categories.clear();
    for (const auto& entry : stored)
    {
        const CString& name = entry->GetName();
        if (name == NotCategorized || name == unspecified || name == edgeBanding)
            continue;
        categories.push_back(std::make_shared<NMCategory>(name));
    }
}

// Rebuilds the banding list from the other items, in their order. It starts by clearing that list,
// so it must not run after a banding list has been read from the file.
void MoveBandingOutOfOtherItems(CMaterials& database)
{
    auto& banding = database.GetBandingList();
    auto& otherItems = database.GetNonMilledList();
    banding.clear();
    for (const auto& material : otherItems)
        if (auto old = std::dynamic_pointer_cast<CNMBanding>(material))
            banding.push_back(ConvertNMBanding(std::move(old)));
    // Uses the same type test as the loop above, so an item is either converted and removed here
    // or left untouched.
    std::erase_if(otherItems,
                  [](const auto& material) { return dynamic_cast<CNMBanding*>(material.get()) != nullptr; });
}

namespace
{
// Rows of older files hold copies of their own of their vendor and nominal size: they take the
// database's vendor of the same name and nominal size of the same thickness where it has one.
template <class Row>
void ShareDatabaseRecords(CMaterials& database, Row& row, bool usesNominalSizes)
{
    if (const auto vendor = row.GetVendor())
        if (auto known = database.FindVendor(vendor->GetName()); known && known != vendor)
            row.SetVendor(known);
    // The vendor is shared for every row, the size just for materials that use nominal sizes.
    if (!usesNominalSizes)
        return;
    if (const auto size = row.GetNominalSize())
        if (auto known = database.FindNominalSize(size->GetActualThickness()); known && known != size)
            row.SetNominalSize(known);
}

// Takes a whole list of materials and passes each stock row on. A single other item goes to the
// plain overload below, which matches its type better than this template.
template <class Materials>
void ShareDatabaseRecords(CMaterials& database, const Materials& materials)
{
    for (const auto& material : materials)
        for (const auto& row : material->GetStockRows())
            ShareDatabaseRecords(database, *row, material->UsesNominalSizes());
}

// Other items of older files name their category and carry a vendor of their own.
void ShareDatabaseRecords(CMaterials& database, CNonMilledMaterial& item)
{
    if (const auto vendor = item.GetVendor())
        if (auto known = database.FindVendor(vendor->GetName()); known && known != vendor)
            item.SetVendor(known);
    // An item without a category, or with the shared unspecified one, has nothing to look up.
    const auto& category = item.GetCategory();
    if (!category || category == NMCategoryUnspecified::GetInstance())
        return;
    // Case is ignored and the first match is taken, so an item filed under "hinges" gets the
    // database's "Hinges". Without a match the item keeps the category it came with.
    for (const auto& known : database.GetCategoryList())
        if (known != category && known->GetName().CompareNoCase(category->GetName()) == 0)
        {
            item.SetCategory(known);
            return;
        }
}

// A banding read from an older file is not pinned by any diagram yet and buys from the
// database's vendor of its vendor's name. The program's default banding is shared with every
// project and stays as it is.
void RefreshBanding(CMaterials& database, IBandingMaterial& banding)
{
    banding.ClearPinnableID();
    // This is a copy, so a changed vendor takes effect only through the SetStockData call below.
    BandingStockData data = banding.GetStockData();
    if (const auto vendor = data.GetVendor())
        if (auto known = database.FindVendor(vendor->GetName()); known && known != vendor)
        {
            data.SetVendor(known);
            banding.SetStockData(data);
        }
}
} // namespace

// Expects the vendor, nominal size and category lists to be filled already. A record whose vendor,
// size or category has no counterpart there keeps its own.
void RefreshAfterLoad(CMaterials& database)
{
    ShareDatabaseRecords(database, database.GetRoughLumberList());
    ShareDatabaseRecords(database, database.GetDimLumberList());
    ShareDatabaseRecords(database, database.GetSheetGoodList());
    // Compared by pointer, so a separate banding that merely has the default's name is still
    // refreshed.
    const auto standardBanding = GetDefaultBanding();
    for (const auto& banding : database.GetBandingList())
        if (banding && banding != standardBanding)
            RefreshBanding(database, *banding);
    // ConvertCategoryList left this category out, so it is put back here, before the items are
    // matched against the list.
    database.EnsureUnspecifiedCategory();
    for (const auto& item : database.GetNonMilledList())
    {
        ShareDatabaseRecords(database, *item);
        // Older files name units by their own list: the text takes the database's unit of it.
        item->SetUnits(database.TranslateUnitName(item->GetUnits()));
    }
    // Comes last so that it sees the shared vendors, categories and translated units.
    database.RefreshChoices();
}

// This form stores neither labor nor vendors. Labor is emptied and the vendor list is reset to one
// default vendor, so nothing the database held before remains in them. The document version is not
// used.
void LegacyMaterialsReader::ReadSchemaForm(CMaterials& database, ArchiveWrapper& ar, DWORD)
{
    ReadUnits(database, ar);
    ConvertCategoryList(database, ReadOldSubAssemblyList(ar.GetArchive()));
    ReadObjectLists(database, ar, false);
    MoveBandingOutOfOtherItems(database);
    database.GetLaborList().clear();
    auto& vendors = database.GetVendorList();
    vendors.clear();
    vendors.push_back(std::make_shared<CVendor>());
    RefreshAfterLoad(database);
}

// The version decides how the lists are stored; units come before them and vendors after them in
// every version. A version outside 0 to NewestVersion is refused before anything is read.
void LegacyMaterialsReader::ReadVersionForm(CMaterials& database, ArchiveWrapper& ar, int version)
{
    if (version < 0 || version > NewestVersion)
        ThrowBadSchema(ar);
    // The value is not used, but it has to be read to reach the units behind it.
    unsigned ignored = 0;
    ar.ReadUnsigned(ignored);
    ReadUnits(database, ar);
    if (version == ObjectListVersion)
    {
        ConvertCategoryList(database, ReadOldSubAssemblyList(ar.GetArchive()));
        ReadObjectLists(database, ar, true);
        MoveBandingOutOfOtherItems(database);
    }
    else
    {
        SubAssemblyList stored;
        SerializeSubAssemblies(ar, stored);
        ConvertCategoryList(database, stored);
        ReadCountedNominalSizes(ar, database.GetNominalSizeList());
        ReadCountedMilledList(ar, database.GetRoughLumberList(), &CreateRoughLumber);
        ReadCountedMilledList(ar, database.GetDimLumberList(), &CreateDimLumber);
        ReadCountedMilledList(ar, database.GetSheetGoodList(), &CreateSheetGood);
        ReadCountedOtherItems(ar, database.GetNonMilledList());
        ReadCountedList(ar, database.GetLaborList());
        // The two branches exclude each other: moving bandings after this read would clear the
        // list just filled.
        if (version == BandingListVersion)
            SerializeBandingList(database.GetBandingList(), ar);
        else
            MoveBandingOutOfOtherItems(database);
    }
    // Vendors are stored behind the materials, so rows cannot be tied to them while they are read;
    // RefreshAfterLoad does it afterwards.
    ReadVendors(database, ar);
    RefreshAfterLoad(database);
}
}
