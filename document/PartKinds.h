/*
 * The shared insert and delete templates are tied here to the document's separate lists for milled
 * parts, other items and labor. A command picks its traits at compile time from the part type,
 * takes its hint words and noun from them, and reaches the document through their static
 * functions. The traits hold no state: which side owns a part is tracked by the command. The
 * aliases at the end name the resulting commands.
 */
#pragma once

#include "document/PartListCommands.h"
#include "project/CLaborPart.h"
#include "project/CMilledPart.h"
#include "project/CNonMilledPart.h"

// The three part kinds as the insert and delete commands see them.
template <>
struct PartKindTraits<CMilledPart>
{
    // The text with this id is merged into the insert or delete template to describe the command.
    static constexpr int NounId = 4129;
    // The command base takes 32-bit halves, so a word of 0x0000000200000001 is passed on as low 1
    // and high 2.
    static uint64_t HintFlags() { return GetMilledPartListHintMask(); }
    static uint64_t ExtraHintFlags() { return GetMilledPartListChangeMask(); }
    static void Append(IPartListDoc& doc, CMilledPart* part) { doc.AppendMilledPart(part); }
    static void Insert(IPartListDoc& doc, CMilledPart* part, size_t index)
    {
        doc.InsertMilledPart(part, index);
    }
    static void Remove(IPartListDoc& doc, CMilledPart* part) { doc.RemoveMilledPart(part); }
    // Positions count from zero: an insert at the parts' own numbers turns number 5 into position
    // 4, while undoing a delete passes the rows it was given.
    static void InsertMany(IPartListDoc& doc, const IPartListDoc::Placed<CMilledPart>& parts)
    {
        doc.InsertMilledParts(parts);
    }
};

// Non-milled parts live in the list that the document calls other items, hence the different names
// in the calls.
template <>
struct PartKindTraits<CNonMilledPart>
{
    static constexpr int NounId = 4128;
    static uint64_t HintFlags() { return GetNonMilledPartListHintMask(); }
    static uint64_t ExtraHintFlags() { return GetNonMilledPartListChangeMask(); }
    static void Append(IPartListDoc& doc, CNonMilledPart* part) { doc.AppendOtherItem(part); }
    static void Insert(IPartListDoc& doc, CNonMilledPart* part, size_t index)
    {
        doc.InsertOtherItem(part, index);
    }
    static void Remove(IPartListDoc& doc, CNonMilledPart* part) { doc.RemoveOtherItem(part); }
    static void InsertMany(IPartListDoc& doc, const IPartListDoc::Placed<CNonMilledPart>& parts)
    {
        doc.InsertOtherItems(parts);
    }
};

// Labor parts have their own list and hint masks, so their commands announce different changes
// from the other two kinds.
template <>
struct PartKindTraits<CLaborPart>
{
    static constexpr int NounId = 4122;
    static uint64_t HintFlags() { return GetLaborPartListHintMask(); }
    static uint64_t ExtraHintFlags() { return GetLaborPartListChangeMask(); }
    static void Append(IPartListDoc& doc, CLaborPart* part) { doc.AppendLaborPart(part); }
    static void Insert(IPartListDoc& doc, CLaborPart* part, size_t index)
    {
        doc.InsertLaborPart(part, index);
    }
    static void Remove(IPartListDoc& doc, CLaborPart* part) { doc.RemoveLaborPart(part); }
    static void InsertMany(IPartListDoc& doc, const IPartListDoc::Placed<CLaborPart>& parts)
    {
        doc.InsertLaborParts(parts);
    }
};

using CMilledPartInsert = CPartInsert<CMilledPart>;
using CMilledPartDelete = CPartDelete<CMilledPart>;
using COtherItemInsert = CPartInsert<CNonMilledPart>;
using COtherItemDelete = CPartDelete<CNonMilledPart>;
using CLaborPartInsert = CPartInsert<CLaborPart>;
using CLaborPartDelete = CPartDelete<CLaborPart>;
