#include "materials/SizeCostFactories.h"

#include "materials/SheetGoodSizeCost.h"

namespace
{
std::shared_ptr<ISizeCostFactory<ISGSC>>& SGFactory()
{
    static std::shared_ptr<ISizeCostFactory<ISGSC>> factory;
    return factory;
}

// Rows are made after start-up registered the factories; a reader that runs earlier (a test,
// a tool) gets the standard factories rather than a null pointer.
ISizeCostFactory<ISGSC>& SG()
{
    if (!SGFactory())
        RegisterSizeCostFactories();
    return *SGFactory();
}
}

void RegisterSizeCostFactories()
{
    if (!SGFactory())
        SetSGSCFactory(std::make_shared<SizeCostFactory<SheetGoodSizeCost, CSGSizeCost>>());
}

void SetSGSCFactory(std::shared_ptr<ISizeCostFactory<ISGSC>> factory)
{
    SGFactory() = std::move(factory);
}

std::shared_ptr<ISGSC> CreateDefaultSGSC()
{
    return SG().CreateDefaultRow();
}

std::shared_ptr<ISGSC> CreateDefaultSGSCAlt()
{
    return SG().CreateDefaultRow();
}

void ReadSGSC(ArchiveWrapper& ar, std::shared_ptr<ISGSC>& row)
{
    SG().ReadRow(ar, row);
}

void ReadSGSCVector(ArchiveWrapper& ar, std::vector<std::shared_ptr<ISGSC>>& rows)
{
    SG().ReadRowVector(ar, rows);
}

void ReadSGSCList(CArchive& ar, std::vector<std::shared_ptr<ISGSC>>& rows)
{
    SG().ReadRowList(ar, rows);
}
