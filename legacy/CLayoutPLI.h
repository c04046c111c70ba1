#pragma once

#include "legacy/CTopLevelLayout.h"
#include "platform/core/CObject.h"

#include <memory>
#include <vector>

class CDimLumber;
class CMilledPart;
class CSheetGoodEx;
class IDLSC;
class IOptimizableMaterial;
class IOptimizableSize;
class ISGSC;

namespace legacy
{
// PLI: pick-list item. One stock size the old optimizer cut, with the parts cut from it and their
// layouts, as older locked projects store it; the base of the sheet-good and dimensioned-lumber
// items. Reading only.
class CLayoutPLI : public CObject
{
    DECLARE_SERIAL(CLayoutPLI)

public:
    using Layouts = std::vector<std::unique_ptr<CTopLevelLayout>>;
    static constexpr int NewestVersion = 2;

    CLayoutPLI();
    ~CLayoutPLI() override;

    void Serialize(CArchive& ar) override;

    const std::vector<CMilledPart*>& GetParts() const { return m_parts; }
    const Layouts& GetLayouts() const { return m_layouts; }
    virtual std::shared_ptr<IOptimizableSize> GetStockRow() const { return nullptr; }
    virtual std::shared_ptr<IOptimizableMaterial> GetMaterial() const { return nullptr; }
    double GetAmount() const { return m_amount; }
    double GetAmount2() const { return m_amount2; }
    bool WasRead() const { return m_read != 0; }

protected:
    virtual void LoadStockRow(CArchive& /*ar*/, int /*version*/) {}
    virtual void LoadTrailingFields(CArchive& /*ar*/, int /*version*/) {}

    double m_amount = 0;
    double m_amount2 = 0;

private:
    void ResolveDuplicates();
    CTopLevelLayout* FindLayoutById(int id) const;

    std::vector<CMilledPart*> m_parts;
    Layouts m_layouts;
    int m_read = 0;
};

class CDimLumberPLI : public CLayoutPLI
{
    DECLARE_SERIAL(CDimLumberPLI)

public:
    CDimLumberPLI();
    ~CDimLumberPLI() override;
    std::shared_ptr<IOptimizableSize> GetStockRow() const override;
    std::shared_ptr<IOptimizableMaterial> GetMaterial() const override;
    const std::shared_ptr<IDLSC>& GetTypedStockRow() const { return m_stockRow; }
    void SetMaterial(std::shared_ptr<CDimLumber> material) { m_material = std::move(material); }

protected:
    void LoadStockRow(CArchive& ar, int version) override;
    void LoadTrailingFields(CArchive& ar, int version) override;

private:
    std::shared_ptr<CDimLumber> m_material;
    std::shared_ptr<IDLSC> m_stockRow;
};

class CSGPLI : public CLayoutPLI
{
    DECLARE_SERIAL(CSGPLI)

public:
    CSGPLI();
    ~CSGPLI() override;
    std::shared_ptr<IOptimizableSize> GetStockRow() const override;
    std::shared_ptr<IOptimizableMaterial> GetMaterial() const override;
    const std::shared_ptr<ISGSC>& GetTypedStockRow() const { return m_stockRow; }
    void SetMaterial(std::shared_ptr<CSheetGoodEx> material) { m_material = std::move(material); }

protected:
    void LoadStockRow(CArchive& ar, int version) override;
    void LoadTrailingFields(CArchive& ar, int version) override;

private:
    std::shared_ptr<CSheetGoodEx> m_material;
    std::shared_ptr<ISGSC> m_stockRow;
};

// Stored part numbers: a count, then each number, resolved into the parts when a document is
// read; without one they are read and dropped.
void LoadPartNumbers(CArchive& ar, std::vector<CMilledPart*>& parts);
// A stored text, read and dropped.
void SkipText(CArchive& ar);
}
