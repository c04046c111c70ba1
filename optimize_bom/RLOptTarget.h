#pragma once

#include "optimize/OptTargetBase.h"

#include <memory>
#include <vector>

class IRLSC;
class NamedRoughLumberBOM;
class RLOptJobFactory;
class RLTargetCriteria;

// RL: rough lumber. The parts of one rough lumber at one thickness, estimated by board measure
// and yield instead of being laid out, with the stock rows that may supply them.
class RLOptTarget : public OptTargetBase, public std::enable_shared_from_this<RLOptTarget>
{
public:
    static constexpr int Version = 1;
    using Rows = std::vector<std::shared_ptr<IRLSC>>;

    // A default criteria and no rows, for loading.
    RLOptTarget();
    // Takes the material's rows of the criteria's thickness that can still supply stock.
    explicit RLOptTarget(std::shared_ptr<RLTargetCriteria> criteria);

    const Rows& GetRows() const { return m_rows; }
    const std::shared_ptr<RLTargetCriteria>& GetRLCriteria() const { return m_criteria; }

    void GetMaterialName(CString& name) const override;
    int GetMaterialKind() const override;
    std::shared_ptr<ITargetCriteria> GetCriteria() const override;
    std::shared_ptr<NamedRoughLumberBOM> CreateMaterialBOM() const;
    std::shared_ptr<RLOptJobFactory> CreateJobFactory();

    void SerializeBody(ArchiveWrapper& ar, std::shared_ptr<IdentityMapper> mapper) override;
    void KeepRef(std::shared_ptr<IdentityMapper> mapper) override;
    // Points the criteria and the rows at the objects the mapper holds for them.
    void RemapReferences(const std::shared_ptr<IdentityMapper>& mapper);

private:
    std::shared_ptr<RLTargetCriteria> m_criteria;
    Rows m_rows;
};
