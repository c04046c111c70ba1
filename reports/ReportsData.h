#pragma once

#include "foundation/CDimension.h"
#include "project/PartBandingUse.h"

#include <cstdint>
#include <memory>
#include <set>

class IBandingMaterial;
class IdentityMapper;

// One banding requirement: how many pieces of one length one banding material must supply.
struct BandingLengthRequirement
{
    int ItemNumber = 0;
    int Quantity = 0;
    CDimension Length;
    std::shared_ptr<IBandingMaterial> Material;
};

// Parts' banding uses by the part's and the material's object identity: the full address, never
// a part of it, so two objects are never taken for one.
struct PartBandingUseLess
{
    bool operator()(const PartBandingUse& a, const PartBandingUse& b) const;
};

// Requirements by the material's name (case-sensitive), then by exact length.
struct BandingRequirementLess
{
    bool operator()(const BandingLengthRequirement& a, const BandingLengthRequirement& b) const;
};

// The data of the two banding reports: which part uses which banding, and which pieces each
// banding must supply. Derived from the parts; not stored.
class ReportsData
{
public:
    using PartBandingUses = std::set<PartBandingUse, PartBandingUseLess>;
    using Requirements = std::set<BandingLengthRequirement, BandingRequirementLess>;

    PartBandingUses& GetPartBandingUses() { return m_uses; }
    const PartBandingUses& GetPartBandingUses() const { return m_uses; }
    Requirements& GetBandingRequirements() { return m_requirements; }
    const Requirements& GetBandingRequirements() const { return m_requirements; }

    // The pieces join the entry of their material and length, or make a new one.
    void AddBandingPieces(const std::shared_ptr<IBandingMaterial>& material, const CDimension& length,
                          int quantity);
    // The entry shrinks; it goes when no piece (or less than none) is left.
    void RemoveBandingPieces(const std::shared_ptr<IBandingMaterial>& material, const CDimension& length,
                             int quantity);
    // Item numbers 1 to n in set order.
    void RenumberRequirements();
    void Reset();
    // The materials become the mapper's objects of their identities; the sets re-sort.
    void Remap(const std::shared_ptr<IdentityMapper>& mapper);

private:
    PartBandingUses m_uses;
    Requirements m_requirements;
};
