#pragma once

#include "commands/DomainUpdateInfo.h"

#include <memory>

class CMaterialEx;
class OptimizationTarget;

// Which bill of materials a kind of material is priced in.
enum class MaterialBill
{
    OptimizedResults, // sheet goods and dimensioned lumber: through their optimization results
    RoughLumber,
    OtherItems,
    Labor,
    Banding,
};

// What is particular to one kind of material in its commands and their update information.
// Each kind specialises it next to its own class.
template <class M>
struct MaterialKindTraits;

// The refreshes a command on one material asks for, by kind: a new material asks for none, a
// removed one for the bill of its kind, an edit for the flags its command computed.
template <class M>
class MaterialUpdateInfo : public DomainUpdateInfo
{
public:
    using Traits = MaterialKindTraits<M>;

    static constexpr int NewMaterial = 0;
    static constexpr int RemovedMaterial = 1;
    static constexpr int EditedMaterial = 2;

    struct Flags
    {
        bool refreshBOM = false;
        bool affectsParts = false;
        bool refreshResultsByParts = false;
        bool refreshBandingBOM = false;
        bool refreshPrices = false;
        bool refreshResultsByObject = false;
    };

    MaterialUpdateInfo(std::shared_ptr<M> material, int changeKind)
        : m_changeKind(changeKind), m_material(std::move(material))
    {
        m_flags.refreshBOM = changeKind != NewMaterial;
        m_flags.affectsParts = changeKind == RemovedMaterial;
        m_flags.refreshResultsByParts = changeKind == RemovedMaterial && Traits::RemovalAffectsParts;
        m_flags.refreshBandingBOM = m_flags.refreshResultsByParts;
    }
    MaterialUpdateInfo(std::shared_ptr<M> material, const Flags& flags)
        : m_changeKind(EditedMaterial), m_material(std::move(material)), m_flags(flags)
    {
    }

    int GetChangeKind() const { return m_changeKind; }
    const std::shared_ptr<M>& GetMaterial() const { return m_material; }
    const Flags& GetFlags() const { return m_flags; }

    bool UpdatesOptimizedBOMs() const override
    {
        return Is(MaterialBill::OptimizedResults) && m_flags.refreshBOM;
    }
    bool UpdatesSheetGoodsBOM() const override { return m_flags.refreshResultsByParts; }
    bool RechecksOptimizedBOMs() const override { return m_flags.refreshResultsByObject; }
    bool AffectsTarget(const std::shared_ptr<OptimizationTarget>& target) const override
    {
        return Is(MaterialBill::OptimizedResults) && m_flags.refreshBOM && Traits::IsTargetOf(*this, target);
    }
    bool AffectsSheetTarget(const std::shared_ptr<OptimizationTarget>& target) const override
    {
        return Traits::PartsOfTargetUse(*this, target);
    }
    bool AffectsSizes() const override { return m_flags.affectsParts; }
    bool RebuildsNonMilledBOM() const override { return Is(MaterialBill::OtherItems) && m_flags.refreshBOM; }
    bool RebuildsBandingBOM() const override
    {
        return Is(MaterialBill::Banding) && m_flags.refreshBandingBOM;
    }
    bool RebuildsLaborBOM() const override { return Is(MaterialBill::Labor) && m_flags.refreshBOM; }
    bool RebuildsRoughLumberBOM() const override
    {
        return Is(MaterialBill::RoughLumber) && m_flags.refreshBOM;
    }
    bool AffectsMaterial(const std::shared_ptr<CMaterialEx>& material) const override
    {
        return Traits::AnswersByObject && m_flags.refreshResultsByObject &&
               Traits::IsSameObject(m_material, material);
    }
    bool RecomputesOptimizedBOMs() const override { return m_flags.refreshPrices; }
    bool RebuildsTargets() const override { return false; }
    bool DiscardsResults() const override { return false; }

private:
    static constexpr bool Is(MaterialBill bill) { return Traits::Bill == bill; }

    int m_changeKind;
    std::shared_ptr<M> m_material;
    Flags m_flags;
};
