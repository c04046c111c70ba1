/*
 * Declares the common base of the part hydrators that work with a material name and an amount, and
 * its two concrete forms. The base reaches the concrete part type only through virtual hooks, so a
 * further kind has to supply CreatePart and the three pure virtual methods.
 */
#pragma once

#include "import/MaterialTypeNames.h"
#include "import/PartHydratorBase.h"

// Other items and labor items from import lines: the same fields, a different material list, and
// a line claims the kind only when its material type names it.
class PricedPartHydrator : public PartHydratorBase
{
public:
    PricedPartHydrator(PartsImportContext& context, const PartsImportAdvancedOptions& options,
                       const ImportFieldMap& mappings, MaterialTypeName kind);

protected:
    void PrepareFields() override;
    const std::vector<int>& ColumnIds() const override;
    bool ApplyField(int id, const CParseField& field) override;
    void FinishPart() override;

    // Receives a trimmed name that is not empty; returning false rejects the field.
    virtual bool ApplyMaterial(const CString& name) = 0;
    // Called only with values from zero to MaxImportedAmount.
    virtual void SetAmount(double amount) = 0;
    // FinishPart compares the result with exactly zero, so a zero amount must come back unchanged.
    virtual double GetAmount() const = 0;

private:
    MaterialTypeName m_kind;
};

class NonMilledPartHydrator : public PricedPartHydrator
{
public:
    NonMilledPartHydrator(PartsImportContext& context, const PartsImportAdvancedOptions& options,
                          const ImportFieldMap& mappings);

protected:
    std::unique_ptr<CPartEx> CreatePart() override;
    bool ApplyMaterial(const CString& name) override;
    void SetAmount(double amount) override;
    double GetAmount() const override;
};

class LaborPartHydrator : public PricedPartHydrator
{
public:
    LaborPartHydrator(PartsImportContext& context, const PartsImportAdvancedOptions& options,
                      const ImportFieldMap& mappings);

protected:
    std::unique_ptr<CPartEx> CreatePart() override;
    bool ApplyMaterial(const CString& name) override;
    void SetAmount(double amount) override;
    double GetAmount() const override;
};
