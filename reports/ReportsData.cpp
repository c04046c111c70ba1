/*
 * Maintains two sorted sets: which part uses which banding, and how many pieces of each length a
 * banding must supply. Set elements are constant, so an entry is changed by copying it, erasing it
 * and inserting the copy. Item numbers follow the set's order; adding and removing pieces renews
 * them when an entry comes or goes, not when only a quantity changes.
 */
#include "reports/ReportsData.h"

#include "foundation/IdentityMapper.h"
#include "materials/IBandingMaterial.h"

#include <functional>

namespace
{
CString NameOf(const std::shared_ptr<IBandingMaterial>& material)
{
    // A null material counts as an empty name, so it can be compared like the others and sorts
    // ahead of named ones.
    return material ? material->GetName() : CString();
}
}

bool PartBandingUseLess::operator()(const PartBandingUse& a, const PartBandingUse& b) const
{
    // std::less orders unrelated pointers consistently, which the built-in < does not guarantee
    // and the set needs.
    const std::less<const void*> less;
    if (a.GetPart() != b.GetPart())
        return less(a.GetPart(), b.GetPart());
    return less(a.GetMaterial().get(), b.GetMaterial().get());
}

bool BandingRequirementLess::operator()(const BandingLengthRequirement& a,
                                        const BandingLengthRequirement& b) const
{
    // Names decide, not objects: two materials of the same name share one entry per length.
    const int byName = NameOf(a.Material).Compare(NameOf(b.Material));
    if (byName != 0)
        return byName < 0;
    // Exact, because closeness is no valid sort order: a may be close to b and b to c while a is
    // not close to c.
    return CDimension::ExactLess()(a.Length, b.Length);
}

void ReportsData::AddBandingPieces(const std::shared_ptr<IBandingMaterial>& material,
                                   const CDimension& length, int quantity)
{
    BandingLengthRequirement key{0, quantity, length, material};
    // The comparison ignores number and quantity, so the 0 in the key does not hinder the search.
    auto found = m_requirements.find(key);
    if (found == m_requirements.end())
    {
        m_requirements.insert(key);
        RenumberRequirements();
        return;
    }
    BandingLengthRequirement entry = *found;
    // The entry keeps its number, as its place in the order does not change: 4 pieces plus 3
    // become 7 under the same number.
    entry.Quantity += quantity;
    m_requirements.erase(found);
    m_requirements.insert(entry);
}

void ReportsData::RemoveBandingPieces(const std::shared_ptr<IBandingMaterial>& material,
                                      const CDimension& length, int quantity)
{
    auto found = m_requirements.find(BandingLengthRequirement{0, 0, length, material});
    if (found == m_requirements.end())
        return;
    BandingLengthRequirement entry = *found;
    entry.Quantity -= quantity;
    m_requirements.erase(found);
    // Taking 5 or 6 from 5 drops the entry, and the numbers after it close up.
    if (entry.Quantity > 0)
        m_requirements.insert(entry);
    else
        RenumberRequirements();
}

void ReportsData::RenumberRequirements()
{
    Requirements renumbered;
    int number = 0;
    for (BandingLengthRequirement entry : m_requirements)
    {
        entry.ItemNumber = ++number;
        renumbered.insert(entry);
    }
    m_requirements = std::move(renumbered);
}

void ReportsData::Reset()
{
    m_uses.clear();
    m_requirements.clear();
}

void ReportsData::Remap(const std::shared_ptr<IdentityMapper>& mapper)
{
    // The material's address is part of the sort key, so the set is rebuilt instead of being
    // altered in place. Uses that end up with the same part and material become one.
    PartBandingUses uses;
    for (const PartBandingUse& use : m_uses)
    {
        PartBandingUse copy = use;
        copy.RemapMaterial(mapper);
        uses.insert(copy);
    }
    m_uses = std::move(uses);
    Requirements requirements;
    for (BandingLengthRequirement entry : m_requirements)
    {
        if (entry.Material)
            if (auto mapped = std::dynamic_pointer_cast<IBandingMaterial>(
                    IdentityMapper::RemapRef(mapper, entry.Material)))
                entry.Material = mapped;
        requirements.insert(entry);
    }
    m_requirements = std::move(requirements);
    // New materials can bring other names and so another order, which the old numbers would not
    // match.
    RenumberRequirements();
}
