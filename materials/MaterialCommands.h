/*
 * Supplies the undoable new, edit and delete commands for a material kind, as templates over the
 * material type and a factory type that selects the list. MaterialKindTraits provides the hint
 * words, the copying and the edit flags, while MaterialListOps provides the list steps. Each
 * command first lets MaterialCmd update the modified flag and then changes the list or the values.
 * New and delete move the material object itself in and out of the list; an edit assigns into the
 * existing object, so its other holders see the change.
 */
#pragma once

#include "materials/MaterialCmd.h"
#include "materials/MaterialTexts.h"
#include "materials/MaterialUpdateInfo.h"

#include <cstdint>
#include <memory>

// The database list a material command adds to and takes from; specialised per factory.
template <class Factory>
struct MaterialListOps;

namespace MaterialCommandText
{
inline constexpr int DeleteMaterial = 4108;
inline constexpr int EditMaterial = 4114;
inline constexpr int NewMaterial = 4124;
}

namespace MaterialCommandDetail
{
// The cast drops the upper 32 bits: 0x0000000500000040 gives 0x40 here and 5 from High.
inline uint32_t Low(uint64_t word)
{
    return static_cast<uint32_t>(word);
}
inline uint32_t High(uint64_t word)
{
    return static_cast<uint32_t>(word >> 32);
}
}

// Adds a new material to the database list of its kind.
template <class M, class Factory>
class CMaterialNew : public MaterialCmd
{
public:
    using Traits = MaterialKindTraits<M>;

    // The base class is initialised before m_material, so the update info is built while the
    // parameter still holds the pointer that the member then takes by move.
    explicit CMaterialNew(std::shared_ptr<M> material)
        : MaterialCmd(MaterialCommandDetail::Low(Traits::NewHintWord),
                      MaterialCommandDetail::High(Traits::NewHintWord), 0, 0,
                      std::make_shared<MaterialUpdateInfo<M>>(material, MaterialUpdateInfo<M>::NewMaterial)),
          m_material(std::move(material))
    {
    }

    CString GetDescription() const override { return MaterialText(MaterialCommandText::NewMaterial); }
    void Do() override
    {
        DoExecute();
        // Comes before Append, so the material is already prepared when the list receives it.
        Traits::PrepareForDatabase(*m_material);
        MaterialListOps<Factory>::Append(m_material);
        ListInGrid();
    }
    void Undo() override
    {
        DoUndo();
        MaterialListOps<Factory>::Remove(m_material);
    }
    // Pin identities are not cleared again.
    void Redo() override
    {
        DoRedo();
        MaterialListOps<Factory>::Restore(m_material);
        ListInGrid();
    }

    const std::shared_ptr<M>& GetMaterial() const { return m_material; }

private:
    // With the raw-materials bit the grid of the kind selects the new material.
    void ListInGrid()
    {
        if (GetHint().HasFlag0x40())
            Traits::ListInGrid(GetHint(), m_material);
    }

    // Keeps the material alive while undo has it out of the list, so that redo puts the same
    // object back.
    std::shared_ptr<M> m_material;
};

// Gives a database material the values of an edited copy; undo gives back the values it had.
template <class M, class Factory>
class CMaterialEdit : public MaterialCmd
{
public:
    using Traits = MaterialKindTraits<M>;

    // Both pointers must be set, since the target and the edited copy are dereferenced here.
    // MakeInfo reads them before the members take them by move; the snapshot goes through m_target
    // because the parameter is empty by then.
    CMaterialEdit(std::shared_ptr<M> target, std::shared_ptr<M> edited, uint64_t wordA, uint64_t wordB,
                  bool refreshResultsByObject)
        : MaterialCmd(MaterialCommandDetail::Low(wordA), MaterialCommandDetail::High(wordA),
                      MaterialCommandDetail::Low(wordB), MaterialCommandDetail::High(wordB),
                      MakeInfo(target, *edited, refreshResultsByObject)),
          m_target(std::move(target)), m_edited(std::move(edited)), m_snapshot(Traits::Snapshot(*m_target))
    {
    }

    CString GetDescription() const override { return MaterialText(MaterialCommandText::EditMaterial); }
    void Do() override
    {
        DoExecute();
        Traits::Assign(*m_target, *m_edited);
    }
    void Undo() override
    {
        DoUndo();
        Traits::Assign(*m_target, *m_snapshot);
    }
    void Redo() override
    {
        DoRedo();
        Traits::Assign(*m_target, *m_edited);
    }

private:
    static std::shared_ptr<DomainUpdateInfo> MakeInfo(const std::shared_ptr<M>& target, const M& edited,
                                                      bool refreshResultsByObject)
    {
        // Compares while the target still has its old values, so the flags describe what the edit
        // will change. Once Do has run, the two would no longer differ.
        auto flags = Traits::EditFlags(*target, edited);
        // Set after the comparison because the caller decides this flag, not the difference in
        // values.
        flags.refreshResultsByObject = refreshResultsByObject;
        return std::make_shared<MaterialUpdateInfo<M>>(target, flags);
    }

    // Must stay declared before m_snapshot: members are initialised in declaration order, and the
    // snapshot is cloned from this one.
    std::shared_ptr<M> m_target;
    // Shared with the caller, not copied, so later changes to that object would be written by
    // redo.
    std::shared_ptr<M> m_edited;
    std::shared_ptr<M> m_snapshot;
};

// Takes a material out of the database list of its kind; its holders keep it, marked deleted.
template <class M, class Factory>
class CMaterialDelete : public MaterialCmd
{
public:
    using Traits = MaterialKindTraits<M>;

    explicit CMaterialDelete(std::shared_ptr<M> material)
        : MaterialCmd(
              MaterialCommandDetail::Low(Traits::RemovalWordA),
              MaterialCommandDetail::High(Traits::RemovalWordA),
              MaterialCommandDetail::Low(Traits::RemovalWordB),
              MaterialCommandDetail::High(Traits::RemovalWordB),
              std::make_shared<MaterialUpdateInfo<M>>(material, MaterialUpdateInfo<M>::RemovedMaterial)),
          m_material(std::move(material))
    {
    }

    CString GetDescription() const override { return MaterialText(MaterialCommandText::DeleteMaterial); }
    void Do() override
    {
        DoExecute();
        MaterialListOps<Factory>::Remove(m_material);
    }
    void Undo() override
    {
        DoUndo();
        MaterialListOps<Factory>::Restore(m_material);
    }
    void Redo() override
    {
        DoRedo();
        MaterialListOps<Factory>::Remove(m_material);
    }

private:
    // The command's own reference lets undo put the same object back after the list has let it go.
    std::shared_ptr<M> m_material;
};
