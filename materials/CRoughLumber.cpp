#include "materials/CRoughLumber.h"

#include "foundation/ArchiveVersion.h"
#include "foundation/ArchiveWrapper.h"
#include "foundation/IdentityMapper.h"
#include "foundation/RealArchive.h"
#include "materials/IRLSC.h"
#include "materials/CMaterialSCNew.h"
#include "materials/MaterialDataEdit.h"
#include "materials/MilledKindTraits.h"
#include "materials/MaterialTexts.h"
#include "materials/MaterialsBase.h"
#include "materials/RecordCollections.h"
#include "materials/SizeCostFactories.h"
#include "platform/core/CArchive.h"
#include "platform/core/CException.h"

#include <algorithm>

IMPLEMENT_SERIAL(CRoughLumber, CLumberEx, VERSIONABLE_SCHEMA | 15)

namespace
{
constexpr int kBodyVersion = 3;

std::shared_ptr<IRLSC> RemapRow(const std::shared_ptr<IdentityMapper>& mapper, const std::shared_ptr<IRLSC>& row)
{
    if (!row || row->IsDefaultPrototype())
        return row;
    if (row->IsRemappedOnLockProject())
    {
        auto copy = std::dynamic_pointer_cast<IRLSC>(IdentityMapper::RemapRef(mapper, row));
        return copy ? copy : row;
    }
    row->KeepRef(mapper);
    return row;
}
}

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
    for (const auto& row : m_rows)
        copy->m_rows.push_back(std::shared_ptr<IRLSC>(row->CloneDetached()));
    return copy;
}

std::shared_ptr<CMilledMaterial> CRoughLumber::FindInDatabaseByName() const
{
    MaterialsBase* database = GetMaterialsDatabase();
    if (!database)
        return nullptr;
    for (const auto& material : database->GetRoughLumberList())
        if (material && material->GetDisplayName().CompareNoCase(GetName()) == 0)
            return material;
    return nullptr;
}

CString CRoughLumber::MakeUniqueName(const CString& proposed) const
{
    MaterialsBase* database = GetMaterialsDatabase();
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
    if (row)
        m_rows.push_back(row);
}

std::shared_ptr<IRLSC> CRoughLumber::FindStockRowForThickness(const CDimension& thickness) const
{
    StockRows sorted = m_rows;
    std::sort(sorted.begin(), sorted.end(), CompareRLSCByCost);
    std::stable_sort(sorted.begin(), sorted.end(), CompareRLSCByThickness);
    for (const auto& row : sorted)
        if (!(row->GetThickness() < thickness) || row->GetThickness().IsClose(thickness))
            return row;
    return nullptr;
}

void CRoughLumber::CollectTargetRows(const CDimension& thickness, StockRows& out) const
{
    for (const auto& row : m_rows)
        if (row->IsAvailable() && row->GetThickness().IsClose(thickness))
            out.push_back(row);
}

void CRoughLumber::SerializeBody(ArchiveWrapper& ar, std::shared_ptr<IdentityMapper> mapper)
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
        return;
    }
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
        const auto read = IdentityMapper::SerializeRef(ar, mapper, CreateDefaultRLSC());
        m_rows.push_back(IdentityMapper::CastRef<IRLSC>(ar, read));
    }
}

void CRoughLumber::Serialize(CArchive& ar)
{
    RealArchive wrapper(ar);
    SerializeLegacy(wrapper, true);
}

void CRoughLumber::SerializeLegacy(ArchiveWrapper& ar, bool readVectorForm)
{
    // The older form is only ever read; nothing is written before the refusal.
    if (ar.IsStoring())
        AfxThrowArchiveException(CArchiveException::writeOnly, ar.GetFilePath());
    SerializeLegacyBody(ar);
    SerializeLegacyRows(ar, readVectorForm);
}

void CRoughLumber::SerializeLegacyRows(ArchiveWrapper& ar, bool readVectorForm)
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
        ReadRLSCList(ar.GetArchive(), m_rows);
    }
    else if (flag == 1)
    {
        m_rows.clear();
        ReadRLSCVector(ar, m_rows);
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
            auto row = CreateDefaultRLSC();
            row->SerializeLegacyBody(ar);
            if (!row->IsDeleted())
                m_rows.push_back(row);
        }
    }
}

std::shared_ptr<IManagedIdentity> CRoughLumber::CloneForLock(std::shared_ptr<IdentityMapper> mapper)
{
    auto copy = std::make_shared<CRoughLumber>(*this);
    for (const auto& row : m_rows)
        copy->m_rows.push_back(RemapRow(mapper, row));
    return copy;
}

uint64_t RoughLumberEditHintFlags(const CRoughLumber& before, const CRoughLumber& after)
{
    return before.GetDisplayName() == after.GetDisplayName() ? 0 : 0x2219;
}

std::shared_ptr<CommandBase> CRoughLumber::CreateGrainEditCommand(const std::shared_ptr<CMaterialEx>& self,
                                                                  const GrainInfo& grain)
{
    auto material = std::dynamic_pointer_cast<CRoughLumber>(self);
    return material ? std::make_shared<MaterialDataEdit<CRoughLumber, GrainInfo>>(material, grain) : nullptr;
}

std::shared_ptr<CommandBase> CRoughLumber::CreateNewCommand(const std::shared_ptr<CMaterialEx>& self)
{
    auto material = std::dynamic_pointer_cast<CRoughLumber>(self);
    return material ? std::make_shared<CRoughLumberNew>(material) : nullptr;
}

std::shared_ptr<CommandBase> CRoughLumber::CreateSawSetupEditCommand(const CSawSetupEx&)
{
    return nullptr;
}

void CRoughLumber::RemoveSizeCost(const std::shared_ptr<IRLSC>& row)
{
    row->SetDeleted(true);
    m_rows.erase(std::remove(m_rows.begin(), m_rows.end(), row), m_rows.end());
}

void CRoughLumber::RestoreSizeCost(const std::shared_ptr<IRLSC>& row)
{
    row->SetDeleted(false);
    m_rows.push_back(row);
}
