#pragma once

#include "commands/DomainUpdateInfo.h"
#include "materials/MaterialCmd.h"

#include <memory>
#include <vector>

class CNominalSize;

// NS: nominal size. What a change of the nominal-size list tells the document: every change
// touches the parts' sizes; an edit or a deletion also regroups the lumber targets.
class NomSizeUpdateInfo : public DomainUpdateInfo
{
public:
    enum Kind
    {
        New = 0,
        Deleted = 1,
        Edited = 2
    };

    explicit NomSizeUpdateInfo(int kind) : m_kind(kind) {}

    int GetKind() const { return m_kind; }

    bool UpdatesOptimizedBOMs() const override { return false; }
    bool UpdatesSheetGoodsBOM() const override { return false; }
    bool AffectsTarget(const std::shared_ptr<OptimizationTarget>&) const override { return false; }
    bool AffectsSizes() const override { return true; }
    bool RebuildsNonMilledBOM() const override { return false; }
    bool RebuildsBandingBOM() const override { return false; }
    bool RebuildsLaborBOM() const override { return false; }
    bool RebuildsRoughLumberBOM() const override { return false; }
    bool RecomputesOptimizedBOMs() const override { return false; }
    bool RebuildsTargets() const override { return m_kind != New; }

private:
    int m_kind;
};

// Adds a nominal size to the database.
class CNSNew : public MaterialCmd
{
public:
    explicit CNSNew(std::shared_ptr<CNominalSize> size);

    CString GetDescription() const override;
    void Do() override;
    void Undo() override;
    void Redo() override;

private:
    std::shared_ptr<CNominalSize> m_size;
};

// Gives a database nominal size new values; its identity stays, so every row holding it shows
// them at once. Both value sets are copies taken now: later changes to the caller's object
// change nothing.
class CNSEdit : public MaterialCmd
{
public:
    CNSEdit(std::shared_ptr<CNominalSize> size, const std::shared_ptr<CNominalSize>& newValues);

    CString GetDescription() const override;
    void Do() override;
    void Undo() override;
    void Redo() override { Do(); }

private:
    std::shared_ptr<CNominalSize> m_size;
    std::unique_ptr<CNominalSize> m_newValues;
    std::unique_ptr<CNominalSize> m_before;
};

// Takes a nominal size out of the database; rows keep it and show it as deleted.
class CNSDelete : public MaterialCmd
{
public:
    explicit CNSDelete(std::shared_ptr<CNominalSize> size);

    CString GetDescription() const override;
    void Do() override;
    void Undo() override;
    void Redo() override { Do(); }

private:
    std::shared_ptr<CNominalSize> m_size;
};

// The first size of the list with the same actual thickness, or none.
std::shared_ptr<CNominalSize> FindNominalSizeByActual(const std::vector<std::shared_ptr<CNominalSize>>& sizes,
                                                      const CNominalSize& size);
// The database's size of the same actual thickness; else the size itself, added to the database
// by a new-size command that is no undo step of its own.
std::shared_ptr<CNominalSize> AddNominalSizeWithCommand(const std::shared_ptr<CNominalSize>& size);
