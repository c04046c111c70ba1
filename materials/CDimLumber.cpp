/*
 * Implements the dimensional-lumber material: its database lookups, its stock rows, its current
 * and older stored forms, and the commands that edit it. The stock rows are separate shared
 * objects, so copying a material and copying its rows are distinct steps, and each kind of clone
 * treats the rows in its own way. Most row work is passed on to MilledStockRows. Lookups by name
 * or ID give null when there is no database, and the edit commands receive a changed copy instead
 * of altering the material directly.
 */
#include "materials/CDimLumber.h"

#include "commands/CmdHistory.h"
#include "foundation/ArchiveVersion.h"
#include "foundation/ArchiveWrapper.h"
#include "foundation/IdentityMapper.h"
#include "foundation/RealArchive.h"
#include "materials/CMaterialSCNew.h"
#include "materials/CNominalSize.h"
#include "materials/IDLSC.h"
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

#include <algorithm>

IMPLEMENT_SERIAL(CDimLumber, CLumberEx, VERSIONABLE_SCHEMA | 15)

namespace
{
constexpr int kBodyVersion = 3;
}

// The identity, stock and shared-pointer bases start fresh instead of being copied. Callers that
// need more add it afterwards: CloneWithStock appends copies of the rows, and CloneForLock also
// carries over the pinnable ID.
CDimLumber::CDimLumber(const CDimLumber& other)
    : IManagedIdentity(), CLumberEx(other), OptimizableStock(), std::enable_shared_from_this<CDimLumber>()
{
}

std::shared_ptr<CDimLumber> CreateDimLumber()
{
    return std::make_shared<CDimLumber>();
}

void CDimLumber::AssignFrom(const CDimLumber& other)
{
    // Assigning a material to itself must stop here, before CopyFrom reads and writes the same
    // object.
    if (&other == this)
        return;
    CopyFrom(other);
    SawSetup() = other.GetSawSetup();
}

CMilledMaterial* CDimLumber::CloneWithStock() const
{
    // The caller owns the returned object. Its rows are detached copies, so they are not the row
    // objects of this material.
    auto* copy = new CDimLumber(*this);
    MilledStockRows::AppendDetachedCopies(m_rows, copy->m_rows);
    return copy;
}

std::shared_ptr<CMilledMaterial> CDimLumber::FindInDatabaseByName() const
{
    MaterialsBase* database = GetMaterialsDatabase();
    return database ? FindMaterialByNameIn(database->GetDimLumberList(), GetName()) : nullptr;
}

std::shared_ptr<CMilledMaterial> CDimLumber::FindInDatabaseByPinId() const
{
    MaterialsBase* database = GetMaterialsDatabase();
    return database ? FindMaterialByPinIdIn(database->GetDimLumberList(), GetPinnableID()) : nullptr;
}

CString CDimLumber::MakeUniqueName(const CString& proposed) const
{
    MaterialsBase* database = GetMaterialsDatabase();
    // With no database there are no other names to clash with, so the proposal is returned
    // unchanged.
    if (!database)
        return proposed;
    return MakeUniqueNameIn(database->GetDimLumberList(), this, proposed);
}

CString CDimLumber::GetNameChoiceList() const
{
    MaterialsBase* database = GetMaterialsDatabase();
    return database ? database->GetDimLumberChoices() : CString();
}

CString CDimLumber::GetKindName() const
{
    return MaterialText(TextId::KindDimLumber);
}

bool CDimLumber::UsesFancyPartAnnotation() const
{
    return MaterialPrefs::GetBool(MaterialPrefs::FancyAnnotationDimLumber, false);
}

void CDimLumber::OnPinnableIDCleared()
{
    for (const auto& row : m_rows)
        row->ClearPinnableID();
}

void CDimLumber::ClearPinIds()
{
    ClearPinnableID();
    for (const auto& row : m_rows)
        row->AttachToDatabase();
}

void CDimLumber::AttachRowsDirect()
{
    ClearPinnableID();
    for (const auto& row : m_rows)
        row->AttachDirect();
}

void CDimLumber::RegisterRowNominalSizes()
{
    for (const auto& row : m_rows)
        row->RegisterNominalSize();
}

void CDimLumber::AddToDatabase(const std::shared_ptr<CMaterialEx>& material) const
{
    MaterialsBase* database = GetMaterialsDatabase();
    // A material of another kind, or a missing database, makes this do nothing, without an error.
    if (auto lumber = std::dynamic_pointer_cast<CDimLumber>(material); lumber && database)
        database->GetDimLumberList().push_back(lumber);
}

// Looks for a row thick enough for the part whose net size also holds the part and its padding. If
// no row is large enough, the first one of sufficient thickness is returned, so a result does not
// prove that the part fits. Null means that no row is thick enough.
std::shared_ptr<IDLSC> CDimLumber::FindStockRowForPart(const CDimension& thickness, const CDimension& width,
                                                       const CDimension& length) const
{
    // Sorting a copy leaves the material's own row order alone. The stable sort keeps rows that
    // compare equal in their stored order, so the choice between them is predictable.
    StockRows sorted = m_rows;
    std::stable_sort(sorted.begin(), sorted.end(), CompareDLSCByThickness);
    // Padding is added around the part, so a board must be wider and longer by twice the padding.
    const CDimension padding2 = GetSawSetup().GetPadding().MultiplyBy(2);
    std::shared_ptr<IDLSC> firstCandidate;
    for (const auto& row : sorted)
    {
        const CDimension& rowThickness = row->GetThickness();
        // A row slightly thinner than the part still counts when IsClose accepts the difference,
        // so rounding in converted sizes does not rule it out.
        if (rowThickness < thickness && !rowThickness.IsClose(thickness))
            continue;
        if (!firstCandidate)
            firstCandidate = row;
        // With padding 5, a part 100 wide and 500 long needs a net size of at least 110 by 510. A
        // board of exactly that size passes, because the test only rejects smaller ones.
        const bool wideEnough = !(row->GetNetWidth() - padding2 < width);
        const bool longEnough = !(row->GetNetLength() - padding2 < length);
        if (wideEnough && longEnough)
            return row;
    }
    return firstCandidate;
}

void CDimLumber::SerializeBody(ArchiveWrapper& ar, std::shared_ptr<IdentityMapper> mapper)
{
    // Base data, rows, saw setup and pinnable ID follow one another in the stored body; changing
    // the order of these calls would make existing files unreadable.
    CMaterialEx::SerializeBody(ar, mapper);
    MilledStockRows::SerializeRowRefs(ar, mapper, m_rows, kBodyVersion,
                                      [] { return CreateDefaultDLSCAlt(); });
    SawSetup().Serialize(ar);
    SerializePinnableID(ar);
}

void CDimLumber::Serialize(CArchive& ar)
{
    RealArchive wrapper(ar);
    SerializeLegacy(wrapper, true);
}

void CDimLumber::SerializeLegacy(ArchiveWrapper& ar, bool readVectorForm)
{
    // The base part comes first in the archive, and the rows with the saw setup continue from
    // where it ends.
    ReadLegacyBase(ar);
    SerializeLegacyRows(ar, readVectorForm);
}

void CDimLumber::SerializeLegacyRows(ArchiveWrapper& ar, bool readVectorForm)
{
    // The two readers passed here cover the object-list form and the counted form of the rows.
    // Each empties the list first, so rows the material already holds do not mix with those read.
    MilledStockRows::ReadLegacyRows(
        ar, m_rows, readVectorForm,
        [&] {
            m_rows.clear();
            ReadDLSCList(ar.GetArchive(), m_rows);
        },
        [&] {
            m_rows.clear();
            ReadDLSCVector(ar, m_rows);
        },
        [] { return CreateDefaultDLSC(); });
    // The saw setup is stored after the rows in either form, so it can be read only once they have
    // been consumed.
    SawSetup().Serialize(ar);
}

std::shared_ptr<IManagedIdentity> CDimLumber::CloneForLock(std::shared_ptr<IdentityMapper> mapper)
{
    auto copy = std::make_shared<CDimLumber>(*this);
    // The copy constructor gives the copy a fresh identity, so the ID is set again here to let the
    // locked copy be matched with its source. The rows are then added through the same mapper,
    // which ties them to the locked project's objects.
    copy->SetValue(GetPinnableID());
    MilledStockRows::AppendRemapped(mapper, m_rows, copy->m_rows);
    return copy;
}

bool CDimLumber::IsUnavailable() const
{
    return IsNotSpecified(*this) || IsDeleted();
}

std::shared_ptr<CommandBase> CDimLumber::CreateGrainEditCommand(const std::shared_ptr<CMaterialEx>& self,
                                                                const GrainInfo& grain)
{
    return MakeKindCommand<MaterialDataEdit<CDimLumber, GrainInfo>, CDimLumber>(self, grain);
}

std::shared_ptr<CommandBase> CDimLumber::CreateNewCommand(const std::shared_ptr<CMaterialEx>& self)
{
    return MakeKindCommand<CDimLumberNew, CDimLumber>(self);
}

// Builds the edit from a clone that differs only in its saw setup, leaving this material
// untouched. The material must already be owned by a shared pointer, or shared_from_this throws.
std::shared_ptr<CommandBase> CDimLumber::CreateSawSetupEditCommand(const CSawSetupEx& sawSetup)
{
    auto target = shared_from_this();
    auto edited = std::shared_ptr<CDimLumber>(static_cast<CDimLumber*>(Clone()));
    edited->SawSetup() = sawSetup;
    // Both comparisons run before the edit is applied, while this object still has the old setup.
    // The edit code is 1 when geometry or style differs and 0 otherwise.
    return std::make_shared<CDimLumberEdit>(target, edited, DimLumberChangeHint(*this, *edited),
                                            GeometryStyleDiffers(GetSawSetup(), sawSetup) ? 1 : 0, false);
}

// Combines two independent checks: a new display name adds the rename bits, and the saw setups add
// their own. With equal names the result is the saw-setup hint alone.
uint64_t DimLumberChangeHint(const CDimLumber& before, const CDimLumber& after)
{
    const uint64_t name = before.GetDisplayName() == after.GetDisplayName() ? 0 : MaterialHints::Renamed;
    return name | SawSetupChangeHint(before.GetSawSetup(), after.GetSawSetup());
}

// Works like DimLumberChangeHint but yields extra-hint bits, where a rename counts as a change to
// stock costs.
uint64_t DimLumberChangeDetail(const CDimLumber& before, const CDimLumber& after)
{
    const uint64_t name = before.GetDisplayName() == after.GetDisplayName() ? 0 : ExtraHintFlags::StockCosts;
    return name | static_cast<uint64_t>(CompareSawSetup(before.GetSawSetup(), after.GetSawSetup()));
}

void CDimLumber::AddStockRow(const std::shared_ptr<IOptimizableSize>& row)
{
    MilledStockRows::AddRecorded<CMaterialSCNew<CDimLumber, IDLSC>, IDLSC>(*this, row);
}
