/*
 * Keeps a rough lumber material together with one list of shared stock rows, on which lookups,
 * copying, stock edits and archive reading all work. Copying a material leaves the rows behind,
 * and the clone methods that need them add them in a second step. Two paths load the list,
 * SerializeBody and the legacy one that starts in Serialize, and both handle the base fields
 * before the rows. Work that needs the materials database asks for it on each call and has a
 * fallback for when there is none.
 */
#include "materials/CRoughLumber.h"

#include "foundation/ArchiveVersion.h"
#include "foundation/ArchiveWrapper.h"
#include "foundation/IdentityMapper.h"
#include "foundation/RealArchive.h"
#include "materials/CMaterialSCNew.h"
#include "materials/IRLSC.h"
#include "materials/MaterialDataEdit.h"
#include "materials/MaterialHintWords.h"
#include "materials/MaterialTexts.h"
#include "materials/MaterialsBase.h"
#include "materials/MilledKindTraits.h"
#include "materials/MilledStockRows.h"
#include "materials/RecordCollections.h"
#include "materials/SizeCostFactories.h"
#include "platform/core/CArchive.h"
#include "platform/core/CException.h"

#include <algorithm>

IMPLEMENT_SERIAL(CRoughLumber, CLumberEx, VERSIONABLE_SCHEMA | 15)

namespace
{
constexpr int kBodyVersion = 3;
}

// The base is built from the name alone and AssignFrom brings over the rest. The row list stays
// empty, which CloneWithStock and CloneForLock rely on when they append their own rows.
CRoughLumber::CRoughLumber(const CRoughLumber& other)
    : IManagedIdentity(), CLumberEx(other.GetName()), std::enable_shared_from_this<CRoughLumber>()
{
    AssignFrom(other);
}

std::shared_ptr<CRoughLumber> CreateRoughLumber()
{
    return std::make_shared<CRoughLumber>();
}

CMilledMaterial* CRoughLumber::CloneWithStock() const
{
    auto* copy = new CRoughLumber(*this);
    // The copy has no rows yet, so these detached copies become its whole stock. The caller owns
    // the returned pointer.
    MilledStockRows::AppendDetachedCopies(m_rows, copy->m_rows);
    return copy;
}

std::shared_ptr<CMilledMaterial> CRoughLumber::FindInDatabaseByName() const
{
    MaterialsBase* database = GetMaterialsDatabase();
    return database ? FindMaterialByNameIn(database->GetRoughLumberList(), GetName()) : nullptr;
}

CString CRoughLumber::MakeUniqueName(const CString& proposed) const
{
    MaterialsBase* database = GetMaterialsDatabase();
    // Without a database there are no names to clash with, so the proposal comes back unchanged.
    return database ? MakeUniqueNameIn(database->GetRoughLumberList(), this, proposed) : proposed;
}

CString CRoughLumber::GetNameChoiceList() const
{
    MaterialsBase* database = GetMaterialsDatabase();
    return database ? database->GetRoughLumberChoices() : CString();
}

CString CRoughLumber::GetKindName() const
{
    return MaterialText(TextId::KindRoughLumber);
}

void CRoughLumber::AddToDatabase(const std::shared_ptr<CMaterialEx>& material) const
{
    MaterialsBase* database = GetMaterialsDatabase();
    // A material of another kind fails the cast and is dropped silently, as is any material while
    // no database is installed. Adding the same one twice gives two entries.
    if (auto lumber = std::dynamic_pointer_cast<CRoughLumber>(material); lumber && database)
        database->GetRoughLumberList().push_back(lumber);
}

void CRoughLumber::ClearPinIds()
{
    for (const auto& row : m_rows)
        row->AttachToDatabase();
}

void CRoughLumber::AttachRowsDirect()
{
    for (const auto& row : m_rows)
        row->AttachDirect();
}

void CRoughLumber::RegisterRowNominalSizes()
{
    for (const auto& row : m_rows)
        row->RegisterNominalSize();
}

void CRoughLumber::AddSizeCost(const std::shared_ptr<IRLSC>& row)
{
    // Null rows are kept out because the loops over m_rows dereference each entry without a test.
    if (row)
        m_rows.push_back(row);
}

std::shared_ptr<IRLSC> CRoughLumber::FindStockRowForThickness(const CDimension& thickness) const
{
    // Sorting a copy of the list leaves the material's own row order alone.
    StockRows sorted = m_rows;
    std::sort(sorted.begin(), sorted.end(), CompareRLSCByCost);
    // This sort must be stable and come second, so that rows of equal thickness keep their cost
    // order. With rows of 1 in at 5, 1 in at 4 and 2 in at 7, a request for 0.75 in returns the 1
    // in row at 4.
    std::stable_sort(sorted.begin(), sorted.end(), CompareRLSCByThickness);
    for (const auto& row : sorted)
        if (!(row->GetThickness() < thickness) || row->GetThickness().IsClose(thickness))
            return row;
    return nullptr;
}

void CRoughLumber::CollectTargetRows(const CDimension& thickness, StockRows& out) const
{
    // Matches are appended, so whatever the caller already has in out stays there.
    for (const auto& row : m_rows)
        if (row->IsAvailable() && row->GetThickness().IsClose(thickness))
            out.push_back(row);
}

void CRoughLumber::SerializeBody(ArchiveWrapper& ar, std::shared_ptr<IdentityMapper> mapper)
{
    CMaterialEx::SerializeBody(ar, mapper);
    // The rows follow the base fields in the stream, and changing that order would make stored
    // bodies unreadable.
    MilledStockRows::SerializeRowRefs(ar, mapper, m_rows, kBodyVersion, [] { return CreateDefaultRLSC(); });
}

void CRoughLumber::Serialize(CArchive& ar)
{
    RealArchive wrapper(ar);
    SerializeLegacy(wrapper, true);
}

void CRoughLumber::SerializeLegacy(ArchiveWrapper& ar, bool readVectorForm)
{
    ReadLegacyBase(ar);
    SerializeLegacyRows(ar, readVectorForm);
}

void CRoughLumber::SerializeLegacyRows(ArchiveWrapper& ar, bool readVectorForm)
{
    // Both list readers empty m_rows first, so that reading replaces the rows instead of adding to
    // them.
    MilledStockRows::ReadLegacyRows(
        ar, m_rows, readVectorForm,
        [&] {
            m_rows.clear();
            ReadRLSCList(ar.GetArchive(), m_rows);
        },
        [&] {
            m_rows.clear();
            ReadRLSCVector(ar, m_rows);
        },
        [] { return CreateDefaultRLSC(); });
}

std::shared_ptr<IManagedIdentity> CRoughLumber::CloneForLock(std::shared_ptr<IdentityMapper> mapper)
{
    auto copy = std::make_shared<CRoughLumber>(*this);
    MilledStockRows::AppendRemapped(mapper, m_rows, copy->m_rows);
    return copy;
}

uint64_t RoughLumberEditHintFlags(const CRoughLumber& before, const CRoughLumber& after)
{
    return before.GetDisplayName() == after.GetDisplayName() ? 0 : MaterialHints::Renamed;
}

std::shared_ptr<CommandBase> CRoughLumber::CreateGrainEditCommand(const std::shared_ptr<CMaterialEx>& self,
                                                                  const GrainInfo& grain)
{
    return MakeKindCommand<MaterialDataEdit<CRoughLumber, GrainInfo>, CRoughLumber>(self, grain);
}

std::shared_ptr<CommandBase> CRoughLumber::CreateNewCommand(const std::shared_ptr<CMaterialEx>& self)
{
    return MakeKindCommand<CRoughLumberNew, CRoughLumber>(self);
}

std::shared_ptr<CommandBase> CRoughLumber::CreateSawSetupEditCommand(const CSawSetupEx&)
{
    // There is no saw setup of its own to edit, so callers must be ready for a null command.
    return nullptr;
}

void CRoughLumber::RemoveSizeCost(const std::shared_ptr<IRLSC>& row)
{
    MilledStockRows::Remove(m_rows, row);
}

void CRoughLumber::RestoreSizeCost(const std::shared_ptr<IRLSC>& row)
{
    MilledStockRows::Restore(m_rows, row);
}
