#pragma once

#include "platform/core/CObject.h"

#include <memory>

class CNonMilledMaterial;

namespace legacy
{
// PLI: pick-list item; NM: non-milled. One other-items material of an older locked project and
// its amount; banding was stored this way too, as a legacy banding material. Reading only.
class CNonMilledPLI : public CObject
{
    DECLARE_SERIAL(CNonMilledPLI)

public:
    static constexpr int NewestVersion = 3;

    CNonMilledPLI();
    ~CNonMilledPLI() override;
    void Serialize(CArchive& ar) override;

    double GetAmount() const { return m_amount; }
    const std::shared_ptr<CNonMilledMaterial>& GetMaterial() const { return m_material; }

private:
    void LoadMaterial(CArchive& ar, int version);

    double m_amount = 0;
    std::shared_ptr<CNonMilledMaterial> m_material;
    int m_read = 0;
};
}
