#include "materials/CSheetGoodEx.h"

#include "foundation/ArchiveVersion.h"
#include "foundation/ArchiveWrapper.h"
#include "foundation/IdentityMapper.h"
#include "foundation/RealArchive.h"
#include "materials/ISGSC.h"
#include "materials/CMaterialSCNew.h"
#include "materials/MaterialDataEdit.h"
#include "materials/MilledKindTraits.h"
#include "materials/MaterialPrefs.h"
#include "materials/MaterialTexts.h"
#include "materials/MaterialsBase.h"
#include "materials/SizeCostFactories.h"
#include "platform/core/CArchive.h"
#include "platform/core/CException.h"

#include <algorithm>
#include "project/CmdHistory.h"

IMPLEMENT_SERIAL(CSheetGoodEx, CMilledMaterial, VERSIONABLE_SCHEMA | 15)

namespace
{
constexpr int kBodyVersion = 3;
constexpr unsigned kRowKind = 1;

// The row a locked project keeps in place of a database row.
std::shared_ptr<ISGSC> RemapRow(const std::shared_ptr<IdentityMapper>& mapper, const std::shared_ptr<ISGSC>& row)
{
    if (!row || row->IsDefaultPrototype())
        return row;
    if (row->IsRemappedOnLockProject())
    {
        auto copy = std::dynamic_pointer_cast<ISGSC>(IdentityMapper::RemapRef(mapper, row));
        return copy ? copy : row;
    }
    row->KeepRef(mapper);
    return row;
}
}

CSheetGoodEx::CSheetGoodEx(const CSheetGoodEx& other)
    : IManagedIdentity(), CMilledMaterial(other), IOptimizableMaterial(), std::enable_shared_from_this<CSheetGoodEx>(),
      m_grain(other.m_grain)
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
    SawSetup() = other.GetSawSetup();
    m_grain = other.m_grain;
}

CMilledMaterial* CSheetGoodEx::CloneWithStock() const
{
    auto* copy = new CSheetGoodEx(*this);
    for (const auto& row : m_rows)
        copy->m_rows.push_back(std::shared_ptr<ISGSC>(row->CloneDetached()));
    return copy;
}

std::shared_ptr<CMilledMaterial> CSheetGoodEx::FindInDatabaseByName() const
{
    MaterialsBase* database = GetMaterialsDatabase();
    if (!database)
        return nullptr;
    for (const auto& material : database->GetSheetGoodList())
        if (material && material->GetDisplayName().CompareNoCase(GetName()) == 0)
            return material;
    return nullptr;
}

std::shared_ptr<CMilledMaterial> CSheetGoodEx::FindInDatabaseByPinId() const
{
    MaterialsBase* database = GetMaterialsDatabase();
    const PinId pin = GetPinnableID();
    if (!database || !pin.IsSet())
        return nullptr;
    for (const auto& material : database->GetSheetGoodList())
        if (material && material->GetPinnableID() == pin)
            return material;
    return nullptr;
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

void CSheetGoodEx::InferGrain()
{
    CString upper = GetName();
    upper.MakeUpper();
    m_grain.SetHasGrain(upper.Find(L"MDF") < 0);
}

void CSheetGoodEx::SerializeBody(ArchiveWrapper& ar, std::shared_ptr<IdentityMapper> mapper)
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
            const auto read = IdentityMapper::SerializeRef(ar, mapper, CreateDefaultSGSC());
            m_rows.push_back(IdentityMapper::CastRef<ISGSC>(ar, read));
        }
    }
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
    // The older form is only ever read; nothing is written before the refusal.
    if (ar.IsStoring())
        AfxThrowArchiveException(CArchiveException::writeOnly, ar.GetFilePath());
    SerializeLegacyBody(ar);
    SerializeLegacyKindBody(ar, readVectorForm);
}

void CSheetGoodEx::ReadLegacyRowList(ArchiveWrapper& ar)
{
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
    if ((ar.GetObjectSchema() | 0x80000000u) < 0x8000000Bu)
    {
        ReadLegacyRowList(ar);
        InferGrain();
    }
    else
    {
        int flag = 0;
        ar.ReadInt(flag);
        if (flag < 0 || flag > 2)
            ThrowBadSchema(ar);
        if (flag == 0)
        {
            ReadLegacyRowList(ar);
            InferGrain();
        }
        else if (flag == 1)
        {
            ReadLegacyRowVector(ar);
            InferGrain();
        }
        else
        {
            if (readVectorForm)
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
                    auto row = CreateDefaultSGSC();
                    row->SerializeLegacyBody(ar);
                    if (!row->IsDeleted())
                        m_rows.push_back(row);
                }
            }
            m_grain.Serialize(ar);
        }
    }
    SawSetup().Serialize(ar);
}

std::shared_ptr<IManagedIdentity> CSheetGoodEx::CloneForLock(std::shared_ptr<IdentityMapper> mapper)
{
    auto copy = std::make_shared<CSheetGoodEx>(*this);
    copy->SetValue(GetPinnableID());
    for (const auto& row : m_rows)
        copy->m_rows.push_back(RemapRow(mapper, row));
    return copy;
}

void CSheetGoodEx::CollectStockRows(Rows& out, const RowPredicate& accept) const
{
    for (const auto& row : m_rows)
        if (!accept || accept(*row))
            out.push_back(row);
}

bool CSheetGoodEx::IsUnavailable() const
{
    return IsNotSpecified(*this) || IsDeleted();
}

std::shared_ptr<IOptimizableSize> CSheetGoodEx::FindStockRow(const IOptimizableSize* row) const
{
    for (const auto& own : m_rows)
        if (static_cast<const IOptimizableSize*>(own.get()) == row)
            return own;
    return nullptr;
}

std::shared_ptr<IOptimizableSize> CSheetGoodEx::FindOwnStockRow(const std::shared_ptr<IOptimizableSize>& row) const
{
    const auto sheet = std::dynamic_pointer_cast<ISGSC>(row);
    if (!sheet)
        return nullptr;
    for (const auto& own : m_rows)
        if (own->IsSameRow(*sheet))
            return own;
    return nullptr;
}

std::shared_ptr<IOptimizableSize> CSheetGoodEx::FindStockRowByPinId(const PinId& pinId) const
{
    if (!pinId.IsSet())
        return nullptr;
    for (const auto& own : m_rows)
        if (own->GetPinnableID() == pinId)
            return own;
    return nullptr;
}

bool SheetGoodCuttingDiffers(const CSheetGoodEx& a, const CSheetGoodEx& b)
{
    return SawSetupCuttingDiffers(a.GetSawSetup(), b.GetSawSetup()) || GrainCuttingDiffers(a.GetGrainInfo(), b.GetGrainInfo());
}

uint64_t SheetGoodEditHintFlags(const CSheetGoodEx& before, const CSheetGoodEx& after)
{
    uint64_t flags = before.GetDisplayName() == after.GetDisplayName() ? 0 : 0x402219;
    flags |= SawSetupChangeHint(before.GetSawSetup(), after.GetSawSetup());
    flags |= GrainChangeHint(before.GetGrainInfo(), after.GetGrainInfo());
    return flags;
}

uint64_t SheetGoodEditHintDetail(const CSheetGoodEx& before, const CSheetGoodEx& after)
{
    uint64_t detail = before.GetDisplayName() == after.GetDisplayName() ? 0 : 0x80;
    detail |= static_cast<uint64_t>(CompareSawSetup(before.GetSawSetup(), after.GetSawSetup()));
    detail |= static_cast<uint64_t>(CompareGrain(before.GetGrainInfo(), after.GetGrainInfo()));
    return detail;
}

std::shared_ptr<CommandBase> CSheetGoodEx::CreateGrainEditCommand(const std::shared_ptr<CMaterialEx>& self,
                                                                  const GrainInfo& grain)
{
    auto material = std::dynamic_pointer_cast<CSheetGoodEx>(self);
    return material ? std::make_shared<MaterialDataEdit<CSheetGoodEx, GrainInfo>>(material, grain) : nullptr;
}

std::shared_ptr<CommandBase> CSheetGoodEx::CreateNewCommand(const std::shared_ptr<CMaterialEx>& self)
{
    auto material = std::dynamic_pointer_cast<CSheetGoodEx>(self);
    return material ? std::make_shared<CSheetGoodNew>(material) : nullptr;
}

std::shared_ptr<CommandBase> CSheetGoodEx::CreateSawSetupEditCommand(const CSawSetupEx& sawSetup)
{
    auto target = shared_from_this();
    auto edited = std::shared_ptr<CSheetGoodEx>(static_cast<CSheetGoodEx*>(Clone()));
    edited->SawSetup() = sawSetup;
    return std::make_shared<CSheetGoodEdit>(target, edited, SheetGoodEditHintFlags(*this, *edited),
                                            SheetGoodEditHintDetail(*this, *edited),
                                            GeometryStyleDiffers(GetSawSetup(), sawSetup));
}

void CSheetGoodEx::RemoveSizeCost(const std::shared_ptr<ISGSC>& row)
{
    row->SetDeleted(true);
    m_rows.erase(std::remove(m_rows.begin(), m_rows.end(), row), m_rows.end());
}

void CSheetGoodEx::RestoreSizeCost(const std::shared_ptr<ISGSC>& row)
{
    row->SetDeleted(false);
    m_rows.push_back(row);
}

void CSheetGoodEx::AddStockRow(const std::shared_ptr<IOptimizableSize>& row)
{
    auto own = std::dynamic_pointer_cast<ISGSC>(row);
    if (!own)
        return;
    own->AttachToDatabase();
    auto command = std::make_shared<CMaterialSCNew<CSheetGoodEx, ISGSC>>(shared_from_this(), own);
    command->MarkRecorded();
    GetCmdHistory().Execute(command);
}
