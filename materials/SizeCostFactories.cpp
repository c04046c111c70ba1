/*
 * Keeps one replaceable factory for each stock-row interface and passes the free functions that
 * create and read rows on to it. The factories sit in statics reached through Factory, and
 * Registered fills empty slots with the standard ones before it hands a factory out. A setter
 * swaps the factory for the calls that follow; it does nothing to rows already made.
 */
#include "materials/SizeCostFactories.h"

#include "materials/DimLumberSizeCost.h"
#include "materials/RoughLumberSizeCost.h"
#include "materials/SheetGoodSizeCost.h"

namespace
{
// Each row interface gets its own slot, null until set. Being a function-local static, it is built
// on first use, so start-up code elsewhere can register without relying on the order in which
// statics are constructed.
template <class I>
std::shared_ptr<ISizeCostFactory<I>>& Factory()
{
    static std::shared_ptr<ISizeCostFactory<I>> factory;
    return factory;
}

// Rows are made after start-up registered the factories; a reader that runs earlier (a test,
// a tool) gets the standard factories rather than a null pointer.
template <class I>
ISizeCostFactory<I>& Registered()
{
    if (!Factory<I>())
        RegisterSizeCostFactories();
    return *Factory<I>();
}
}

// Fills the empty slots only, so a factory set beforehand stays and a second call changes nothing.
// It must test Factory rather than Registered, which would call back into this function while a
// slot is still empty.
void RegisterSizeCostFactories()
{
    using SheetFactory = SizeCostFactory<SheetGoodSizeCost, CSGSizeCost>;
    using BoardFactory = SizeCostFactory<DimLumberSizeCost, CDimLumberSizeCost>;
    using RoughFactory = SizeCostFactory<RoughLumberSizeCost, CRoughLumberSizeCost>;
    if (!Factory<ISGSC>())
        SetSGSCFactory(std::make_shared<SheetFactory>(RUNTIME_CLASS(CSGSizeCost)));
    if (!Factory<IDLSC>())
        SetDLSCFactory(std::make_shared<BoardFactory>(RUNTIME_CLASS(CDimLumberSizeCost)));
    if (!Factory<IRLSC>())
        SetRLSCFactory(std::make_shared<RoughFactory>(RUNTIME_CLASS(CRoughLumberSizeCost)));
}

// Passing null empties the slot, and the next create or read then installs the standard factory
// again. The same holds for the two setters below.
void SetSGSCFactory(std::shared_ptr<ISizeCostFactory<ISGSC>> factory)
{
    Factory<ISGSC>() = std::move(factory);
}

void SetDLSCFactory(std::shared_ptr<ISizeCostFactory<IDLSC>> factory)
{
    Factory<IDLSC>() = std::move(factory);
}

void SetRLSCFactory(std::shared_ptr<ISizeCostFactory<IRLSC>> factory)
{
    Factory<IRLSC>() = std::move(factory);
}

std::shared_ptr<ISGSC> CreateDefaultSGSC()
{
    return Registered<ISGSC>().CreateDefaultRow();
}

std::shared_ptr<ISGSC> CreateDefaultSGSCAlt()
{
    return Registered<ISGSC>().CreateDefaultRow();
}

void ReadSGSC(ArchiveWrapper& ar, std::shared_ptr<ISGSC>& row)
{
    Registered<ISGSC>().ReadRow(ar, row);
}

void ReadSGSCVector(ArchiveWrapper& ar, std::vector<std::shared_ptr<ISGSC>>& rows)
{
    Registered<ISGSC>().ReadRowVector(ar, rows);
}

void ReadSGSCList(CArchive& ar, std::vector<std::shared_ptr<ISGSC>>& rows)
{
    Registered<ISGSC>().ReadRowList(ar, rows);
}

std::shared_ptr<IDLSC> CreateDLSC(const CDimension& size)
{
    return Registered<IDLSC>().CreateRow(size);
}

std::shared_ptr<IDLSC> CreateDefaultDLSC()
{
    return Registered<IDLSC>().CreateDefaultRow();
}

std::shared_ptr<IDLSC> CreateDefaultDLSCAlt()
{
    return Registered<IDLSC>().CreateDefaultRow();
}

void ReadDLSC(ArchiveWrapper& ar, std::shared_ptr<IDLSC>& row)
{
    Registered<IDLSC>().ReadRow(ar, row);
}

void ReadDLSCVector(ArchiveWrapper& ar, std::vector<std::shared_ptr<IDLSC>>& rows)
{
    Registered<IDLSC>().ReadRowVector(ar, rows);
}

void ReadDLSCList(CArchive& ar, std::vector<std::shared_ptr<IDLSC>>& rows)
{
    Registered<IDLSC>().ReadRowList(ar, rows);
}

std::shared_ptr<IRLSC> CreateRLSC(const CDimension& size)
{
    return Registered<IRLSC>().CreateRow(size);
}

std::shared_ptr<IRLSC> CreateDefaultRLSC()
{
    return Registered<IRLSC>().CreateDefaultRow();
}

std::shared_ptr<IRLSC> CreateDefaultRLSCAlt()
{
    return Registered<IRLSC>().CreateDefaultRow();
}

std::shared_ptr<IManagedIdentity> CreateDefaultRLSCIdentity()
{
    // The new row converts to its identity interface while sharing ownership, so the returned
    // pointer alone keeps the row alive.
    return Registered<IRLSC>().CreateDefaultRow();
}

void ReadRLSC(ArchiveWrapper& ar, std::shared_ptr<IRLSC>& row)
{
    Registered<IRLSC>().ReadRow(ar, row);
}

void ReadRLSCVector(ArchiveWrapper& ar, std::vector<std::shared_ptr<IRLSC>>& rows)
{
    Registered<IRLSC>().ReadRowVector(ar, rows);
}

void ReadRLSCList(CArchive& ar, std::vector<std::shared_ptr<IRLSC>>& rows)
{
    Registered<IRLSC>().ReadRowList(ar, rows);
}
