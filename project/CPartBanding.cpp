/*
 * Keeps the banding choice of each of a milled part's four edges and derives sizes, lengths,
 * materials and file data from them. Callers name edges by side index, and StoredIndex translates
 * that to the different order of m_edges, which is also the order in the file. Thickness
 * decrements shrink the part to its final cut size, while overhangs lengthen the banding strips.
 * Loading and relinking put materials into edges through SetRaw, and billing goes through
 * BillMaterial, which falls back to the default banding.
 */
#include "project/CPartBanding.h"

#include "foundation/ArchiveVersion.h"
#include "foundation/ArchiveWrapper.h"
#include "foundation/IdentityMapper.h"
#include "foundation/ResourceText.h"
#include "foundation/UnitNames.h"
#include "materials/IBandingMaterial.h"
#include "materials/MaterialPrefs.h"
#include "materials/MaterialsBase.h"
#include "materials/SimpleBanding.h"
#include "project/BandingTexts.h"
#include "project/CMilledPart.h"
#include "project/DefaultMaterials.h"
#include "project/MaterialRelink.h"

namespace
{
constexpr int CurrentBodyVersion = 2;
constexpr int CurrentEdgeVersion = 2;
constexpr int OldBodyVersion = 1;
constexpr int OldEdgeVersion = 1;
// A final-cut size at or below this many inches is used up by its banding.
constexpr double ConsumedSizeInches = 0.00001;

// The side each index stands for, in the storage order Back, Front, Left, Right.
constexpr std::array<int, BandingSide::Count> StorageSides = {BandingSide::Back, BandingSide::Front,
                                                              BandingSide::Left, BandingSide::Right};

bool RunsAlongLength(int side)
{
    return side == BandingSide::Front || side == BandingSide::Back;
}

// Old files know a banding only by name. Without a database the name is kept in a new
// SimpleBanding; with one, an empty, unspecified or unknown name gives the default banding.
std::shared_ptr<IBandingMaterial> FindLegacyBanding(const CString& name)
{
    MaterialsBase* database = GetMaterialsDatabase();
    if (!database)
        return std::make_shared<SimpleBanding>(name);
    if (name.IsEmpty() || name == NotSpecifiedFileName)
        return GetDefaultBanding();
    auto found = database->FindBandingByName(name);
    return found ? found : GetDefaultBanding();
}
} // namespace

// Side and storage order differ: side 0, Front, is slot 1, and side 1, Back, is slot 0. An unknown
// side falls to the front slot, so the result is a valid index for whatever is passed.
int CPartBanding::StoredIndex(int side)
{
    switch (side)
    {
    case BandingSide::Back:
        return StoredBack;
    case BandingSide::Left:
        return StoredLeft;
    case BandingSide::Right:
        return StoredRight;
    default:
        return StoredFront;
    }
}

const CPartBanding& CPartBanding::Empty()
{
    static const CPartBanding empty;
    return empty;
}

const EdgeBandingChoice& CPartBanding::GetEdge(int side) const
{
    return m_edges[StoredIndex(side)];
}

void CPartBanding::SetEdge(int side, const EdgeBandingChoice& edge)
{
    // Needed because StoredIndex would turn a bad index into the front slot and overwrite that
    // edge.
    if (side < 0 || side >= BandingSide::Count)
        return;
    m_edges[StoredIndex(side)] = edge;
}

bool CPartBanding::HasBandedEdge() const
{
    for (const auto& edge : m_edges)
        if (edge.IsBanded())
            return true;
    return false;
}

int CPartBanding::CountLengthEdges() const
{
    return (GetEdge(BandingSide::Front).IsBanded() ? 1 : 0) + (GetEdge(BandingSide::Back).IsBanded() ? 1 : 0);
}

int CPartBanding::CountWidthEdges() const
{
    return (GetEdge(BandingSide::Left).IsBanded() ? 1 : 0) + (GetEdge(BandingSide::Right).IsBanded() ? 1 : 0);
}

bool CPartBanding::UsesPrimary() const
{
    for (const auto& edge : m_edges)
        if (edge.IsPrimary())
            return true;
    return false;
}

bool CPartBanding::UsesSecondary() const
{
    for (const auto& edge : m_edges)
        if (edge.IsSecondary())
            return true;
    return false;
}

bool CPartBanding::UsesPrimaryOrSecondary() const
{
    return UsesPrimary() || UsesSecondary();
}

// Any mode other than primary or secondary asks merely whether some edge is banded.
bool CPartBanding::UsesMode(int mode) const
{
    if (mode == EdgeBandingChoice::Primary)
        return UsesPrimary();
    if (mode == EdgeBandingChoice::Secondary)
        return UsesSecondary();
    return HasBandedEdge();
}

// Compares resolved pointers, so two separate material objects with the same name do not match.
bool CPartBanding::UsesMaterial(const std::shared_ptr<IBandingMaterial>& material) const
{
    for (const auto& edge : m_edges)
        if (edge.IsBanded() && edge.Resolve() == material)
            return true;
    return false;
}

// Searches in side order, Front, Back, Left, Right, not in storage order. Without a banded edge
// the result is a default-constructed choice.
EdgeBandingChoice CPartBanding::GetFirstBandedEdge() const
{
    for (int side = 0; side < BandingSide::Count; ++side)
        if (GetEdge(side).IsBanded())
            return GetEdge(side);
    return EdgeBandingChoice();
}

void CPartBanding::ApplyToBandedEdges(const EdgeBandingChoice& edge)
{
    for (auto& own : m_edges)
        if (own.IsBanded())
            own = edge;
}

namespace
{
// For a count of 1, a pair that already has exactly one banded edge stays as it is, keeping its
// side and material. From none or two, the first edge takes the default and the second is cleared.
// A count of 2 replaces both edges, even banded ones, and counts outside 0 to 2 change nothing.
void SetPairCount(EdgeBandingChoice& first, EdgeBandingChoice& second, int count,
                  const EdgeBandingChoice& defaultEdge)
{
    switch (count)
    {
    case 0:
        first.Clear();
        second.Clear();
        break;
    case 1:
        if (first.IsBanded() != second.IsBanded())
            break;
        first = defaultEdge;
        second.Clear();
        break;
    case 2:
        first = defaultEdge;
        second = defaultEdge;
        break;
    default:
        break;
    }
}
} // namespace

void CPartBanding::SetLengthEdgeCount(int count, const EdgeBandingChoice& defaultEdge)
{
    SetPairCount(m_edges[StoredFront], m_edges[StoredBack], count, defaultEdge);
}

void CPartBanding::SetWidthEdgeCount(int count, const EdgeBandingChoice& defaultEdge)
{
    SetPairCount(m_edges[StoredLeft], m_edges[StoredRight], count, defaultEdge);
}

// Front and Back lie across the width, so their thickness comes off the width; Left and Right do
// the same to the length.
CDimension CPartBanding::GetWidthDecrement() const
{
    CDimension sum = GetEdge(BandingSide::Front).GetThicknessDecrement();
    sum += GetEdge(BandingSide::Back).GetThicknessDecrement();
    return sum;
}

CDimension CPartBanding::GetLengthDecrement() const
{
    CDimension sum = GetEdge(BandingSide::Left).GetThicknessDecrement();
    sum += GetEdge(BandingSide::Right).GetThicknessDecrement();
    return sum;
}

// A width of 20 inches with decrements of 0.5 at Front and Back gives a final cut of 19. The
// result is not held at zero; ConsumesPart detects sizes that run out.
CDimension CPartBanding::GetFinalCutWidth(const CMilledPart& part) const
{
    CDimension width = part.GetWidth();
    width -= GetWidthDecrement();
    return width;
}

CDimension CPartBanding::GetFinalCutLength(const CMilledPart& part) const
{
    CDimension length = part.GetLength();
    length -= GetLengthDecrement();
    return length;
}

// One used-up dimension is enough. A width of 1 inch with two decrements of 0.5 leaves about 0;
// the small limit rather than an exact zero absorbs rounding, and negative sizes count as well.
bool CPartBanding::ConsumesPart(const CMilledPart& part) const
{
    return GetFinalCutWidth(part).GetInches() <= ConsumedSizeInches ||
           GetFinalCutLength(part).GetInches() <= ConsumedSizeInches;
}

bool CPartBanding::ThicknessDecrementsDiffer(const CPartBanding& other) const
{
    for (int side = 0; side < BandingSide::Count; ++side)
        if (!GetEdge(side).GetThicknessDecrement().IsEqual(other.GetEdge(side).GetThicknessDecrement()))
            return true;
    return false;
}

bool CPartBanding::Matches(const CPartBanding& other) const
{
    for (size_t i = 0; i < m_edges.size(); ++i)
        if (!m_edges[i].SameAs(other.m_edges[i]))
            return false;
    return true;
}

// Length of one strip for one copy. The overhang counts twice, once for each end: an edge of 30
// inches with 0.5 overhang needs 31. An unbanded edge or a bad index gives a default CDimension.
CDimension CPartBanding::GetEdgeCutLength(const CMilledPart& part, int side) const
{
    const EdgeBandingChoice& edge = GetEdge(side);
    // Checking the index after GetEdge is fine, as GetEdge returns the front edge for a bad one.
    if (side < 0 || side >= BandingSide::Count || !edge.IsBanded())
        return CDimension();
    CDimension length = RunsAlongLength(side) ? part.GetLength() : part.GetWidth();
    length += edge.GetOverhang().MultiplyBy(2);
    return length;
}

// Total inches over all copies: 4 copies of a 30 inch edge with 0.5 overhang give 4 x 31 = 124.
double CPartBanding::GetEdgeBandingLength(const CMilledPart& part, int side) const
{
    const EdgeBandingChoice& edge = GetEdge(side);
    if (side < 0 || side >= BandingSide::Count || !edge.IsBanded())
        return 0.0;
    const double edgeInches = (RunsAlongLength(side) ? part.GetLength() : part.GetWidth()).GetInches();
    return static_cast<double>(part.GetTotalCopies()) * (edgeInches + 2.0 * edge.GetOverhang().GetInches());
}

double CPartBanding::GetEdgeBandingLengthInUnit(const CMilledPart& part, int side) const
{
    // BillMaterial supplies a material even for an edge that resolves to none, so that there is a
    // unit to convert to.
    const auto material = BillMaterial(GetEdge(side));
    return ConvertInches(material->GetBandingInfo().GetKind(), GetEdgeBandingLength(part, side));
}

std::shared_ptr<IBandingMaterial> CPartBanding::BillMaterial(const EdgeBandingChoice& edge)
{
    auto material = edge.Resolve();
    return material ? material : GetDefaultBanding();
}

std::vector<BandingLengthEntry> CPartBanding::GetEdgeLengths(const CMilledPart& part) const
{
    std::vector<BandingLengthEntry> entries;
    const PartCount total = part.GetTotalCopies();
    for (int side = 0; side < BandingSide::Count; ++side)
    {
        if (!GetEdge(side).IsBanded())
            continue;
        BandingLengthEntry entry;
        entry.material = BillMaterial(GetEdge(side));
        entry.length = GetEdgeCutLength(part, side);
        // The count is limited to 0 through MaxCuttableCopies before it is narrowed to int, so a
        // total of -2 becomes 0.
        entry.copies =
            static_cast<int>(std::min<PartCount>(std::max<PartCount>(total, 0), MaxCuttableCopies));
        entries.push_back(entry);
    }
    return entries;
}

// Edges sharing a material object add it once. A banded edge that resolves to nothing is left out
// here, whereas GetEdgeLengths lists it under the default banding.
std::set<std::shared_ptr<IBandingMaterial>> CPartBanding::GetUsedMaterials() const
{
    std::set<std::shared_ptr<IBandingMaterial>> used;
    for (const auto& edge : m_edges)
        if (edge.IsBanded())
            if (auto material = edge.Resolve())
                used.insert(material);
    return used;
}

void CPartBanding::RemapMaterials(const std::shared_ptr<IdentityMapper>& mapper)
{
    for (auto& edge : m_edges)
    {
        // Only edges with a material of their own hold a reference to replace; the other modes are
        // passed over.
        if (edge.GetMode() != EdgeBandingChoice::Other || !edge.GetOwnMaterial())
            continue;
        auto remapped = std::dynamic_pointer_cast<IBandingMaterial>(
            IdentityMapper::RemapRef(mapper, edge.GetOwnMaterial()));
        // If the mapped object is not a banding material, the edge keeps the one it has.
        if (remapped)
            edge.SetRaw(remapped, EdgeBandingChoice::Other);
    }
}

void CPartBanding::RelinkMaterials(bool createThroughCommand)
{
    for (auto& edge : m_edges)
        if (edge.GetMode() == EdgeBandingChoice::Other && edge.GetOwnMaterial())
            edge.SetRaw(FindOrCreateBandingMaterial(edge.GetOwnMaterial(), createThroughCommand),
                        EdgeBandingChoice::Other);
}

CString CPartBanding::FormatPartSize(const CMilledPart& part) const
{
    return FormatSizePair(part.GetWidth(), part.GetLength());
}

CString CPartBanding::FormatFinalCutSize(const CMilledPart& part) const
{
    return FormatSizePair(GetFinalCutWidth(part), GetFinalCutLength(part));
}

// Each mode acts as one base-4 digit, so edges stay distinguishable only while modes lie in 0 to
// 3. Back 1 and Right 2 with the others 0 give 64 + 2 = 66.
int CPartBanding::GetPackedCode() const
{
    constexpr int BackWeight = 64;
    constexpr int FrontWeight = 16;
    constexpr int LeftWeight = 4;
    return GetEdge(BandingSide::Back).GetMode() * BackWeight +
           GetEdge(BandingSide::Front).GetMode() * FrontWeight +
           GetEdge(BandingSide::Left).GetMode() * LeftWeight + GetEdge(BandingSide::Right).GetMode();
}

void CPartBanding::RotateQuarter()
{
    // The turn is a cycle through all four slots, so it reads from a copy; in place, Left would
    // receive the Back value that was just overwritten. Four turns restore the start.
    const auto old = m_edges;
    m_edges[StoredBack] = old[StoredRight];
    m_edges[StoredFront] = old[StoredLeft];
    m_edges[StoredLeft] = old[StoredBack];
    m_edges[StoredRight] = old[StoredFront];
}

// Stores a body version, then for each slot an edge version, the mode and, for mode Other alone, a
// material reference. Changing the slot order would move banding to other sides in existing files.
void CPartBanding::SerializeBody(ArchiveWrapper& ar, const std::shared_ptr<IdentityMapper>& mapper)
{
    if (ar.IsStoring())
    {
        ar.WriteInt(CurrentBodyVersion);
        for (auto& edge : m_edges)
        {
            // An own-material edge without a material is unbanded; it is stored so.
            const bool hasMaterial = edge.GetMode() != EdgeBandingChoice::Other || edge.GetOwnMaterial();
            const int mode = hasMaterial ? edge.GetMode() : EdgeBandingChoice::None;
            ar.WriteInt(CurrentEdgeVersion).WriteInt(mode);
            if (mode == EdgeBandingChoice::Other)
                IdentityMapper::SerializeRef(ar, mapper, edge.GetOwnMaterial());
        }
        return;
    }
    ReadSchemaVersion(ar, CurrentBodyVersion);
    for (auto& edge : m_edges)
    {
        ReadSchemaVersion(ar, CurrentEdgeVersion);
        int mode = 0;
        ar.ReadInt(mode);
        std::shared_ptr<IBandingMaterial> material;
        // Has to mirror the condition used on storing, or the next edge would be read from the
        // wrong position.
        if (mode == EdgeBandingChoice::Other)
        {
            // The edge takes the object that SerializeRef returns, which need not be this fresh
            // one.
            auto fresh = std::make_shared<SimpleBanding>(GetResourceText(BandingText::NewBanding));
            material = IdentityMapper::CastRef<IBandingMaterial>(
                ar, IdentityMapper::SerializeRef(ar, mapper, fresh));
        }
        edge.SetRaw(material, mode);
    }
}

// Stores each material by name alone, with an empty name for an edge that has none; loading looks
// the name up again through FindLegacyBanding. Both version numbers must match exactly.
void CPartBanding::SerializeOldBody(ArchiveWrapper& ar)
{
    if (ar.IsStoring())
    {
        ar.WriteInt(OldBodyVersion);
        for (const auto& edge : m_edges)
        {
            const auto& own = edge.GetOwnMaterial();
            ar.WriteInt(OldEdgeVersion)
                .WriteString(own ? own->GetName() : CString())
                .WriteInt(edge.GetMode());
        }
        return;
    }
    int version = 0;
    ar.ReadInt(version);
    if (version != OldBodyVersion)
        ThrowBadSchema(ar);
    for (auto& edge : m_edges)
    {
        ar.ReadInt(version);
        if (version != OldEdgeVersion)
            ThrowBadSchema(ar);
        CString name;
        int mode = 0;
        ar.ReadString(name).ReadInt(mode);
        edge.SetRaw(mode != EdgeBandingChoice::None ? FindLegacyBanding(name) : nullptr, mode);
    }
}

CString GetEdgeLetter(int side)
{
    switch (side)
    {
    case BandingSide::Front:
        return GetResourceText(BandingText::FrontLetter);
    case BandingSide::Back:
        return GetResourceText(BandingText::BackLetter);
    case BandingSide::Left:
        return GetResourceText(BandingText::LeftLetter);
    case BandingSide::Right:
        return GetResourceText(BandingText::RightLetter);
    default:
        return CString();
    }
}

// Callers pass the width first. For 10 by 20 the text puts 10 first when the preference is on,
// which is also the default, and 20 first otherwise.
CString FormatSizePair(const CDimension& a, const CDimension& b)
{
    if (MaterialPrefs::GetBool(BandingPref::DisplayWidthFirst, true))
        return a.Format() + L" x " + b.Format();
    return b.Format() + L" x " + a.Format();
}
