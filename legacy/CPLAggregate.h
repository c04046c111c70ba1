#pragma once

#include "platform/core/CObject.h"
#include "platform/core/COleCurrency.h"
#include "platform/core/CString.h"

#include <memory>
#include <vector>

class CDimLumber;
class CLaborMaterial;
class CRoughLumber;
class CSheetGoodEx;

namespace legacy
{
class CDimLumberPLI;
class CNonMilledPLI;
class CRoughLumberPLI;
class CSGPLI;

// PL: pick list. The per-material node of the pick lists older locked projects store: the items
// of one material, the material and two money amounts. Reading only; the layout-set conversion
// turns each into a bill entry.
class CPLAggregate : public CObject
{
    DECLARE_SERIAL(CPLAggregate)

public:
    CPLAggregate();
    ~CPLAggregate() override;
    void Serialize(CArchive& ar) override;

    const COleCurrency& GetFirstAmount() const { return m_money1; }
    const COleCurrency& GetSecondAmount() const { return m_money2; }

private:
    COleCurrency m_money1;
    COleCurrency m_money2;
};

// The form shared by the sheet-good, dimensioned-lumber and rough-lumber aggregates.
template <class Material, class Item>
class CMilledAggregate : public CPLAggregate
{
public:
    using Items = std::vector<std::shared_ptr<Item>>;
    const Items& GetItems() const { return m_items; }
    const std::shared_ptr<Material>& GetMaterial() const { return m_material; }

protected:
    // Items stored before this schema have no version of their own.
    void LoadMilled(CArchive& ar, bool handOverWithoutDocument);

    std::shared_ptr<Material> m_material;
    Items m_items;
};

class CDimLumberAggregate : public CMilledAggregate<CDimLumber, CDimLumberPLI>
{
    DECLARE_SERIAL(CDimLumberAggregate)

public:
    CDimLumberAggregate();
    ~CDimLumberAggregate() override;
    void Serialize(CArchive& ar) override;
};

class CSGAggregate : public CMilledAggregate<CSheetGoodEx, CSGPLI>
{
    DECLARE_SERIAL(CSGAggregate)

public:
    CSGAggregate();
    ~CSGAggregate() override;
    void Serialize(CArchive& ar) override;
};

class CRoughLumberAggregate : public CMilledAggregate<CRoughLumber, CRoughLumberPLI>
{
    DECLARE_SERIAL(CRoughLumberAggregate)

public:
    CRoughLumberAggregate();
    ~CRoughLumberAggregate() override;
    void Serialize(CArchive& ar) override;
};

// NM: non-milled. The other items of one category, by the category's name.
class CNMAggregate : public CPLAggregate
{
    DECLARE_SERIAL(CNMAggregate)

public:
    using Items = std::vector<std::shared_ptr<CNonMilledPLI>>;
    CNMAggregate();
    ~CNMAggregate() override;
    void Serialize(CArchive& ar) override;

    const Items& GetItems() const { return m_items; }
    const CString& GetName() const { return m_name; }

private:
    Items m_items;
    CString m_name;
};

class CLaborAggregate : public CPLAggregate
{
    DECLARE_SERIAL(CLaborAggregate)

public:
    CLaborAggregate();
    ~CLaborAggregate() override;
    void Serialize(CArchive& ar) override;

    const std::shared_ptr<CLaborMaterial>& GetMaterial() const { return m_material; }
    double GetHours() const { return m_hours; }

private:
    std::shared_ptr<CLaborMaterial> m_material;
    double m_hours = 0;
};
}
