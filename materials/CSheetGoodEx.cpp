/*
 * Implements sheet stock: copying, database lookup, storage and the commands that edit it. The
 * copy constructor leaves the rows behind, and each cloning method then decides how rows are
 * added, if at all. Current files go through SerializeBody; older ones enter at Serialize or
 * SerializeLegacy, which read the base part before rows, grain and saw setup. Edits are prepared
 * on a clone, and comparing the clone with the live material yields the hint words that go into
 * the command.
 */
#include "materials/CSheetGoodEx.h"

#include "foundation/ArchiveVersion.h"
#include "foundation/ArchiveWrapper.h"
#include "foundation/IdentityMapper.h"
#include "foundation/RealArchive.h"
#include "materials/CMaterialSCNew.h"
#include "materials/ISGSC.h"
#include "materials/MaterialDataEdit.h"
#include "materials/MaterialHintWords.h"
#include "materials/MaterialPrefs.h"
#include "materials/MaterialTexts.h"
#include "materials/MaterialsBase.h"
#include "materials/MilledKindTraits.h"
#include "materials/MilledStockRows.h"
#include "materials/SizeCostFactories.h"
#include "platform/core/CArchive.h"
#include "platform/core/CException.h"

#include "commands/CmdHistory.h"
#include <algorithm>

IMPLEMENT_SERIAL(CSheetGoodEx, CMilledMaterial, VERSIONABLE_SCHEMA | 15)

namespace
{
constexpr int kBodyVersion = 3;
}

// The stock base is default constructed, which leaves the row list empty. The shared-ownership
// base is fresh too, so the copy has no link to the owner of the original and needs an owner of
// its own before shared_from_this can work.
CSheetGoodEx::CSheetGoodEx(const CSheetGoodEx& other)
    : IManagedIdentity(), CMilledMaterial(other),
      OptimizableStock(), std::enable_shared_from_this<CSheetGoodEx>(), m_grain(other.m_grain)
{
}

std::shared_ptr<CSheetGoodEx> CreateSheetGood()
{
    return std::make_shared<CSheetGoodEx>();
}

void CSheetGoodEx::AssignFrom(const CSheetGoodEx& other)
{
    if (&other == this)
        return;
    CopyFrom(other);
    // This uses the assignment of CSawSetupEx, so the target's applies flag survives.
    SawSetup() = other.GetSawSetup();
    m_grain = other.m_grain;
}

CMilledMaterial* CSheetGoodEx::CloneWithStock() const
{
    // The copy constructor brings no rows, so appending cannot duplicate any. The caller receives
    // a raw pointer and owns the object.
    auto* copy = new CSheetGoodEx(*this);
    MilledStockRows::AppendDetachedCopies(m_rows, copy->m_rows);
    return copy;
}

std::shared_ptr<CMilledMaterial> CSheetGoodEx::FindInDatabaseByName() const
{
    MaterialsBase* database = GetMaterialsDatabase();
    return database ? FindMaterialByNameIn(database->GetSheetGoodList(), GetName()) : nullptr;
}

std::shared_ptr<CMilledMaterial> CSheetGoodEx::FindInDatabaseByPinId() const
{
    MaterialsBase* database = GetMaterialsDatabase();
    return database ? FindMaterialByPinIdIn(database->GetSheetGoodList(), GetPinnableID()) : nullptr;
}

CString CSheetGoodEx::MakeUniqueName(const CString& proposed) const
{
    MaterialsBase* database = GetMaterialsDatabase();
    if (!database)
        return proposed;
    return MakeUniqueNameIn(database->GetSheetGoodList(), this, proposed);
}

CString CSheetGoodEx::GetNameChoiceList() const
{
    MaterialsBase* database = GetMaterialsDatabase();
    return database ? database->GetSheetGoodChoices() : CString();
}

CString CSheetGoodEx::GetKindName() const
{
    return MaterialText(TextId::KindSheetGood);
}

bool CSheetGoodEx::UsesFancyPartAnnotation() const
{
    return MaterialPrefs::GetBool(MaterialPrefs::FancyAnnotationSheetGoods, true);
}

void CSheetGoodEx::OnPinnableIDCleared()
{
    for (const auto& row : m_rows)
        row->ClearPinnableID();
}

// The material's own identity goes first, then each row is attached. AttachRowsDirect follows the
// same order but uses the direct attachment.
void CSheetGoodEx::ClearPinIds()
{
    ClearPinnableID();
    for (const auto& row : m_rows)
        row->AttachToDatabase();
}

void CSheetGoodEx::AttachRowsDirect()
{
    ClearPinnableID();
    for (const auto& row : m_rows)
        row->AttachDirect();
}

// The name is upper-cased, so the search ignores case: "Mdf panel" contains MDF and gets no grain,
// while "Birch ply" gives -1 from Find and gets grain. The name must therefore be set before this
// is called.
void CSheetGoodEx::InferGrain()
{
    CString upper = GetName();
    upper.MakeUpper();
    m_grain.SetHasGrain(upper.Find(L"MDF") < 0);
}

// The same calls serve saving and loading, so their order is the file layout: base, rows, grain,
// saw setup, pin identity. Moving one of them would make existing files unreadable.
void CSheetGoodEx::SerializeBody(ArchiveWrapper& ar, std::shared_ptr<IdentityMapper> mapper)
{
    CMaterialEx::SerializeBody(ar, mapper);
    MilledStockRows::SerializeRowRefs(ar, mapper, m_rows, kBodyVersion, [] { return CreateDefaultSGSC(); });
    m_grain.Serialize(ar);
    SawSetup().Serialize(ar);
    SerializePinnableID(ar);
}

void CSheetGoodEx::Serialize(CArchive& ar)
{
    RealArchive wrapper(ar);
    SerializeLegacy(wrapper, true);
}

void CSheetGoodEx::SerializeLegacy(ArchiveWrapper& ar, bool readVectorForm)
{
    // The base part comes first in the stream, and the kind body continues where it stops.
    ReadLegacyBase(ar);
    SerializeLegacyKindBody(ar, readVectorForm);
}

void CSheetGoodEx::ReadLegacyRowList(ArchiveWrapper& ar)
{
    // Emptied first so that loading into a material that already has rows replaces them. The
    // vector reader does the same.
    m_rows.clear();
    ReadSGSCList(ar.GetArchive(), m_rows);
}

void CSheetGoodEx::ReadLegacyRowVector(ArchiveWrapper& ar)
{
    m_rows.clear();
    ReadSGSCVector(ar, m_rows);
}

void CSheetGoodEx::SerializeLegacyKindBody(ArchiveWrapper& ar, bool readVectorForm)
{
    // The two readers are called through virtual methods, so a derived material can supply its own
    // rows while this method keeps control of the order. The returned flag tells which form was
    // found and decides where the grain comes from.
    const int flag = MilledStockRows::ReadLegacyRows(
        ar, m_rows, readVectorForm, [&] { ReadLegacyRowList(ar); }, [&] { ReadLegacyRowVector(ar); },
        [] { return CreateDefaultSGSC(); });
    // Only the inline form stores the grain.
    if (flag == 2)
        m_grain.Serialize(ar);
    else
        InferGrain();
    SawSetup().Serialize(ar);
}

std::shared_ptr<IManagedIdentity> CSheetGoodEx::CloneForLock(std::shared_ptr<IdentityMapper> mapper)
{
    auto copy = std::make_shared<CSheetGoodEx>(*this);
    // The copy constructor does not carry the identity over, so it is set here; the lock copy then
    // stands for the same material. Rows are added through the mapper instead of being shared as
    // they are.
    copy->SetValue(GetPinnableID());
    MilledStockRows::AppendRemapped(mapper, m_rows, copy->m_rows);
    return copy;
}

bool CSheetGoodEx::IsUnavailable() const
{
    return IsNotSpecified(*this) || IsDeleted();
}

bool SheetGoodCuttingDiffers(const CSheetGoodEx& a, const CSheetGoodEx& b)
{
    return SawSetupCuttingDiffers(a.GetSawSetup(), b.GetSawSetup()) ||
           GrainCuttingDiffers(a.GetGrainInfo(), b.GetGrainInfo());
}

uint64_t SheetGoodEditHintFlags(const CSheetGoodEx& before, const CSheetGoodEx& after)
{
    // A changed display name brings in the rename and part report bits; saw setup and grain add
    // their own bits independently, so one edit can carry all of them.
    uint64_t flags = before.GetDisplayName() == after.GetDisplayName()
                         ? 0
                         : MaterialHints::Renamed | HintFlags::PartReports;
    flags |= SawSetupChangeHint(before.GetSawSetup(), after.GetSawSetup());
    flags |= GrainChangeHint(before.GetGrainInfo(), after.GetGrainInfo());
    return flags;
}

uint64_t SheetGoodEditHintDetail(const CSheetGoodEx& before, const CSheetGoodEx& after)
{
    // Companion word to the hint flags: a rename sets the stock cost bit here, and the comparison
    // codes of saw setup and grain are merged into the same word.
    uint64_t detail = before.GetDisplayName() == after.GetDisplayName() ? 0 : ExtraHintFlags::StockCosts;
    detail |= static_cast<uint64_t>(CompareSawSetup(before.GetSawSetup(), after.GetSawSetup()));
    detail |= static_cast<uint64_t>(CompareGrain(before.GetGrainInfo(), after.GetGrainInfo()));
    return detail;
}

std::shared_ptr<CommandBase> CSheetGoodEx::CreateGrainEditCommand(const std::shared_ptr<CMaterialEx>& self,
                                                                  const GrainInfo& grain)
{
    return MakeKindCommand<MaterialDataEdit<CSheetGoodEx, GrainInfo>, CSheetGoodEx>(self, grain);
}

std::shared_ptr<CommandBase> CSheetGoodEx::CreateNewCommand(const std::shared_ptr<CMaterialEx>& self)
{
    return MakeKindCommand<CSheetGoodNew, CSheetGoodEx>(self);
}

std::shared_ptr<CommandBase> CSheetGoodEx::CreateSawSetupEditCommand(const CSawSetupEx& sawSetup)
{
    // Requires that a shared_ptr already owns this material; otherwise shared_from_this throws
    // std::bad_weak_ptr.
    auto target = shared_from_this();
    // The new setup goes into a clone without rows, so the live material stays unchanged while the
    // command is built. Because the clone differs from it only by this setup, the hints describe
    // just this edit.
    auto edited = std::shared_ptr<CSheetGoodEx>(static_cast<CSheetGoodEx*>(Clone()));
    edited->SawSetup() = sawSetup;
    return std::make_shared<CSheetGoodEdit>(target, edited, SheetGoodEditHintFlags(*this, *edited),
                                            SheetGoodEditHintDetail(*this, *edited),
                                            GeometryStyleDiffers(GetSawSetup(), sawSetup));
}

void CSheetGoodEx::AddStockRow(const std::shared_ptr<IOptimizableSize>& row)
{
    // The template arguments pick the command type that adds the row and the row interface it
    // expects.
    MilledStockRows::AddRecorded<CMaterialSCNew<CSheetGoodEx, ISGSC>, ISGSC>(*this, row);
}
