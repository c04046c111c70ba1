#pragma once

#include "foundation/CMarkup.h"
#include "materials/CLaborMaterial.h"
#include "materials/CNMBanding.h"
#include "materials/CNominalSize.h"
#include "materials/CNonMilledMaterial.h"
#include "materials/CSawSetupEx.h"
#include "materials/IDLSC.h"
#include "materials/IRLSC.h"
#include "materials/ISGSC.h"
#include "materials/SizeCostFactories.h"
#include "tests/common/BandingBodyBytes.h"
#include "tests/common/LegacyFileWriter.h"

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

// Locked project files of the older versions, with the pick lists and layouts they store after
// their parts, written byte by byte from the stored layouts. The bodies of current records
// (stock rows, materials) come from their own writers.
namespace legacy_layout_files
{
using archive_bytes::Builder;
using archive_bytes::Bytes;
using legacy_files::ClassTags;

inline constexpr int32_t FixedPerInch = 16384;

inline int32_t Fixed(double inches)
{
    return static_cast<int32_t>(inches * FixedPerInch + (inches < 0 ? -0.5 : 0.5));
}

// A body written by a record's own writer may hold objects with their class information (a stock
// row's pricing scheme): each new class record there also takes a class and an object index in
// the reading archive, which the file's later back-references count with.
inline Bytes Embedded(ClassTags& tags, const Bytes& body)
{
    // Names no stored class has, each used once.
    static int unique = 0;
    for (size_t i = 0; i + 6 < body.size(); ++i)
    {
        if (body[i] != 0xFF || body[i + 1] != 0xFF)
            continue;
        const size_t length = body[i + 4] | (body[i + 5] << 8);
        if (length == 0 || i + 6 + length > body.size() || body[i + 6] != 'C')
            continue;
        Builder ignored;
        tags.Tag(ignored, "embedded " + std::to_string(unique++), 0);
    }
    return body;
}

// A part placed at its node's corner.
struct Leaf
{
    int partNumber = 1;
    int rotated = 0;
    double width = 12;
    double length = 24;
};

// One node of a guillotine tree; coordinates in inches from the stock's origin.
struct Node
{
    double width = 0;
    double length = 0;
    double x = 0;
    double y = 0;
    int orientationFlag = 1;
    std::shared_ptr<Leaf> leaf;
    std::shared_ptr<Node> first;
    std::shared_ptr<Node> second;
};

// A node body of schema 8 and later: version 1 keeps coordinates in 1/16384 inch, version 0 in
// 1/256 inch.
inline void WriteNode(Builder& b, ClassTags& tags, const Node& n, int version = 1)
{
    const int32_t scale = version == 0 ? 64 : 1;
    b.Int(version).Dim(n.width).Dim(n.length);
    if (version == 0)
        b.Append(archive_bytes::Store([](ArchiveWrapper& ar) { CSawSetupEx().Serialize(ar); }));
    else
        b.Int(0);
    b.Int(Fixed(n.x) / scale).Int(Fixed(n.y) / scale);
    b.Int(n.orientationFlag).Int(n.leaf ? 1 : 0).Int(n.first ? 1 : 0).Int(n.second ? 1 : 0);
    if (n.leaf)
    {
        const Leaf& leaf = *n.leaf;
        const double across = leaf.rotated ? leaf.length : leaf.width;
        const double along = leaf.rotated ? leaf.width : leaf.length;
        tags.Tag(b, "CPartLayout", 15);
        Node own;
        own.width = across;
        own.length = along;
        own.x = n.x;
        own.y = n.y;
        WriteNode(b, tags, own, version);
        b.Int(version).Int(leaf.partNumber).Int(leaf.rotated).Int(0);
        b.Int(Fixed(n.x) / scale)
            .Int(Fixed(n.y) / scale)
            .Int(Fixed(n.x + along) / scale)
            .Int(Fixed(n.y + across) / scale);
    }
    if (n.first)
        WriteNode(b, tags, *n.first, version);
    if (n.second)
        WriteNode(b, tags, *n.second, version);
}

// One stock piece's layout with its alternatives (each a layout of its own style).
struct TopLevel
{
    Node root;
    int version = 4;
    int extraCopies = 0;
    int duplicateId = 0;
    int id = 1;
    int style = 0;
    std::vector<std::pair<int, std::shared_ptr<TopLevel>>> alternatives;
};

inline void WriteTopLevel(Builder& b, ClassTags& tags, const TopLevel& t)
{
    WriteNode(b, tags, t.root);
    b.Int(t.version);
    if (t.version < 3)
        b.Int(0);
    b.Int(t.extraCopies).Int(t.duplicateId).Int(t.id);
    if (t.version >= 2)
        b.Int(1);
    if (t.version < 2)
        return;
    if (t.version == 2)
        tags.Tag(b, "CLocalOptimizer", 15).Append(legacy_files::LocalOptimizer(3, 0, t.style, true));
    else
    {
        b.Bool(false).Bool(false);
        if (t.version >= 4)
            b.Bool(false);
        b.Int(0).Append(legacy_files::LocalOptimizer(3, 0, t.style, true));
    }
    b.Int(t.style).Int(0).Int(0).Int(static_cast<int>(t.alternatives.size()));
    for (const auto& [key, alternative] : t.alternatives)
    {
        b.Int(key).Int(alternative ? 1 : 0);
        if (alternative)
            WriteTopLevel(tags.Tag(b, "CTopLevelLayout", 15), tags, *alternative);
    }
}

// A sheet 48 by 96 with trims of 1/2 inch, 3/4 thick, at 84.00.
inline std::shared_ptr<ISGSC> Sheet(double width = 48, double length = 96, double trim = 0.5)
{
    auto row = CreateDefaultSGSC();
    row->SetTrimmedSize(TrimmedSize(CDimension::FromInches(width), CDimension::FromInches(length),
                                    CDimension::FromInches(trim), CDimension::FromInches(trim)));
    row->SetThickness(CDimension::FromInches(0.75));
    row->SetUnitCost(CMoney(84.0));
    return row;
}

struct SheetItem
{
    std::shared_ptr<ISGSC> row = Sheet();
    std::vector<TopLevel> layouts;
    std::vector<int> partNumbers;
    double amount = 1;
};

inline void WriteSheetItem(Builder& b, ClassTags& tags, const SheetItem& item)
{
    b.Int(2).Append(
        Embedded(tags, archive_bytes::Store([&](ArchiveWrapper& ar) { item.row->SerializeLegacyBody(ar); })));
    b.Word(static_cast<uint16_t>(item.layouts.size()));
    for (const TopLevel& layout : item.layouts)
        WriteTopLevel(tags.Tag(b, "CTopLevelLayout", 15), tags, layout);
    b.Int(static_cast<int>(item.partNumbers.size()));
    for (int number : item.partNumbers)
        b.Int(number);
    b.Double(item.amount).Str(L"");
}

// A sheet-good aggregate of schema 13: no version of its own, the material by its name.
inline void WriteSheetAggregate(Builder& b, ClassTags& tags, const std::wstring& material,
                                const std::vector<SheetItem>& items)
{
    tags.Tag(b, "CSGAggregate", 13).Int(0).Money(0).Money(0);
    b.Word(static_cast<uint16_t>(items.size()));
    for (const SheetItem& item : items)
        WriteSheetItem(tags.Tag(b, "CSGPLI", 15), tags, item);
    b.Str(material);
}

// A 4/4 board 5 1/2 wide and 96 long, without trims.
inline std::shared_ptr<IDLSC> Board()
{
    auto size = std::make_shared<CNominalSize>();
    size->SetNominalThickness(CDimension::FromInches(1));
    size->SetActualThickness(CDimension::FromInches(0.75));
    auto row = CreateDefaultDLSC();
    row->SetNominalSize(size);
    row->SetTrimmedSize(
        TrimmedSize(CDimension::FromInches(5.5), CDimension::FromInches(96), CDimension(), CDimension()));
    return row;
}

// A dimensioned-lumber aggregate of schema 13 with one item of that board: version 2, two amounts.
inline void WriteBoardAggregate(Builder& b, ClassTags& tags, const std::wstring& material,
                                const std::vector<TopLevel>& layouts, const std::vector<int>& partNumbers)
{
    tags.Tag(b, "CDimLumberAggregate", 13).Int(0).Money(0).Money(0);
    b.Word(1);
    const auto row = Board();
    tags.Tag(b, "CDimLumberPLI", 15)
        .Int(2)
        .Append(
            Embedded(tags, archive_bytes::Store([&](ArchiveWrapper& ar) { row->SerializeLegacyBody(ar); })));
    b.Word(static_cast<uint16_t>(layouts.size()));
    for (const TopLevel& layout : layouts)
        WriteTopLevel(tags.Tag(b, "CTopLevelLayout", 15), tags, layout);
    b.Int(static_cast<int>(partNumbers.size()));
    for (int number : partNumbers)
        b.Int(number);
    b.Double(1).Double(0).Str(L"").Str(material);
}

// A rough-lumber aggregate of schema 13 with one item of 4/4 stock.
inline void WriteRoughAggregate(Builder& b, ClassTags& tags, const std::wstring& material, double boardFeet,
                                const std::vector<int>& partNumbers)
{
    tags.Tag(b, "CRoughLumberAggregate", 13).Int(0).Money(0).Money(0);
    b.Word(1);
    auto row = CreateDefaultRLSC();
    tags.Tag(b, "CRoughLumberPLI", 15)
        .Int(3)
        .Append(
            Embedded(tags, archive_bytes::Store([&](ArchiveWrapper& ar) { row->SerializeLegacyBody(ar); })));
    b.Double(boardFeet).Str(L"").Int(static_cast<int>(partNumbers.size()));
    for (int number : partNumbers)
        b.Int(number);
    b.Str(material);
}

// An other-items aggregate of that name; banding items hold the legacy banding class.
struct OtherItem
{
    std::wstring name;
    double amount = 1;
    bool banding = false;
};

inline void WriteOtherAggregate(Builder& b, ClassTags& tags, const std::wstring& name,
                                const std::vector<OtherItem>& items)
{
    tags.Tag(b, "CNMAggregate", 15).Int(0).Money(0).Money(0);
    b.Int(1).Word(static_cast<uint16_t>(items.size()));
    for (const OtherItem& item : items)
    {
        tags.Tag(b, "CNonMilledPLI", 15).Int(3).Double(item.amount);
        if (item.banding)
        {
            legacy::CNMBanding banding;
            banding.SetName(item.name.c_str());
            b.UInt(5).Append(
                Embedded(tags, archive_bytes::Store([&](ArchiveWrapper& ar) { banding.LoadBody(ar); })));
        }
        else
        {
            CNonMilledMaterial material(item.name.c_str());
            b.UInt(4).Append(Embedded(
                tags, archive_bytes::Store([&](ArchiveWrapper& ar) { material.SerializeLegacyBody(ar); })));
        }
        b.Bool(item.banding).Bool(false);
    }
    b.Str(name).Bool(false).Bool(false);
}

inline void WriteLaborAggregate(Builder& b, ClassTags& tags, const std::wstring& name, double hours)
{
    CLaborMaterial material(name.c_str());
    tags.Tag(b, "CLaborAggregate", 15).Int(0).Money(0).Money(0);
    b.Int(0).Double(hours).Append(
        Embedded(tags, archive_bytes::Store([&](ArchiveWrapper& ar) { material.SerializeLegacyBody(ar); })));
}

using ListWriter = std::function<void(Builder&, ClassTags&)>;

// A locked project: the unlocked project's parts and settings, then its pick lists.
struct LockedProject
{
    legacy_files::Project project;
    std::vector<std::wstring> bandings = {L"Oak Edge"};
    // Each writes its aggregates (with their class information) after the list's count.
    std::vector<ListWriter> roughLumber;
    std::vector<ListWriter> dimLumber;
    std::vector<ListWriter> sheetGoods;
    std::vector<ListWriter> otherItems;
    std::vector<ListWriter> labor;
    // Version 7: the banding bill's rows, by banding name and length.
    std::vector<std::pair<std::wstring, double>> bandingRows;
    // The numbers the file gives its two milled parts.
    std::array<int, 2> partNumbers = {1, 2};
};

inline void WriteList(Builder& b, ClassTags& tags, const std::vector<ListWriter>& list)
{
    b.Word(static_cast<uint16_t>(list.size()));
    for (const auto& write : list)
        write(b, tags);
}

inline Bytes LockedFile(const LockedProject& locked)
{
    const legacy_files::Project& p = locked.project;
    ClassTags tags;
    Builder b;
    b.UInt(p.schema).UInt(p.version).UInt(1);
    if (p.version >= 6)
        b.Bool(true);
    if (p.version == 7)
    {
        b.Int(50).Int(static_cast<int>(locked.bandings.size()));
        for (const auto& name : locked.bandings)
            b.UInt(5).Append(SimpleBandingBody(name, false));
    }
    else
    {
        b.Int(static_cast<int>(locked.bandings.size()));
        for (const auto& name : locked.bandings)
        {
            legacy::CNMBanding banding;
            banding.SetName(name.c_str());
            b.Append(Embedded(tags, archive_bytes::Store([&](ArchiveWrapper& ar) { banding.LoadBody(ar); })));
        }
    }
    b.Append(legacy_files::Settings(p.settingsVersion, legacy_files::OptionsBlock(p.options, tags),
                                    p.projectName));
    if (p.version == 4)
    {
        std::vector<Bytes> entries;
        for (const auto& name : p.subAssemblies)
            entries.push_back(Builder().Int(0).Str(name).UInt(0));
        b.Append(legacy_files::ObjectList(tags, "CSubAssembly", entries));
    }
    else
        b.Append(legacy_files::CountedSubAssemblies(p.schema, p.subAssemblies));
    using legacy_files::OldMilled;
    const auto [side, top] = locked.partNumbers;
    if (p.schema < 0x8000000B)
    {
        b.Append(legacy_files::ObjectList(
            tags, "CMilledPart",
            {OldMilled(L"Side", 2, side, p.sheetGood), OldMilled(L"Top", 1, top, p.sheetGood)}));
        b.Append(legacy_files::ObjectList(tags, "CNonMilledPart",
                                          {legacy_files::OldOtherItem(p.otherItem, 8, 1)}));
    }
    else
    {
        b.Append(legacy_files::CountedList(
            1, {{1, OldMilled(L"Side", 2, side, p.sheetGood)}, {1, OldMilled(L"Top", 1, top, p.sheetGood)}}));
        b.Append(legacy_files::CountedList(1, {{1, legacy_files::OldOtherItem(p.otherItem, 8, 1)}}));
        b.Append(legacy_files::CountedList(1, {{1, legacy_files::OldLabor(p.labor, p.hours, 1)}}));
    }
    WriteList(b, tags, locked.roughLumber);
    WriteList(b, tags, locked.dimLumber);
    WriteList(b, tags, locked.sheetGoods);
    WriteList(b, tags, locked.otherItems);
    if (p.schema >= 0x8000000B)
        WriteList(b, tags, locked.labor);
    if (p.version >= 7)
    {
        b.Int(1).Int(0).UInt(static_cast<uint32_t>(locked.bandingRows.size()));
        for (const auto& [name, length] : locked.bandingRows)
            b.Int(1).Double(length).Append(SimpleBandingBody(name, false));
    }
    return b.Append(legacy_files::Tail());
}

// Three parts on one sheet: Side twice across the sheet's width, Top beside them, in the standard
// style, with an alternative in style 3 that stacks all three along the length.
inline TopLevel ThreePartSheet(int extraCopies = 0)
{
    auto leaf = [](int number) {
        auto l = std::make_shared<Leaf>();
        l->partNumber = number;
        return l;
    };
    // Node chain: Side at (0,0), Side at (0,12), Top at (0,24); each remainder the next node.
    auto third = std::make_shared<Node>(Node{23, 95, 0, 24, 1, leaf(2), nullptr, nullptr});
    auto second = std::make_shared<Node>(Node{35, 95, 0, 12, 1, leaf(1), nullptr, third});
    TopLevel standard;
    standard.root = Node{47, 95, 0, 0, 1, leaf(1), nullptr, second};
    standard.extraCopies = extraCopies;
    standard.style = 0;

    auto along3 = std::make_shared<Node>(Node{47, 47, 48, 0, 0, leaf(2), nullptr, nullptr});
    auto along2 = std::make_shared<Node>(Node{47, 71, 24, 0, 0, leaf(1), along3, nullptr});
    TopLevel side;
    side.root = Node{47, 95, 0, 0, 0, leaf(1), along2, nullptr};
    side.style = 3;

    TopLevel stored = standard;
    stored.alternatives = {{0, std::make_shared<TopLevel>(standard)}, {3, std::make_shared<TopLevel>(side)}};
    return stored;
}

// A locked project of that version and schema whose three parts lie on one sheet of birch
// (two stock pieces alike), with an other item, an edge banding and labor.
inline LockedProject KitchenProject(uint32_t version, uint32_t schema = legacy_files::NewestSchema)
{
    LockedProject locked;
    legacy_files::Project& p = locked.project;
    p.version = version;
    p.schema = schema;
    p.settingsVersion = version == 4 ? 3 : static_cast<int>(version) - 1;
    p.options.version = version == 4 ? 0 : version == 5 ? 1 : 2;
    p.options.comparer = p.options.version == 1 ? "CStockCompBySize" : "CStockCompByCost";
    p.options.mode = p.options.version == 1 ? 2 : 1;
    p.sheetGood = L"Birch Plywood";
    locked.sheetGoods.push_back([](Builder& b, ClassTags& tags) {
        SheetItem item;
        item.layouts = {ThreePartSheet(1)};
        item.partNumbers = {1, 2};
        item.amount = 2;
        WriteSheetAggregate(b, tags, L"Birch Plywood", {item});
    });
    locked.roughLumber.push_back(
        [](Builder& b, ClassTags& tags) { WriteRoughAggregate(b, tags, L"Red Oak", 5.5, {}); });
    locked.otherItems.push_back([](Builder& b, ClassTags& tags) {
        WriteOtherAggregate(b, tags, L"Hardware", {{L"Pull 96", 8, false}});
    });
    locked.otherItems.push_back([](Builder& b, ClassTags& tags) {
        WriteOtherAggregate(b, tags, L"[Edge-Banding]", {{L"Oak Edge", 10, true}, {L"oak edge", 5, true}});
    });
    locked.labor.push_back(
        [](Builder& b, ClassTags& tags) { WriteLaborAggregate(b, tags, L"Assembly", 1.5); });
    return locked;
}
} // namespace legacy_layout_files
