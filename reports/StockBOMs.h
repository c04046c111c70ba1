#pragma once

#include "reports/BOMEntryList.h"
#include "reports/IOptimizedTopLevelBOM.h"
#include "reports/NamedDimLumberBOM.h"
#include "reports/NamedRoughLumberBOM.h"
#include "reports/NamedSheetGoodBOM.h"

// The bill of an engine-optimized kind over its entry class.
template <class Entry, class Material, bool DimLumber>
class OptimizedStockBOM : public BOMEntryList<Entry, IOptimizedTopLevelBOM>
{
public:
    static constexpr int OwnVersion = 1;

    bool IsDimLumber() const override { return DimLumber; }
    std::shared_ptr<IOptimizedMaterialBOM> GetMaterialBOM(size_t index) const override
    {
        return this->GetEntries().at(index);
    }

    void Serialize(ArchiveWrapper& ar, std::shared_ptr<IdentityMapper> mapper) override
    {
        BOMBase::Serialize(ar, mapper);
        for (int version : {IOptimizedTopLevelBOM::OptimizedVersion, OwnVersion})
        {
            if (ar.IsStoring())
                ar.WriteInt(version);
            else
                ReadSchemaVersion(ar, static_cast<unsigned>(version));
        }
        this->SerializeEntries(ar, mapper);
    }

protected:
    std::shared_ptr<MaterialBOMBase>
    CreateEntryFor(const std::shared_ptr<CMaterialEx>& material) const override
    {
        auto typed = std::dynamic_pointer_cast<Material>(material);
        return typed ? std::make_shared<Entry>(typed) : nullptr;
    }
};

// SheetGoodsBOM: the bill of the project's sheet goods, one entry per sheet good.
class SheetGoodsBOM : public OptimizedStockBOM<NamedSheetGoodBOM, CSheetGoodEx, false>
{
};

// DimLumberBOM: the bill of the project's dimensioned lumber, one entry per lumber.
class DimLumberBOM : public OptimizedStockBOM<NamedDimLumberBOM, CDimLumber, true>
{
};

// RoughLumberBOM: the bill of the project's rough lumber, fed by the rough-lumber estimate.
class RoughLumberBOM : public BOMEntryList<NamedRoughLumberBOM>
{
public:
    static constexpr int OwnVersion = 1;

    void Serialize(ArchiveWrapper& ar, std::shared_ptr<IdentityMapper> mapper) override
    {
        BOMBase::Serialize(ar, mapper);
        if (ar.IsStoring())
            ar.WriteInt(OwnVersion);
        else
            ReadSchemaVersion(ar, OwnVersion);
        SerializeEntries(ar, mapper);
    }

protected:
    std::shared_ptr<MaterialBOMBase>
    CreateEntryFor(const std::shared_ptr<CMaterialEx>& material) const override
    {
        auto typed = std::dynamic_pointer_cast<CRoughLumber>(material);
        return typed ? std::make_shared<NamedRoughLumberBOM>(typed) : nullptr;
    }
};
