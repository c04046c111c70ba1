#pragma once

#include "foundation/CDimension.h"
#include "platform/core/CString.h"
#include "project/EdgeBandingChoice.h"

#include <array>
#include <memory>
#include <set>
#include <vector>

class ArchiveWrapper;
class CMilledPart;
class CParseField;
class IBandingMaterial;
class IdentityMapper;

// Side indexes of every indexed banding operation and of banding texts.
namespace BandingSide
{
inline constexpr int Front = 0;
inline constexpr int Back = 1;
inline constexpr int Left = 2;
inline constexpr int Right = 3;
inline constexpr int Count = 4;
} // namespace BandingSide

// One banded edge's share of banding: the material, the cut length of the edge and the copies.
struct BandingLengthEntry
{
    std::shared_ptr<IBandingMaterial> material;
    CDimension length;
    int copies = 0;
};

// The banding of a milled part's four edges. Front and Back run along the length and reduce the
// width; Left and Right run along the width and reduce the length. Stored Back, Front, Left, Right.
class CPartBanding
{
public:
    // Field-record flags of the coded form: the packed modes and the material names.
    static constexpr unsigned CodedFlag = 0x4;

    CPartBanding() = default;
    CPartBanding(const CPartBanding&) = default;
    CPartBanding& operator=(const CPartBanding&) = default;
    virtual ~CPartBanding() = default;

    // Field-record form: bit 1 the summary text, bit 4 the packed code and the material names.
    virtual bool FormatField(CParseField& field, const CMilledPart& part, unsigned wanted) const;
    virtual bool SetFromField(const CParseField& field, const CMilledPart& part);

    // Index 0 Front, 1 Back, 2 Left, 3 Right; any other index gives the Front edge.
    const EdgeBandingChoice& GetEdge(int side) const;
    // Other indexes change nothing.
    void SetEdge(int side, const EdgeBandingChoice& edge);

    bool HasBandedEdge() const;
    // Banded edges among Front and Back.
    int CountLengthEdges() const;
    // Banded edges among Left and Right.
    int CountWidthEdges() const;
    bool UsesPrimary() const;
    bool UsesSecondary() const;
    bool UsesPrimaryOrSecondary() const;
    bool UsesMode(int mode) const;
    bool UsesMaterial(const std::shared_ptr<IBandingMaterial>& material) const;
    EdgeBandingChoice GetFirstBandedEdge() const;
    void ApplyToBandedEdges(const EdgeBandingChoice& edge);
    // Count 0, 1 or 2 banded edges on the Front/Back pair, respectively the Left/Right pair.
    void SetLengthEdgeCount(int count, const EdgeBandingChoice& defaultEdge);
    void SetWidthEdgeCount(int count, const EdgeBandingChoice& defaultEdge);

    CDimension GetWidthDecrement() const;
    CDimension GetLengthDecrement() const;
    CDimension GetFinalCutWidth(const CMilledPart& part) const;
    CDimension GetFinalCutLength(const CMilledPart& part) const;
    bool ConsumesPart(const CMilledPart& part) const;
    bool ThicknessDecrementsDiffer(const CPartBanding& other) const;
    bool Matches(const CPartBanding& other) const;
    bool Differs(const CPartBanding& other) const { return !Matches(other); }

    CDimension GetEdgeCutLength(const CMilledPart& part, int side) const;
    double GetEdgeBandingLength(const CMilledPart& part, int side) const;
    // The length of GetEdgeBandingLength in the unit the banding is counted in.
    double GetEdgeBandingLengthInUnit(const CMilledPart& part, int side) const;
    std::vector<BandingLengthEntry> GetEdgeLengths(const CMilledPart& part) const;
    std::set<std::shared_ptr<IBandingMaterial>> GetUsedMaterials() const;
    // The banding an edge counts with in bills: the resolved one, else the default banding.
    static std::shared_ptr<IBandingMaterial> BillMaterial(const EdgeBandingChoice& edge);

    void RemapMaterials(const std::shared_ptr<IdentityMapper>& mapper);
    void RelinkMaterials(bool createThroughCommand);

    CString FormatPartSize(const CMilledPart& part) const;
    CString FormatFinalCutSize(const CMilledPart& part) const;

    // Texts of the banding notation.
    CString FormatSummary(const CMilledPart& part, bool useCodes) const;
    CString FormatCodes() const;
    CString FormatMaterialNames() const;
    // Back x 64 + Front x 16 + Left x 4 + Right, each the edge's mode.
    int GetPackedCode() const;
    // Parses a banding text in every accepted form, in order; false leaves the banding unchanged.
    bool Parse(const CString& text, const CMilledPart& part, const EdgeBandingChoice& defaultEdge);

    // Quarter turn: Back takes Right, Front takes Left, Left takes Back, Right takes Front.
    void RotateQuarter();

    void SerializeBody(ArchiveWrapper& ar, const std::shared_ptr<IdentityMapper>& mapper);
    void SerializeOldBody(ArchiveWrapper& ar);

    // The shared empty banding of parts that take none.
    static const CPartBanding& Empty();

private:
    // Storage order.
    static constexpr int StoredBack = 0;
    static constexpr int StoredFront = 1;
    static constexpr int StoredLeft = 2;
    static constexpr int StoredRight = 3;
    static int StoredIndex(int side);

    std::array<EdgeBandingChoice, BandingSide::Count> m_edges;
};

// The letter of a side (F, B, L, R); empty for other indexes.
CString GetEdgeLetter(int side);
// a " x " b when "Display WxL" is on, else b " x " a.
CString FormatSizePair(const CDimension& a, const CDimension& b);
