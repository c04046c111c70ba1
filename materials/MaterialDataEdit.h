/*
 * Builds an undoable command that swaps a material's whole grain setting. The constructor records
 * the old grain, compares it with the requested one, and turns the differences into view hints and
 * a bill refresh flag, all before anything changes. Do and Redo then write the requested grain,
 * and Undo writes the recorded one.
 */
#pragma once

#include "materials/GrainInfo.h"
#include "materials/MaterialCmd.h"
#include "materials/MaterialUpdateInfo.h"

#include <memory>
#include <type_traits>

class CSheetGoodEx;

// Gives a material new grain settings. Kinds without grain of their own compare the request with
// the default grain and only mark the database modified.
template <class M, class Data = GrainInfo>
class MaterialDataEdit : public MaterialCmd
{
public:
    // The material must not be null, since it is read here. m_before is filled from m_material, so
    // m_material must stay declared ahead of it.
    MaterialDataEdit(std::shared_ptr<M> material, const GrainInfo& requested)
        : MaterialCmd(0, 0, 0, 0), m_material(std::move(material)), m_requested(requested),
          m_before(CurrentGrain(*m_material))
    {
        const uint64_t wordA = GrainChangeHint(m_before, m_requested);
        // The hint is one 64-bit word passed as low and high halves.
        AddHintFlags(static_cast<uint32_t>(wordA), static_cast<uint32_t>(wordA >> 32));
        AddExtraHintFlags(static_cast<uint32_t>(CompareGrain(m_before, m_requested)), 0);
        typename MaterialUpdateInfo<M>::Flags flags;
        // Only a difference that matters for cutting refreshes the bill; the other flags stay
        // false.
        flags.refreshBOM = GrainCuttingDiffers(m_before, m_requested);
        SetUpdateInfo(std::make_shared<MaterialUpdateInfo<M>>(m_material, flags));
    }

    CString GetDescription() const override { return GetGrainEditText(); }
    void Do() override
    {
        DoExecute();
        Apply(m_requested);
    }
    void Undo() override
    {
        DoUndo();
        // Restores the grain read at construction, not at Do.
        Apply(m_before);
    }
    void Redo() override
    {
        DoRedo();
        Apply(m_requested);
    }

private:
    static constexpr bool HasOwnGrain() { return std::is_same_v<M, CSheetGoodEx>; }
    static GrainInfo CurrentGrain(const M& material)
    {
        // A compile-time branch, so kinds lacking grain methods still compile.
        if constexpr (HasOwnGrain())
            return material.GetGrainInfo();
        else
            return GrainInfo();
    }
    void Apply(const GrainInfo& grain)
    {
        if constexpr (HasOwnGrain())
            m_material->SetGrainInfo(grain);
        else
            (void)grain;
    }

    std::shared_ptr<M> m_material;
    GrainInfo m_requested;
    GrainInfo m_before;
};
