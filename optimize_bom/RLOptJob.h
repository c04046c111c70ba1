#pragma once

#include <memory>

class NamedRoughLumberBOM;
class RLOptTarget;

// RL: rough lumber. What one estimate of one rough-lumber target works on: the target and the
// material bill that receives its rows.
class RLOptJob
{
public:
    RLOptJob(std::shared_ptr<RLOptTarget> target, std::shared_ptr<NamedRoughLumberBOM> bill)
        : m_target(std::move(target)), m_bill(std::move(bill))
    {
    }
    virtual ~RLOptJob() = default;

    const std::shared_ptr<RLOptTarget>& GetTarget() const { return m_target; }
    const std::shared_ptr<NamedRoughLumberBOM>& GetBill() const { return m_bill; }

private:
    std::shared_ptr<RLOptTarget> m_target;
    std::shared_ptr<NamedRoughLumberBOM> m_bill;
};
