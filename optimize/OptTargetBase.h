#pragma once

#include "foundation/CDimension.h"
#include "foundation/ManagedIdentity.h"
#include "platform/core/CString.h"

#include <memory>
#include <vector>

class CMilledPart;
class IOptimizableMaterial;
class ITargetCriteria;

// One group of a project's milled parts that is optimized as a whole. Diagrams and bills see
// targets through this base; the targets themselves live with the optimization manager.
class OptTargetBase : public ManagedIdentityNotRemappedOnLockProject
{
public:
    using Parts = std::vector<CMilledPart*>;

    ~OptTargetBase() override = default;

    virtual void GetMaterialName(CString& name) const = 0;
    // 1 rough lumber, 2 dimensioned lumber, 3 sheet good.
    virtual int GetMaterialKind() const = 0;
    virtual std::shared_ptr<ITargetCriteria> GetCriteria() const = 0;
    virtual bool HasStacks() const { return false; }

    const Parts& GetParts() const { return m_parts; }
    bool HasParts() const { return !m_parts.empty(); }
    // The callers add each part once.
    void AddPart(CMilledPart* part);
    bool HasPart(const CMilledPart* part) const;
    void RemovePart(const CMilledPart* part);
    // Every part's pinned copies go back to 0.
    void ClearPinnedCopies(bool alsoInvalidate);
    void ClearParts();
    bool IsOptimized() const { return m_optimized; }
    void SetOptimized(bool optimized) { m_optimized = optimized; }

    // The material of an engine-optimized target (its criteria's); none for rough lumber.
    std::shared_ptr<IOptimizableMaterial> GetOptimizableMaterial() const;
    // The criteria's thickness; zero without criteria.
    CDimension GetThickness() const;

    static constexpr int BaseVersion = 1;

protected:
    OptTargetBase() = default;
    Parts& MutableParts() { return m_parts; }
    // Version, optimized flag and the parts by number. Read with the project's parts at hand, a
    // number no part has drops that reference with a warning in the session log and leaves the
    // target to be optimized again; read on the side, without parts, the numbers are dropped.
    void SerializeBase(ArchiveWrapper& ar, const std::shared_ptr<IdentityMapper>& mapper);

private:
    Parts m_parts;
    bool m_optimized = false;
};
