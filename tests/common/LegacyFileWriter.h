#pragma once

#include "document/ProposalSettings.h"
#include "document/SubAssemblyCommands.h"
#include "project/CComponent.h"
#include "tests/common/ArchiveBytes.h"

#include <string>
#include <vector>

// Older project files written byte by byte from their stored layouts.
namespace legacy_files
{
using archive_bytes::Builder;
using archive_bytes::Bytes;

inline constexpr uint32_t NewestSchema = 0x8000000F;
inline constexpr uint32_t ObjectListSchema = 0x8000000A;

// The class information of an object: a new class record the first time, else its index tag.
class ClassTags
{
public:
    Builder& Tag(Builder& b, const std::string& name, uint16_t schema)
    {
        for (size_t i = 0; i < m_classes.size(); ++i)
            if (m_classes[i] == name)
            {
                b.Word(static_cast<uint16_t>(0x8000 | m_indexes[i]));
                ++m_next;
                return b;
            }
        b.Word(0xFFFF).Word(schema).Word(static_cast<uint16_t>(name.size()));
        for (char c : name)
            b.Byte(static_cast<uint8_t>(c));
        m_classes.push_back(name);
        m_indexes.push_back(m_next);
        m_next += 2; // the class, then the object
        return b;
    }

private:
    std::vector<std::string> m_classes;
    std::vector<uint16_t> m_indexes;
    uint16_t m_next = 1;
};

// A local-optimization body.
inline Builder LocalOptimizer(int version, int a, int style, bool flag)
{
    Builder b;
    b.Int(version).Int(0).Int(0);
    if (version >= 1)
        b.Int(a).Int(0);
    if (version >= 2)
        b.Int(style);
    if (version >= 3)
        b.Bool(flag);
    return b;
}

struct OldOptions
{
    int version = 2;
    std::string comparer = "CStockCompByCost";
    uint16_t comparerSchema = 15;
    int firstInt = 1;
    int secondInt = 0;
    int costOption = 5;
    unsigned engineObjective = 0;
    int mode = 1; // v1: the combined value
    int style = 0;
    bool flag = true;
};

// The old optimization settings block, objects tagged with tags.
inline Builder OptionsBlock(const OldOptions& o, ClassTags& tags)
{
    Builder b;
    b.Int(o.version);
    if (o.version == 0)
        tags.Tag(b, "CLargestStockFirstCreator", 15).Int(0).Double(0.25).Int(0).Int(3);
    if (o.version == 1)
        tags.Tag(b, "CLocalOptimizer", 15).Append(LocalOptimizer(1, o.mode, 0, false));
    tags.Tag(b, o.comparer, o.comparerSchema);
    if (o.comparerSchema >= 9)
        b.Int(0).Int(o.firstInt).Int(o.secondInt);
    if (o.comparer != "CCustomStockComparer")
        b.Int(0);
    if (o.comparer == "CStockCompByCost")
        b.Int(o.costOption);
    if (o.version >= 1)
        b.Double(0.1).UInt(o.engineObjective);
    if (o.version == 2)
        b.UInt(0).Append(LocalOptimizer(3, o.mode, o.style, o.flag));
    return b;
}

// The project settings of settings versions 2 to 6, with the old optimization settings.
inline Builder Settings(int version, const Bytes& options, const std::wstring& project = L"Kitchen")
{
    Builder body;
    body.Int(version)
        .UInt(0)
        .UInt(3)
        .Str(L"Not Specified")
        .UInt(3)
        .Str(L"Not Specified")
        .Str(project)
        .Str(L"Two walls");
    if (version >= 3)
    {
        body.Str(L"Not Specified").Str(L"Not Specified");
        if (version < 6)
            body.UInt(9).UInt(9).UInt(9);
        if (version == 4 || version == 5)
            body.UInt(9);
    }
    if (version == 5 || version == 6)
        body.UInt(2);
    return body.Append(options);
}

// The base part of an old part body (version 5), numbered.
inline Builder OldBase(const std::wstring& description, int quantity, int number)
{
    Builder b;
    b.Int(5)
        .Str(description)
        .Int(quantity)
        .Str(L"Case")
        .Str(L"")
        .Str(L"")
        .Int(1)
        .UInt(0)
        .Str(L"notes")
        .Str(L"");
    b.Bool(false).Int(1).Int(number).Str(L"");
    return b;
}

// An old milled-part body: 12 by 24 by 3/4 of a sheet good of that name.
inline Builder OldMilled(const std::wstring& description, int quantity, int number,
                         const std::wstring& material = L"Not Specified")
{
    Builder b = OldBase(description, quantity, number);
    b.Int(4).Dim(0.75).Dim(12).Dim(24);
    b.Int(1);
    for (int i = 0; i < 4; ++i)
        b.Int(1).Str(L"").Int(0);
    b.Dim(0).Dim(0).Dim(12).Dim(24).Int(0).Int(6).UInt(3).Str(material).UInt(0).UInt(1).UInt(1).UInt(1).Int(
        0);
    return b;
}

// A glued-up panel's old body: the milled body, then its panel settings of 3 pieces.
inline Builder OldPanel(const std::wstring& description, int quantity, int number,
                        const std::wstring& material = L"Not Specified")
{
    return OldMilled(description, quantity, number, material)
        .Int(1)
        .Int(1)
        .Int(3)
        .Dim(24)
        .Dim(36)
        .Dim(0.5)
        .Dim(1)
        .Dim(6);
}

inline Builder OldOtherItem(const std::wstring& name, double amount, int number)
{
    return OldBase(L"Pull", 1, number).Int(1).Str(name).Str(L"Hardware").Double(amount);
}

inline Builder OldLabor(const std::wstring& name, double hours, int number)
{
    return OldBase(L"Sand", 1, number).Int(0).Str(name).Double(hours);
}

// A counted part list of that version (0 without type codes).
inline Builder CountedList(int version, const std::vector<std::pair<unsigned, Bytes>>& parts)
{
    Builder b;
    b.Int(version).Int(0).Int(static_cast<int>(parts.size()));
    for (const auto& [code, body] : parts)
    {
        if (version >= 1)
            b.UInt(code);
        b.Append(body);
    }
    return b;
}

// The framework's object list of one class, each body stored with schema 15.
inline Builder ObjectList(ClassTags& tags, const std::string& className, const std::vector<Bytes>& bodies)
{
    Builder b;
    b.Word(static_cast<uint16_t>(bodies.size()));
    for (const Bytes& body : bodies)
        tags.Tag(b, className, 15).Append(body);
    return b;
}

// The counted sub-assembly list; before schema 11 a body has no format flag.
inline Bytes CountedSubAssemblies(uint32_t schema, const std::vector<std::wstring>& names)
{
    if (schema < 0x8000000B)
    {
        Builder b;
        b.Int(50).Int(static_cast<int>(names.size()));
        for (const auto& name : names)
            b.UInt(1).Str(name).UInt(0);
        return b;
    }
    SubAssemblyList list;
    for (const auto& name : names)
        list.push_back(std::make_shared<CSubAssembly>(CString(name.c_str())));
    return archive_bytes::Store([&](ArchiveWrapper& ar) { SerializeSubAssemblies(ar, list); });
}

// The root component, an empty component list and default proposal settings.
inline Bytes Tail()
{
    return archive_bytes::Store([](ArchiveWrapper& ar) {
        CComponent root;
        root.SerializeBody(ar);
        ComponentList components;
        SerializeComponentList(ar, components);
        ProposalSettings proposal;
        proposal.Serialize(ar);
    });
}

// The content of a whole unlocked file.
struct Project
{
    uint32_t schema = NewestSchema;
    uint32_t version = 7;
    unsigned locked = 0;
    int settingsVersion = 6;
    OldOptions options;
    std::wstring projectName = L"Kitchen";
    std::vector<std::wstring> subAssemblies = {L"Case", L"Drawer"};
    int listVersion = 1;
    std::wstring sheetGood = L"Not Specified";
    std::wstring otherItem = L"Pull 96";
    std::wstring labor = L"Assembly";
    double hours = 1.5;
};

inline Bytes File(const Project& p)
{
    ClassTags tags;
    Builder b;
    b.UInt(p.schema).UInt(p.version).UInt(p.locked);
    if (p.version >= 6)
        b.Bool(true);
    b.Append(Settings(p.settingsVersion, OptionsBlock(p.options, tags), p.projectName));
    if (p.version == 4)
    {
        std::vector<Bytes> entries;
        for (const auto& name : p.subAssemblies)
            entries.push_back(Builder().Int(0).Str(name).UInt(0));
        entries.push_back(Builder().Int(0).Str(L"").UInt(0));
        entries.push_back(Builder().Int(0).Str(L"Gone").UInt(1));
        b.Append(ObjectList(tags, "CSubAssembly", entries));
    }
    else
        b.Append(CountedSubAssemblies(p.schema, p.subAssemblies));
    if (p.schema < 0x8000000B)
    {
        b.Append(ObjectList(tags, "CMilledPart", {OldMilled(L"Side", 2, 1), OldMilled(L"Top", 1, 2)}));
        b.Append(ObjectList(tags, "CNonMilledPart", {OldOtherItem(L"Pull 96", 8, 1)}));
    }
    else
    {
        // A typed list makes a panel of type code 4; the untyped one a plain part.
        const Bytes top = p.listVersion >= 1 ? Bytes(OldPanel(L"Top", 1, 2, p.sheetGood))
                                             : Bytes(OldMilled(L"Top", 1, 2, p.sheetGood));
        b.Append(CountedList(p.listVersion, {{1, OldMilled(L"Side", 2, 1, p.sheetGood)}, {4, top}}));
        b.Append(CountedList(p.listVersion, {{1, OldOtherItem(p.otherItem, 8, 1)}}));
        b.Append(CountedList(p.listVersion, {{1, OldLabor(p.labor, p.hours, 1)}}));
    }
    return b.Append(Tail());
}
} // namespace legacy_files
