#pragma once

#include "platform/core/CObject.h"

#include <memory>
#include <vector>

class CMilledPart;
class CRoughLumber;
class IRLSC;

namespace legacy
{
// PLI: pick-list item. One rough-lumber stock size of an older locked project: its board measure
// and, in the latest form, the parts cut from it. Reading only.
class CRoughLumberPLI : public CObject
{
    DECLARE_SERIAL(CRoughLumberPLI)

public:
    static constexpr int NewestVersion = 3;

    CRoughLumberPLI();
    ~CRoughLumberPLI() override;
    void Serialize(CArchive& ar) override;

    double GetAmount() const { return m_amount; }
    const std::shared_ptr<IRLSC>& GetStockRow() const { return m_stockRow; }
    const std::shared_ptr<CRoughLumber>& GetMaterial() const { return m_material; }
    void SetMaterial(std::shared_ptr<CRoughLumber> material) { m_material = std::move(material); }
    const std::vector<CMilledPart*>& GetParts() const { return m_parts; }
    // Square inches and inches of the placed copies of its parts.
    double GetPlacedArea() const;
    double GetPlacedPerimeter() const;

private:
    double m_amount = 0;
    std::shared_ptr<CRoughLumber> m_material;
    std::shared_ptr<IRLSC> m_stockRow;
    std::vector<CMilledPart*> m_parts;
    int m_read = 0;
};
}
