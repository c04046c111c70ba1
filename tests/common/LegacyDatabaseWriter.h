/*
 * Builds complete database files in memory for tests, in two stored forms told apart by the word
 * they begin with. SchemaFormFile and VersionFormFile each pass StoreFile two callbacks: one for
 * what precedes the units, one for the lists after them. Small makers create materials and stock
 * rows, and the list writers put out a count followed by that many bodies. A list's end is marked
 * by nothing but its count, so the order of the write calls is itself the file layout. The raw
 * archive and its wrapper write to one stream, and their calls may be mixed but not reordered.
 */
#pragma once

#include "foundation/CDimension.h"
#include "foundation/CMoney.h"
#include "legacy/CSubAssembly.h"
#include "materials/CNMBanding.h"
#include "materials/CNominalSize.h"
#include "materials/CNonMilledMaterial.h"
#include "materials/CVendor.h"
#include "materials/IDLSC.h"
#include "materials/IRLSC.h"
#include "materials/ISGSC.h"
#include "materials/NMCategory.h"
#include "materials/SizeCostFactories.h"
#include "platform/core/Collections.h"
#include "tests/common/LegacyFileWriter.h"

#include <functional>

// Raw-materials databases of the older forms, written with the old bodies the material classes
// still write.
namespace legacy_files
{
// First word of a file. After this one the units follow directly; after VersionFormWord come a
// version number and a zero before the units.
inline constexpr DWORD SchemaFormWord = 0x80000008;
inline constexpr DWORD VersionFormWord = 0x8000000F;

// A null category or vendor leaves the material as its constructor made it. An empty string is not
// null and does set an object with an empty name.
inline std::shared_ptr<CNonMilledMaterial> Item(const wchar_t* name, const wchar_t* category = nullptr,
                                                const wchar_t* vendor = nullptr)
{
    auto item = std::make_shared<CNonMilledMaterial>(name);
    if (category)
        item->SetCategory(std::make_shared<NMCategory>(category));
    if (vendor)
        item->SetVendor(std::make_shared<CVendor>(vendor));
    return item;
}

// Returned through the base pointer so that bandings and plain items can share one list;
// WriteCountedOtherItems finds the banding again by its dynamic type.
inline std::shared_ptr<CNonMilledMaterial> Edge(const wchar_t* name, bool deleted = false)
{
    auto banding = std::make_shared<legacy::CNMBanding>();
    banding->SetName(name);
    banding->SetDeleted(deleted);
    return banding;
}

inline void WriteCategoryObjects(CArchive& ar, const std::vector<const wchar_t*>& names)
{
    // Each object stays alive: the archive knows an object written before by its address.
    std::vector<std::unique_ptr<legacy::CSubAssembly>> stored;
    ar.WriteCount(names.size());
    for (const wchar_t* name : names)
    {
        // Held by pointer because growing the vector would move objects stored by value and so
        // change the addresses the archive goes by.
        stored.push_back(std::make_unique<legacy::CSubAssembly>(CSubAssembly(name)));
        ar.WriteObject(stored.back().get());
    }
}

template <class T>
inline void WriteObjects(CArchive& ar, const std::vector<std::shared_ptr<T>>& objects)
{
    ar.WriteCount(objects.size());
    for (const auto& object : objects)
        ar.WriteObject(object.get());
}

// Writes 50 and the count, then for each item its type code and its bare body. The code has to
// come first, since bandings and other items get their bodies from different calls.
inline void WriteCountedOtherItems(ArchiveWrapper& ar,
                                   const std::vector<std::shared_ptr<CNonMilledMaterial>>& items)
{
    ar.WriteInt(50).WriteInt(static_cast<int>(items.size()));
    for (const auto& item : items)
    {
        ar.WriteUnsigned(static_cast<unsigned>(item->GetTypeCode()));
        // Despite its name, LoadBody is called here on a storing archive and puts the banding's
        // body into the file.
        if (auto* banding = dynamic_cast<legacy::CNMBanding*>(item.get()))
            banding->LoadBody(ar);
        else
            item->SerializeLegacyBody(ar);
    }
}

// The version goes into the header only; each vendor's body is written the same way whatever its
// value. Unlike the other counted lists, this one starts with that version instead of 50.
inline void WriteVendors(ArchiveWrapper& ar, int version, const std::vector<const wchar_t*>& names)
{
    ar.WriteInt(version).WriteInt(static_cast<int>(names.size()));
    for (const wchar_t* name : names)
        CVendor(name).Serialize(ar);
}

// Sheet goods and lumber of the counted form: per material its kind code, the old material body
// (format flag 0, name, deleted flag), its rows in one of the row forms, a sheet good's grain, then
// (not for rough lumber) the saw setup. The rows' bodies come from their own writer.
inline constexpr int InlineRowsForm = 2;

template <class Row>
struct OldStockMaterial
{
    // A bare pointer, not a copy: the text must outlive the material, as a string literal does.
    const wchar_t* name = L"";
    bool deleted = false;
    std::vector<std::shared_ptr<Row>> rows;
    // Written as a number ahead of the rows. Changing it does not change how
    // WriteOldStockMaterials lays out the rows themselves.
    int rowForm = InlineRowsForm;
    int rowMarker = 50;
};

// Kerf and padding are in inches and become CDimension values when written. The last three
// defaults differ from one another, so fields read in the wrong order give different values.
struct OldSawSetup
{
    double kerf = 0.125;
    double padding = 0.0625;
    unsigned firstCutSpecified = 1;
    unsigned firstCutWithGrain = 2;
    unsigned layoutStyle = 3;
};

// For example, the sheet good Birch Ply with three rows gives 3, 0, its name, 0 for not deleted,
// then 2, 50, 3 and the rows, then the grain and the saw setup. The two flags must suit the kind,
// because nothing in the output says whether those blocks are present.
template <class Row>
inline void WriteOldStockMaterials(ArchiveWrapper& ar, unsigned kindCode,
                                   const std::vector<OldStockMaterial<Row>>& materials, bool grain,
                                   bool sawSetup, const OldSawSetup& setup = {})
{
    constexpr int BodyFlag = 0;
    constexpr int GrainVersion = 2;
    constexpr int SawSetupVersion = 2;
    ar.WriteInt(50).WriteInt(static_cast<int>(materials.size()));
    for (const auto& material : materials)
    {
        ar.WriteUnsigned(kindCode)
            .WriteInt(BodyFlag)
            .WriteString(material.name)
            .WriteUnsigned(material.deleted);
        ar.WriteInt(material.rowForm)
            .WriteInt(material.rowMarker)
            .WriteInt(static_cast<int>(material.rows.size()));
        for (const auto& row : material.rows)
        {
            // The material's kind code is repeated before every row, not just once per material.
            ar.WriteUnsigned(kindCode);
            row->SerializeLegacyBody(ar);
        }
        if (grain)
            ar.WriteInt(GrainVersion).WriteBool(false).WriteBool(true).WriteBool(true);
        if (sawSetup)
        {
            ar.WriteInt(SawSetupVersion);
            CDimension::FromInches(setup.kerf).Serialize(ar);
            CDimension::FromInches(setup.padding).Serialize(ar);
            ar.WriteUnsigned(setup.firstCutSpecified)
                .WriteUnsigned(setup.firstCutWithGrain)
                .WriteUnsigned(setup.layoutStyle);
        }
    }
}

// Nominal sizes, rough lumber, dimensioned lumber and sheet goods of a version-form file.
struct OldStockLists
{
    std::vector<std::shared_ptr<CNominalSize>> nominalSizes;
    std::vector<OldStockMaterial<IRLSC>> roughLumber;
    std::vector<OldStockMaterial<IDLSC>> dimLumber;
    std::vector<OldStockMaterial<ISGSC>> sheetGoods;
};

// The four lists are written even when empty, each then as 50 and 0, so default lists still give a
// well-placed start to whatever follows.
inline void WriteOldStockLists(ArchiveWrapper& ar, const OldStockLists& lists)
{
    constexpr unsigned RoughLumberKind = 1;
    constexpr unsigned DimLumberKind = 2;
    constexpr unsigned SheetGoodKind = 3;
    constexpr unsigned NominalSizeKind = 0;
    ar.WriteInt(50).WriteInt(static_cast<int>(lists.nominalSizes.size()));
    for (const auto& size : lists.nominalSizes)
    {
        ar.WriteUnsigned(NominalSizeKind);
        size->Serialize(ar);
    }
    WriteOldStockMaterials(ar, RoughLumberKind, lists.roughLumber, false, false);
    WriteOldStockMaterials(ar, DimLumberKind, lists.dimLumber, false, true);
    WriteOldStockMaterials(ar, SheetGoodKind, lists.sheetGoods, true, true);
}

// A stored size keeps its thickness only with a name.
inline std::shared_ptr<CNominalSize> OldThickness(const wchar_t* name, double nominal, double actual)
{
    auto size = std::make_shared<CNominalSize>();
    size->SetMixedFractionName(name);
    size->SetNominalThickness(CDimension::FromInches(nominal));
    size->SetActualThickness(CDimension::FromInches(actual));
    return size;
}

// The two trims differ, 0.5 and 0.25, so exchanging them would change the row.
inline std::shared_ptr<ISGSC> SheetRow(double width, double length, double cost, bool deleted = false)
{
    auto row = CreateDefaultSGSC();
    row->SetTrimmedSize(TrimmedSize(CDimension::FromInches(width), CDimension::FromInches(length),
                                    CDimension::FromInches(0.5), CDimension::FromInches(0.25)));
    row->SetThickness(CDimension::FromInches(0.75));
    row->SetUnitCost(CMoney(cost));
    row->SetInventory(7);
    row->SetDeleted(deleted);
    return row;
}

inline std::shared_ptr<IDLSC> BoardRow()
{
    auto row = CreateDefaultDLSC();
    // A separate object with the same name and thicknesses as the entry in StockLists' nominal
    // sizes; the two match by value, not by identity.
    row->SetNominalSize(OldThickness(L"4/4", 1, 0.75));
    row->SetTrimmedSize(
        TrimmedSize(CDimension::FromInches(5.5), CDimension::FromInches(96), CDimension(), CDimension()));
    row->SetUnitCost(CMoney(6.25));
    return row;
}

inline std::shared_ptr<IRLSC> RoughRow(int yield)
{
    auto row = CreateDefaultRLSC();
    row->SetNominalSize(OldThickness(L"5/4", 1.25, 1.0625));
    row->SetUnitCost(CMoney(4.5));
    row->SetYield(yield);
    return row;
}

// Two sheet goods (one deleted), a board and a rough lumber with a deleted second entry; the
// board's thickness is among the stored nominal sizes, the rough lumber's is not, and the first
// sheet's vendor is among the stored vendors.
inline OldStockLists StockLists()
{
    OldStockLists lists;
    lists.nominalSizes = {OldThickness(L"4/4", 1, 0.75)};
    lists.sheetGoods = {
        {L"Birch Ply", false, {SheetRow(48, 96, 84), SheetRow(60, 120, 99, true), SheetRow(49, 97, 90)}},
        {L"Old Ply", true, {SheetRow(48, 96, 10)}}};
    lists.dimLumber = {{L"Red Oak", false, {BoardRow()}}};
    lists.roughLumber = {{L"Cherry", false, {RoughRow(80)}}, {L"Gone Walnut", true, {RoughRow(70)}}};
    // Row 1, the deleted one, gets no vendor here. Woodline is in the vendor list VersionFormFile
    // writes, while Plywood Direct is not, so one row names a stored vendor and the other an
    // unlisted one.
    lists.sheetGoods[0].rows[0]->SetVendor(std::make_shared<CVendor>(L"Woodline"));
    lists.sheetGoods[0].rows[2]->SetVendor(std::make_shared<CVendor>(L"Plywood Direct"));
    return lists;
}

// The schema word, what the version form puts before the units, the units, then the lists.
inline Bytes StoreFile(DWORD schema, const std::function<void(ArchiveWrapper&)>& beforeUnits,
                       const std::function<void(CArchive&, ArchiveWrapper&)>& body)
{
    // The schema word goes in as raw bytes through the underlying archive, before either callback
    // runs. The callbacks are run while the file is being stored, which is why callers can capture
    // their locals by reference.
    return archive_bytes::Store([&](ArchiveWrapper& ar) {
        CArchive& archive = ar.GetArchive();
        archive.Write(&schema, sizeof schema);
        beforeUnits(ar);
        CStringList units;
        units.AddTail(L"Box");
        units.Serialize(archive);
        body(archive, ar);
    });
}

inline Bytes SchemaFormFile()
{
    return StoreFile(
        SchemaFormWord, [](ArchiveWrapper&) {},
        [](CArchive& ar, ArchiveWrapper&) {
            // Includes a category with an empty name, as the items below include one without a
            // name.
            WriteCategoryObjects(ar, {L"Not Categorized", L"[Edge-Banding]", L"Hardware", L""});
            // Four empty lists stand between the categories and the items; leaving one out would
            // shift everything after it.
            for (int list = 0; list < 4; ++list)
                ar.WriteCount(0);
            WriteObjects(ar, std::vector{Item(L"Pull"), Edge(L"Oak Edge"), Item(L""), Item(L"Hinge")});
        });
}

// Version 1 or 2: counted lists; version 2 keeps its banding apart.
inline Bytes VersionFormFile(int version, int vendorVersion = 0, const OldStockLists& stock = {})
{
    return StoreFile(
        VersionFormWord, [&](ArchiveWrapper& ar) { ar.WriteInt(version).WriteUnsigned(0); },
        [&](CArchive&, ArchiveWrapper& ar) {
            SubAssemblyList categories{std::make_shared<CSubAssembly>(L"Hardware"),
                                       std::make_shared<CSubAssembly>(L"Not Categorized")};
            SerializeSubAssemblies(ar, categories);
            WriteOldStockLists(ar, stock);
            auto gone = Item(L"Gone");
            gone->SetDeleted(true);
            // The category "hardware" differs from the stored "Hardware" only in case, and the
            // vendor Acme is among those written last. The items mix plain materials, a deleted
            // one and two bandings, so both kinds of body occur in one list.
            WriteCountedOtherItems(
                ar, {Item(L"Pull", L"hardware", L"Acme"), Edge(L"Oak Edge"), gone, Edge(L"Cherry Edge")});
            // An empty counted list. Version 2 has a second one right after it, so the vendors
            // start two integers later than in version 1.
            ar.WriteInt(50).WriteInt(0);
            if (version == 2)
                ar.WriteInt(50).WriteInt(0);
            WriteVendors(ar, vendorVersion, {L"Woodline", L"Acme"});
        });
}

} // namespace legacy_files
