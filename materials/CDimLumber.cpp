#include "materials/CDimLumber.h"

#include "foundation/ArchiveVersion.h"
#include "foundation/ArchiveWrapper.h"
#include "foundation/IdentityMapper.h"
#include "foundation/RealArchive.h"
#include "materials/IDLSC.h"
#include "materials/CNominalSize.h"
#include "materials/CMaterialSCNew.h"
#include "materials/MaterialDataEdit.h"
#include "materials/MilledKindTraits.h"
#include "materials/MaterialPrefs.h"
#include "materials/MaterialTexts.h"
#include "materials/MaterialsBase.h"
#include "materials/SizeCostFactories.h"
#include "platform/core/CArchive.h"
#include "platform/core/CException.h"
#include "project/CmdHistory.h"

#include <algorithm>

IMPLEMENT_SERIAL(CDimLumber, CLumberEx, VERSIONABLE_SCHEMA | 15)

namespace
{
constexpr int kBodyVersion = 3;

// The row a locked project keeps in place of a database row.
std::shared_ptr<IDLSC> RemapRow(const std::shared_ptr<IdentityMapper>& mapper, const std::shared_ptr<IDLSC>& row)
{
    if (!row || row->IsDefaultPrototype())
        return row;
    if (row->IsRemappedOnLockProject())
    {
        auto copy = std::dynamic_pointer_cast<IDLSC>(IdentityMapper::RemapRef(mapper, row));
        return copy ? copy : row;
    }
    row->KeepRef(mapper);
    return row;
}
}

CDimLumber::CDimLumber(const CDimLumber& other)
    : IManagedIdentity(), CLumberEx(other), IOptimizableMaterial(), std::enable_shared_from_this<CDimLumber>()
{
}

std::shared_ptr<CDimLumber> CreateDimLumber()
{
    return std::make_shared<CDimLumber>();
}

void CDimLumber::AssignFrom(const CDimLumber& other)
{
    if (&other == this)
        return;
    CopyFrom(other);
    SawSetup() = other.GetSawSetup();
}

CMilledMaterial* CDimLumber::CloneWithStock() const
{
    auto* copy = new CDimLumber(*this);
    for (const auto& row : m_rows)
        copy->m_rows.push_back(std::shared_ptr<IDLSC>(row->CloneDetached()));
    return copy;
}

std::shared_ptr<CMilledMaterial> CDimLumber::FindInDatabaseByName() const
{
    MaterialsBase* database = GetMaterialsDatabase();
    if (!database)
        return nullptr;
    for (const auto& material : database->GetDimLumberList())
        if (material && material->GetDisplayName().CompareNoCase(GetName()) == 0)
            return material;
    return nullptr;
}

std::shared_ptr<CMilledMaterial> CDimLumber::FindInDatabaseByPinId() const
{
    MaterialsBase* database = GetMaterialsDatabase();
    const PinId pin = GetPinnableID();
    if (!database || !pin.IsSet())
        return nullptr;
    for (const auto& material : database->GetDimLumberList())
        if (material && material->GetPinnableID() == pin)
            return material;
    return nullptr;
}

CString CDimLumber::MakeUniqueName(const CString& proposed) const
{
    MaterialsBase* database = GetMaterialsDatabase();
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
    if (auto lumber = std::dynamic_pointer_cast<CDimLumber>(material); lumber && database)
        database->GetDimLumberList().push_back(lumber);
}

std::shared_ptr<IDLSC> CDimLumber::FindStockRowForPart(const CDimension& thickness, const CDimension& width,
                                                       const CDimension& length) const
{
    StockRows sorted = m_rows;
    std::stable_sort(sorted.begin(), sorted.end(), CompareDLSCByThickness);
    // Padding is added around the part, so a board must be wider and longer by twice the padding.
    const CDimension padding2 = GetSawSetup().GetPadding().MultiplyBy(2);
    std::shared_ptr<IDLSC> firstCandidate;
    for (const auto& row : sorted)
    {
        const CDimension& rowThickness = row->GetThickness();
        if (rowThickness < thickness && !rowThickness.IsClose(thickness))
            continue;
        if (!firstCandidate)
            firstCandidate = row;
        const bool wideEnough = !(row->GetNetWidth() - padding2 < width);
        const bool longEnough = !(row->GetNetLength() - padding2 < length);
        if (wideEnough && longEnough)
            return row;
    }
    return firstCandidate;
}

void CDimLumber::SerializeBody(ArchiveWrapper& ar, std::shared_ptr<IdentityMapper> mapper)
{
    CMaterialEx::SerializeBody(ar, mapper);
    if (ar.IsStoring())
    {
        ar.WriteInt(kBodyVersion);
        ar.WriteInt(static_cast<int>(m_rows.size()));
        for (const auto& row : m_rows)
        {
            ar.WriteUnsigned(static_cast<unsigned>(row->GetTypeCode()));
            IdentityMapper::SerializeRef(ar, mapper, row);
        }
    }
    else
    {
        ReadSchemaVersion(ar, kBodyVersion);
        m_rows.clear();
        int count = 0;
        ar.ReadInt(count);
        // Nothing is reserved from the stored count; a damaged count fails at the end of the file.
        if (count < 0)
            ThrowBadSchema(ar);
        for (int i = 0; i < count; ++i)
        {
            unsigned kind = 0;
            ar.ReadUnsigned(kind);
            const auto read = IdentityMapper::SerializeRef(ar, mapper, CreateDefaultDLSCAlt());
            m_rows.push_back(IdentityMapper::CastRef<IDLSC>(ar, read));
        }
    }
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
    // The older form is only ever read; nothing is written before the refusal.
    if (ar.IsStoring())
        AfxThrowArchiveException(CArchiveException::writeOnly, ar.GetFilePath());
    SerializeLegacyBody(ar);
    SerializeLegacyRows(ar, readVectorForm);
}

void CDimLumber::SerializeLegacyRows(ArchiveWrapper& ar, bool readVectorForm)
{
    int flag = 0;
    if ((ar.GetObjectSchema() | 0x80000000u) >= 0x8000000Bu)
    {
        ar.ReadInt(flag);
        if (flag < 0 || flag > 2)
            ThrowBadSchema(ar);
    }
    if (flag == 0)
    {
        m_rows.clear();
        ReadDLSCList(ar.GetArchive(), m_rows);
    }
    else if (flag == 1)
    {
        m_rows.clear();
        ReadDLSCVector(ar, m_rows);
    }
    else if (readVectorForm)
    {
        m_rows.clear();
        int marker = 0;
        ar.ReadInt(marker);
        if (marker != RecordCollections::VectorMarker)
            ThrowBadSchema(ar);
        int count = 0;
        ar.ReadInt(count);
        if (count < 0)
            ThrowBadSchema(ar);
        for (int i = 0; i < count; ++i)
        {
            unsigned kind = 0;
            ar.ReadUnsigned(kind);
            auto row = CreateDefaultDLSC();
            row->SerializeLegacyBody(ar);
            if (!row->IsDeleted())
                m_rows.push_back(row);
        }
    }
    SawSetup().Serialize(ar);
}

std::shared_ptr<IManagedIdentity> CDimLumber::CloneForLock(std::shared_ptr<IdentityMapper> mapper)
{
    auto copy = std::make_shared<CDimLumber>(*this);
    copy->SetValue(GetPinnableID());
    for (const auto& row : m_rows)
        copy->m_rows.push_back(RemapRow(mapper, row));
    return copy;
}

void CDimLumber::CollectStockRows(Rows& out, const RowPredicate& accept) const
{
    for (const auto& row : m_rows)
        if (!accept || accept(*row))
            out.push_back(row);
}

bool CDimLumber::IsUnavailable() const
{
    return IsNotSpecified(*this) || IsDeleted();
}

std::shared_ptr<IOptimizableSize> CDimLumber::FindStockRow(const IOptimizableSize* row) const
{
    for (const auto& own : m_rows)
        if (static_cast<const IOptimizableSize*>(own.get()) == row)
            return own;
    return nullptr;
}

std::shared_ptr<IOptimizableSize> CDimLumber::FindOwnStockRow(const std::shared_ptr<IOptimizableSize>& row) const
{
    const auto sheet = std::dynamic_pointer_cast<IDLSC>(row);
    if (!sheet)
        return nullptr;
    for (const auto& own : m_rows)
        if (own->IsSameRow(*sheet))
            return own;
    return nullptr;
}

std::shared_ptr<IOptimizableSize> CDimLumber::FindStockRowByPinId(const PinId& pinId) const
{
    if (!pinId.IsSet())
        return nullptr;
    for (const auto& own : m_rows)
        if (own->GetPinnableID() == pinId)
            return own;
    return nullptr;
}


std::shared_ptr<CommandBase> CDimLumber::CreateGrainEditCommand(const std::shared_ptr<CMaterialEx>& self,
                                                                const GrainInfo& grain)
{
    auto material = std::dynamic_pointer_cast<CDimLumber>(self);
    return material ? std::make_shared<MaterialDataEdit<CDimLumber, GrainInfo>>(material, grain) : nullptr;
}

std::shared_ptr<CommandBase> CDimLumber::CreateNewCommand(const std::shared_ptr<CMaterialEx>& self)
{
    auto material = std::dynamic_pointer_cast<CDimLumber>(self);
    return material ? std::make_shared<CDimLumberNew>(material) : nullptr;
}

std::shared_ptr<CommandBase> CDimLumber::CreateSawSetupEditCommand(const CSawSetupEx& sawSetup)
{
    auto target = shared_from_this();
    auto edited = std::shared_ptr<CDimLumber>(static_cast<CDimLumber*>(Clone()));
    edited->SawSetup() = sawSetup;
    return std::make_shared<CDimLumberEdit>(target, edited, DimLumberChangeHint(*this, *edited),
                                            GeometryStyleDiffers(GetSawSetup(), sawSetup) ? 1 : 0, false);
}

uint64_t DimLumberChangeHint(const CDimLumber& before, const CDimLumber& after)
{
    const uint64_t name = before.GetDisplayName() == after.GetDisplayName() ? 0 : 0x2219;
    return name | SawSetupChangeHint(before.GetSawSetup(), after.GetSawSetup());
}

uint64_t DimLumberChangeDetail(const CDimLumber& before, const CDimLumber& after)
{
    const uint64_t name = before.GetDisplayName() == after.GetDisplayName() ? 0 : 0x80;
    return name | static_cast<uint64_t>(CompareSawSetup(before.GetSawSetup(), after.GetSawSetup()));
}

void CDimLumber::RemoveSizeCost(const std::shared_ptr<IDLSC>& row)
{
    row->SetDeleted(true);
    m_rows.erase(std::remove(m_rows.begin(), m_rows.end(), row), m_rows.end());
}

void CDimLumber::RestoreSizeCost(const std::shared_ptr<IDLSC>& row)
{
    row->SetDeleted(false);
    m_rows.push_back(row);
}

void CDimLumber::AddStockRow(const std::shared_ptr<IOptimizableSize>& row)
{
    auto own = std::dynamic_pointer_cast<IDLSC>(row);
    if (!own)
        return;
    own->AttachToDatabase();
    auto command = std::make_shared<CMaterialSCNew<CDimLumber, IDLSC>>(shared_from_this(), own);
    command->MarkRecorded();
    GetCmdHistory().Execute(command);
}
