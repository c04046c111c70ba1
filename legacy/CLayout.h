#pragma once

#include "foundation/CDimension.h"
#include "platform/core/CObject.h"
#include "platform/core/Geometry.h"

#include <memory>
#include <vector>

class CArchive;
class CMilledPart;

namespace legacy
{
class CPartLayout;

// The cut record of one node of an old layout tree. Loading sets only the orientation.
struct LegacyCutInfo
{
    // 1: the cut beside the part runs the node's full length; 2: the cut above it does.
    int orientation = 0;
    bool topLevel = false;
    int styleValue = 0;
    int firstCut = 0;
    int styleKind = 0;
};

// One placed part of an old layout: the part, its rectangle (1/16384 inch) and whether it lies turned.
struct LegacyPlacedPart
{
    CMilledPart* part = nullptr;
    RECT rect{};
    bool rotated = false;
};

// One rectangle of the old optimizer's guillotine tree: the part placed at its corner and the two
// remainders. Older locked projects store these trees; they are only read, then turned into
// diagrams.
class CLayout : public CObject
{
    DECLARE_SERIAL(CLayout)

public:
    static constexpr int OrientationAlongLength = 1;
    static constexpr int OrientationAcrossWidth = 2;
    // Deeper trees (and alternatives within alternatives) than any stock piece holds: damage.
    static constexpr int MaxDepth = 1000;

    CLayout();
    ~CLayout() override;
    CLayout(const CLayout&) = delete;
    CLayout& operator=(const CLayout&) = delete;

    // Reading only; a storing archive fails with the write-only error.
    void Serialize(CArchive& ar) override;

    const CDimension& GetWidth() const { return m_width; }
    const CDimension& GetLength() const { return m_length; }
    POINT GetOrigin() const { return m_origin; }
    const LegacyCutInfo& GetCutInfo() const { return m_cut; }
    const CPartLayout* GetPartLeaf() const { return m_partLeaf.get(); }
    const CLayout* GetFirst() const { return m_first.get(); }
    const CLayout* GetSecond() const { return m_second.get(); }
    const CLayout* GetParent() const { return m_parent; }

    // A copy of this subtree under the parent. When follow names a node of it, it is turned to
    // name that node's copy.
    virtual std::unique_ptr<CLayout> Clone(CLayout* parent, const CLayout** follow = nullptr) const;
    virtual void SetOrigin(POINT origin) { m_origin = origin; }
    virtual void SetParent(CLayout* parent) { m_parent = parent; }
    // Rip-cut (1) or, with crossCut, cross-cut (2) preference of the given value.
    virtual void SetRipStyle(int value, bool crossCut);
    // Side (3) or, with bottom, bottom (4) off-cut.
    virtual void SetOffcutStyle(bool bottom);

    // Cuts of this subtree and their length in inches.
    int CountCuts() const;
    double SumCutLength() const;
    // Depth first: at each node its part leaf, then the second remainder, then the first.
    void CollectPlacedParts(std::vector<const LegacyPlacedPart*>& out) const;
    void CollectParts(std::vector<CMilledPart*>& out) const;

    // Rip-cut and cross-cut preferences, side and bottom off-cuts.
    static constexpr int RipStyleKind = 1;
    static constexpr int CrossCutStyleKind = 2;
    static constexpr int SideOffcutStyleKind = 3;
    static constexpr int BottomOffcutStyleKind = 4;

protected:
    // The node's stored form for the schema of the object being read, children included.
    void LoadNode(CArchive& ar);
    // Copies of the other node's leaf, moved to this node's origin, and of both its remainders,
    // under this node.
    void CopyChildrenFrom(const CLayout& other, const CLayout** follow);

    CDimension m_width;
    CDimension m_length;
    POINT m_origin{};
    LegacyCutInfo m_cut;
    std::unique_ptr<CPartLayout> m_partLeaf;
    std::unique_ptr<CLayout> m_first;
    std::unique_ptr<CLayout> m_second;
    CLayout* m_parent = nullptr;

private:
    void LoadOldNode(CArchive& ar);
    void LoadVersioned(CArchive& ar);
    void LoadChildren(CArchive& ar, int hasFirst, int hasSecond);
};

// The leaf of a node: the part placed at the node's corner.
class CPartLayout : public CLayout
{
    DECLARE_SERIAL(CPartLayout)

public:
    CPartLayout() = default;
    void Serialize(CArchive& ar) override;

    std::unique_ptr<CLayout> Clone(CLayout* parent, const CLayout** follow = nullptr) const override;
    // A leaf of the same part, placement and rectangle under the parent.
    std::unique_ptr<CPartLayout> CloneLeaf(CLayout* parent) const;
    // Cut record, part, rotated, placement and placed part of the other leaf, and its size.
    void CopyFrom(const CPartLayout& other);
    // The leaf keeps its size; its rectangle moves with it.
    void SetOrigin(POINT origin) override;

    CMilledPart* GetPart() const { return m_part; }
    int GetRotated() const { return m_rotated; }
    int GetPlacement() const { return m_placement; }
    const LegacyPlacedPart& GetPlacedPart() const { return m_placed; }

    // The node form before schema 8 stores its leaf within the node.
    void TakeFromNode(CLayout& node, POINT origin, CMilledPart* part, int rotated, int placement,
                      const RECT& rect);

private:
    friend class CLayout;
    // The leaf takes the part's rough-cut size, turned when rotated.
    void SetPart(CMilledPart* part, int rotated);

    CMilledPart* m_part = nullptr;
    int m_rotated = 0;
    int m_placement = 0;
    LegacyPlacedPart m_placed;
};

// Counts the nesting of layout reads on this thread, so that garbage cannot nest them without end.
class LayoutDepthGuard
{
public:
    explicit LayoutDepthGuard(CArchive& ar);
    ~LayoutDepthGuard();
    LayoutDepthGuard(const LayoutDepthGuard&) = delete;
    LayoutDepthGuard& operator=(const LayoutDepthGuard&) = delete;
};

// A stored rectangle: left, top, right, bottom, each a 32-bit integer.
RECT ReadRect(CArchive& ar);
}
