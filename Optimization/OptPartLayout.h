#pragma once

#include "Optimization/OptLayout.h"
#include "Optimization/PartProxy.h"
#include "Optimization/PlacedPart.h"

namespace optimization
{

// A leaf of the layout tree: one placed copy of a part. Its extents are the part's in the node's
// orientation; it offers no candidates.
class OptPartLayout final : public OptLayout
{
public:
    // Registers its placed record with the sheet through the parent chain.
    OptPartLayout(const PartProxy* part, int rot, int exactFit, int gridChosen, int x, int y,
                  OptLayout* parent, const CutState& cutState);
    ~OptPartLayout() override;

    OptLayout* Clone(OptLayout* newParent, OptLayout*& tracked,
                     const OptLayout* emptied = nullptr) const override;
    // Inline: every candidate rebuild beside a part asks them of the part node itself.
    int IsContainer() const override { return 0; }
    bool ForbidsRotation() const override
    {
        return m_part != nullptr && m_part->descriptor.rotation == RotationNever;
    }
    bool RequiresRotation() const override
    {
        return m_part != nullptr && m_part->descriptor.rotation == RotationAlways;
    }
    int RotationBreaksGridChoice(int rot) const override
    {
        return m_gridChosen != 0 && rot != m_rotated ? 1 : 0;
    }
    int RotationBreaksAlignment(int rot) const override;
    int HasAlignedNeighbour() const override;
    // Inline: read for every part node whenever the trial memo compares a sheet.
    const PartProxy* GetPart() const override { return m_part; }
    int GetRotation() const override { return m_rotated; }
    int GetExactFit() const override { return m_exactFit; }
    bool IsEmptyTopLevel() const override;
    bool IsEmpty() const override;
    OptDim GetUsedExtent(bool alongLength) const override;
    OptLayout* FindNodeOfPart(const PartProxy* part) override;
    OptLayout* FindNodeOfPlacedPart(const PlacedPart* placed) override;
    void SetRotation(int rot) override;
    void ReplacePart(const PartProxy* part, int rot) override;
    void SetPosition(int x, int y) override;
    void CollectPlacedParts(std::vector<const PlacedPart*>& out) const override;
    void CollectParts(std::vector<const PartProxy*>& out) const override;
    void RefreshPlacedParts(std::vector<const PlacedPart*>& out) override;
    void Clear() override;
    void CollectFreeRects(bool recurse) override;
    void Translate(int dx, int dy) override;

    // The part is set, the node holds nothing, and the part lies within the node's extents.
    virtual bool FitsNode() const;

    // Extents and placed record from part and orientation, then the sheet's lists again.
    void Refresh();

    int GetGridChosen() const { return m_gridChosen; }
    // As the node's copy is: no grid choice remembered.
    void ForgetGridChoice() { m_gridChosen = 0; }
    const PlacedPart& GetPlacedPart() const { return m_placed; }

    // The part's extent along y and along x when lying in orientation rot.
    static OptDim PartWidthFor(const PartProxy* part, int rot);
    static OptDim PartLengthFor(const PartProxy* part, int rot);

protected:
    void ShiftBy(int dx, int dy) override;

private:
    // The copy made by Clone: registers nothing, the copied sheet rebuilds its lists.
    OptPartLayout(const OptPartLayout& source, OptLayout* newParent);
    void UpdatePlaced();

    const PartProxy* m_part = nullptr;
    int m_rotated = 0;
    int m_exactFit = 0;
    int m_gridChosen = 0;
    PlacedPart m_placed;
};

} // namespace optimization
