#pragma once

#include "legacy/CSubAssembly.h"
#include "materials/CNMBanding.h"
#include "materials/CNonMilledMaterial.h"
#include "materials/CVendor.h"
#include "platform/core/Collections.h"
#include "tests/common/LegacyFileWriter.h"

#include <functional>

// Raw-materials databases of the older forms, written with the old bodies the material classes
// still write.
namespace legacy_files
{
inline constexpr DWORD SchemaFormWord = 0x80000008;
inline constexpr DWORD VersionFormWord = 0x8000000F;

inline std::shared_ptr<CNonMilledMaterial> Item(const wchar_t* name)
{
    return std::make_shared<CNonMilledMaterial>(name);
}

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

inline void WriteCountedOtherItems(ArchiveWrapper& ar,
                                   const std::vector<std::shared_ptr<CNonMilledMaterial>>& items)
{
    ar.WriteInt(50).WriteInt(static_cast<int>(items.size()));
    for (const auto& item : items)
    {
        ar.WriteUnsigned(static_cast<unsigned>(item->GetTypeCode()));
        if (auto* banding = dynamic_cast<legacy::CNMBanding*>(item.get()))
            banding->LoadBody(ar);
        else
            item->SerializeLegacyBody(ar);
    }
}

inline void WriteVendors(ArchiveWrapper& ar, int version, const std::vector<const wchar_t*>& names)
{
    ar.WriteInt(version).WriteInt(static_cast<int>(names.size()));
    for (const wchar_t* name : names)
        CVendor(name).Serialize(ar);
}

// The schema word, what the version form puts before the units, the units, then the lists.
inline Bytes StoreFile(DWORD schema, const std::function<void(ArchiveWrapper&)>& beforeUnits,
                       const std::function<void(CArchive&, ArchiveWrapper&)>& body)
{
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
            WriteCategoryObjects(ar, {L"Not Categorized", L"[Edge-Banding]", L"Hardware", L""});
            for (int list = 0; list < 4; ++list)
                ar.WriteCount(0);
            WriteObjects(ar, std::vector{Item(L"Pull"), Edge(L"Oak Edge"), Item(L""), Item(L"Hinge")});
        });
}

// Version 1 or 2: counted lists; version 2 keeps its banding apart.
inline Bytes VersionFormFile(int version, int vendorVersion = 0)
{
    return StoreFile(
        VersionFormWord, [&](ArchiveWrapper& ar) { ar.WriteInt(version).WriteUnsigned(0); },
        [&](CArchive&, ArchiveWrapper& ar) {
            SubAssemblyList categories{std::make_shared<CSubAssembly>(L"Hardware"),
                                       std::make_shared<CSubAssembly>(L"Not Categorized")};
            SerializeSubAssemblies(ar, categories);
            for (int list = 0; list < 4; ++list)
                ar.WriteInt(50).WriteInt(0);
            auto gone = Item(L"Gone");
            gone->SetDeleted(true);
            WriteCountedOtherItems(ar, {Item(L"Pull"), Edge(L"Oak Edge"), gone, Edge(L"Cherry Edge")});
            ar.WriteInt(50).WriteInt(0);
            if (version == 2)
                ar.WriteInt(50).WriteInt(0);
            WriteVendors(ar, vendorVersion, {L"Woodline", L"Acme"});
        });
}

} // namespace legacy_files
