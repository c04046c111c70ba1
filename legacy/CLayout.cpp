/*
 * Rebuilds an old guillotine tree from an archive, then measures, copies and lists it. LoadNode
 * picks one of two stored forms by schema, and both end in LoadChildren, which calls LoadNode
 * again for each remainder. A node owns its leaf and its two remainders, while parent pointers
 * merely refer back. Fields are known only by their order in the stream, so values without further
 * use are still read. A version, depth or coordinate out of range ends in an exception.
 */
#include "legacy/CLayout.h"

#include "foundation/RealArchive.h"
#include "legacy/LayoutReadContext.h"
#include "legacy/LegacyArchive.h"
#include "materials/CSawSetupEx.h"
#include "platform/core/CArchive.h"
#include "platform/core/CException.h"
#include "project/CMilledPart.h"

#include <cstdint>
#include <limits>

namespace legacy
{
IMPLEMENT_SERIAL(CLayout, CObject, VERSIONABLE_SCHEMA | 15)
IMPLEMENT_SERIAL(CPartLayout, CLayout, VERSIONABLE_SCHEMA | 15)

namespace
{
// From this schema a node has a version and stores its leaf as an object of its own.
constexpr UINT VersionedNodeSchema = 8;
constexpr int NewestNodeVersion = 1;
constexpr int NewestLeafVersion = 1;
// Version 0 of the versioned forms kept coordinates in 1/256 inch.
constexpr int32_t OldCoordinateScale = CDimension::LegacyScale;

// Shared by all layout reads on the thread, including leaves read as objects within a node.
thread_local int readDepth = 0;

POINT ReadOrigin(CArchive& ar)
{
    int32_t values[2] = {0, 0};
    ar.EnsureRead(values, sizeof(values));
    return POINT{values[0], values[1]};
}

int ReadInt(CArchive& ar)
{
    int value = 0;
    ar >> value;
    return value;
}

int32_t Scaled(CArchive& ar, int32_t value)
{
    // Formed in 64 bits so that a product beyond 32 bits is reported as damage rather than wrapped
    // into a false coordinate.
    const int64_t scaled = static_cast<int64_t>(value) * OldCoordinateScale;
    if (scaled < INT32_MIN || scaled > INT32_MAX)
        ThrowBadSchema(ar);
    return static_cast<int32_t>(scaled);
}

int OrientationOf(int storedFlag)
{
    // Any non-zero flag counts as 1, so a loaded node holds 1 or 2 and the initial 0 does not
    // remain.
    return storedFlag != 0 ? CLayout::OrientationAlongLength : CLayout::OrientationAcrossWidth;
}

void ReadDimension(CArchive& ar, CDimension& value)
{
    RealArchive wrapper(ar);
    value.Serialize(wrapper);
}

// A coordinate computed from ones the file gave: beyond the range of one the file is damaged.
LONG Coordinate(int64_t value)
{
    if (value < std::numeric_limits<LONG>::min() || value > std::numeric_limits<LONG>::max())
        throw CArchiveException(CArchiveException::badSchema);
    return static_cast<LONG>(value);
}

void SkipSawSetup(CArchive& ar)
{
    RealArchive wrapper(ar);
    CSawSetupEx discarded;
    discarded.Serialize(wrapper);
}
} // namespace

LayoutDepthGuard::LayoutDepthGuard(CArchive& ar)
{
    // Thrown before the count rises, because the destructor does not run for a guard whose
    // constructor throws. A thousand nested reads pass and the next one fails.
    if (readDepth >= CLayout::MaxDepth)
        ThrowBadSchema(ar);
    ++readDepth;
}

LayoutDepthGuard::~LayoutDepthGuard()
{
    --readDepth;
}

RECT ReadRect(CArchive& ar)
{
    int32_t values[4] = {0, 0, 0, 0};
    ar.EnsureRead(values, sizeof(values));
    return RECT{values[0], values[1], values[2], values[3]};
}

CLayout::CLayout() = default;
// Defined where CPartLayout is complete, as the owning pointer to the leaf needs the full type to
// delete it.
CLayout::~CLayout() = default;

void CLayout::Serialize(CArchive& ar)
{
    if (ar.IsStoring())
        AfxThrowArchiveException(CArchiveException::writeOnly);
    LoadNode(ar);
}

void CLayout::LoadNode(CArchive& ar)
{
    const LayoutDepthGuard depth(ar);
    if (StoredSchema(ar) < VersionedNodeSchema)
        LoadOldNode(ar);
    else
        LoadVersioned(ar);
}

void CLayout::LoadOldNode(CArchive& ar)
{
    ReadDimension(ar, m_width);
    ReadDimension(ar, m_length);
    SkipSawSetup(ar);
    m_origin = ReadOrigin(ar);
    const int partNumber = ReadInt(ar);
    const int rotated = ReadInt(ar);
    const int placement = ReadInt(ar);
    m_cut.orientation = OrientationOf(ReadInt(ar));
    const RECT rect = ReadRect(ar);
    const int hasFirst = ReadInt(ar);
    const int hasSecond = ReadInt(ar);
    const LayoutReadContext* context = LayoutReadContext::Current();
    // A number of 0 or less means no leaf, and without a read context the number is dropped as
    // well; the node then counts no cuts.
    if (partNumber > 0 && context)
    {
        auto leaf = std::make_unique<CPartLayout>();
        leaf->TakeFromNode(*this, m_origin, context->ResolvePart(ar, partNumber), rotated, placement, rect);
        m_partLeaf = std::move(leaf);
    }
    LoadChildren(ar, hasFirst, hasSecond);
}

void CLayout::LoadVersioned(CArchive& ar)
{
    const int version = ReadInt(ar);
    if (version < 0 || version > NewestNodeVersion)
        ThrowBadSchema(ar);
    ReadDimension(ar, m_width);
    ReadDimension(ar, m_length);
    // Version 1 has a single integer where version 0 had the saw setup; both are passed over.
    if (version == 0)
        SkipSawSetup(ar);
    else
        ReadInt(ar);
    m_origin = ReadOrigin(ar);
    m_cut.orientation = OrientationOf(ReadInt(ar));
    const int hasPart = ReadInt(ar);
    const int hasFirst = ReadInt(ar);
    const int hasSecond = ReadInt(ar);
    if (version == 0)
        m_origin = POINT{Scaled(ar, m_origin.x), Scaled(ar, m_origin.y)};
    if (hasPart != 0)
    {
        m_partLeaf = ReadOwned<CPartLayout>(ar, RUNTIME_CLASS(CLayout));
        m_partLeaf->m_parent = this;
    }
    LoadChildren(ar, hasFirst, hasSecond);
}

void CLayout::LoadChildren(CArchive& ar, int hasFirst, int hasSecond)
{
    if (hasFirst != 0)
    {
        // Owned by this node before it is read, so that an exception midway frees what has been
        // built.
        m_first = std::make_unique<CLayout>();
        m_first->m_parent = this;
        m_first->LoadNode(ar);
    }
    if (hasSecond != 0)
    {
        m_second = std::make_unique<CLayout>();
        m_second->m_parent = this;
        m_second->LoadNode(ar);
    }
}

std::unique_ptr<CLayout> CLayout::Clone(CLayout* parent, const CLayout** follow) const
{
    auto copy = std::make_unique<CLayout>();
    copy->SetParent(parent);
    copy->m_origin = m_origin;
    copy->m_width = m_width;
    copy->m_length = m_length;
    copy->m_cut = m_cut;
    // The copy's origin has to be set by now, because CloneLeaf moves the leaf to its parent's
    // origin.
    copy->CopyChildrenFrom(*this, follow);
    if (follow && *follow == this)
        *follow = copy.get();
    return copy;
}

// The other node must not lie below this one, since assigning the remainders frees the old ones
// while the other is still being read. Remainders keep their own origins; just the leaf is moved.
void CLayout::CopyChildrenFrom(const CLayout& other, const CLayout** follow)
{
    m_partLeaf = other.m_partLeaf ? other.m_partLeaf->CloneLeaf(this) : nullptr;
    if (m_partLeaf && follow && *follow == other.m_partLeaf.get())
        *follow = m_partLeaf.get();
    m_first = other.m_first ? other.m_first->Clone(this, follow) : nullptr;
    m_second = other.m_second ? other.m_second->Clone(this, follow) : nullptr;
}

void CLayout::SetRipStyle(int value, bool crossCut)
{
    m_cut.styleKind = crossCut ? CrossCutStyleKind : RipStyleKind;
    m_cut.styleValue = value;
}

void CLayout::SetOffcutStyle(bool bottom)
{
    m_cut.styleKind = bottom ? BottomOffcutStyleKind : SideOffcutStyleKind;
    m_cut.styleValue = 0;
}

// Each remainder costs the cut that frees it plus its own cuts; where there is none, a part
// smaller than the node still needs a trimming cut. A part of 10 by 30 in a node of 24 by 96
// without remainders gives 2. A node without a leaf gives 0, whatever its remainders hold.
int CLayout::CountCuts() const
{
    if (!m_partLeaf)
        return 0;
    int count = 0;
    if (m_second)
        count += 1 + m_second->CountCuts();
    else if (m_partLeaf->GetWidth().IsLess(m_width))
        count += 1;
    if (m_first)
        count += 1 + m_first->CountCuts();
    else if (m_partLeaf->GetLength().IsLess(m_length))
        count += 1;
    return count;
}

double CLayout::SumCutLength() const
{
    if (!m_partLeaf)
        return 0;
    const CPartLayout& leaf = *m_partLeaf;
    double sum = 0;
    if (m_second || leaf.GetWidth().IsLess(m_width))
    {
        // With width 24, length 96 and a part of 10 by 30, orientation 1 gives 96 + 10 inches and
        // orientation 2 gives 30 + 24: one of the two cuts runs right across the node.
        sum += (m_cut.orientation == OrientationAlongLength ? m_length : leaf.GetLength()).GetInches();
        if (m_second)
            sum += m_second->SumCutLength();
    }
    if (m_first || leaf.GetLength().IsLess(m_length))
    {
        sum += (m_cut.orientation == OrientationAcrossWidth ? m_width : leaf.GetWidth()).GetInches();
        if (m_first)
            sum += m_first->SumCutLength();
    }
    return sum;
}

// The pointers lead into the leaves, so they hold only while the tree lives. Results are appended,
// and the list is not cleared first.
void CLayout::CollectPlacedParts(std::vector<const LegacyPlacedPart*>& out) const
{
    if (m_partLeaf)
        out.push_back(&m_partLeaf->GetPlacedPart());
    if (m_second)
        m_second->CollectPlacedParts(out);
    if (m_first)
        m_first->CollectPlacedParts(out);
}

// Leaves without a part are skipped here but not in CollectPlacedParts, so the two lists cannot be
// paired by index.
void CLayout::CollectParts(std::vector<CMilledPart*>& out) const
{
    if (m_partLeaf && m_partLeaf->GetPart())
        out.push_back(m_partLeaf->GetPart());
    if (m_second)
        m_second->CollectParts(out);
    if (m_first)
        m_first->CollectParts(out);
}

void CPartLayout::Serialize(CArchive& ar)
{
    if (ar.IsStoring())
        AfxThrowArchiveException(CArchiveException::writeOnly);
    // The leaf is itself a node in the stored form, so its node fields come before its own
    // version.
    LoadNode(ar);
    const int version = ReadInt(ar);
    if (version < 0 || version > NewestLeafVersion)
        ThrowBadSchema(ar);
    const int partNumber = ReadInt(ar);
    m_rotated = ReadInt(ar);
    m_placement = ReadInt(ar);
    RECT rect = ReadRect(ar);
    if (version == 0)
        rect = RECT{Scaled(ar, rect.left), Scaled(ar, rect.top), Scaled(ar, rect.right),
                    Scaled(ar, rect.bottom)};
    const LayoutReadContext* context = LayoutReadContext::Current();
    if (partNumber > 0 && context)
        m_part = context->ResolvePart(ar, partNumber);
    m_placed = LegacyPlacedPart{m_part, rect, m_rotated == 1};
}

std::unique_ptr<CLayout> CPartLayout::Clone(CLayout* parent, const CLayout** follow) const
{
    auto copy = CloneLeaf(parent);
    if (follow && *follow == this)
        *follow = copy.get();
    return copy;
}

std::unique_ptr<CPartLayout> CPartLayout::CloneLeaf(CLayout* parent) const
{
    auto copy = std::make_unique<CPartLayout>();
    copy->SetParent(parent);
    copy->CopyFrom(*this);
    // Moves the rectangle by the difference from the copied origin, so it must follow CopyFrom.
    copy->SetOrigin(parent ? parent->GetOrigin() : m_origin);
    return copy;
}

// The size goes with the rest: a leaf read from a file keeps the size the file gave it, which
// the part's present size need not equal.
void CPartLayout::CopyFrom(const CPartLayout& other)
{
    m_cut = other.m_cut;
    m_part = other.m_part;
    m_rotated = other.m_rotated;
    m_placement = other.m_placement;
    m_placed = other.m_placed;
    m_origin = other.m_origin;
    m_width = other.m_width;
    m_length = other.m_length;
}

void CPartLayout::SetOrigin(POINT origin)
{
    // A move from x 100 to 300 carries a left edge of 120 to 320. The new rectangle is complete
    // before any field is written, so a coordinate out of range throws with the leaf unchanged.
    const int64_t dx = static_cast<int64_t>(origin.x) - m_origin.x;
    const int64_t dy = static_cast<int64_t>(origin.y) - m_origin.y;
    const RECT& rect = m_placed.rect;
    const RECT moved{Coordinate(rect.left + dx), Coordinate(rect.top + dy), Coordinate(rect.right + dx),
                     Coordinate(rect.bottom + dy)};
    m_origin = origin;
    m_placed.rect = moved;
}

void CPartLayout::TakeFromNode(CLayout& node, POINT origin, CMilledPart* part, int rotated, int placement,
                               const RECT& rect)
{
    m_origin = origin;
    m_parent = &node;
    // SetPart builds its rectangle from the origin, so that is set above; it also clears the
    // placement and makes a rectangle of its own, so the stored ones are put in afterwards.
    SetPart(part, rotated);
    m_placement = placement;
    m_placed = LegacyPlacedPart{part, rect, rotated == 1};
}

void CPartLayout::SetPart(CMilledPart* part, int rotated)
{
    m_part = part;
    m_rotated = rotated;
    m_placement = 0;
    if (!part)
        return;
    // Length runs along x and width along y: a part 10 wide and 30 long covers 30 by 10, and when
    // rotated 10 by 30.
    m_width = rotated != 0 ? part->GetRoughCutLength() : part->GetRoughCutWidth();
    m_length = rotated != 0 ? part->GetRoughCutWidth() : part->GetRoughCutLength();
    const RECT rect{m_origin.x, m_origin.y, Coordinate(int64_t{m_origin.x} + m_length.GetFixedValue()),
                    Coordinate(int64_t{m_origin.y} + m_width.GetFixedValue())};
    m_placed = LegacyPlacedPart{part, rect, rotated == 1};
}
}
