/*
 * Stores, copies and compares labor materials, keeps the database's labor list and builds the
 * commands that change it. The current and the older body format differ in their version marker
 * and share SerializeFields for the rest. An edit command pairs the live material with a changed
 * copy, and its hint words come from comparing the two. The list functions go through
 * GetLaborMaterials, which gives an empty scratch list while no database is installed.
 */
#include "materials/CLaborMaterial.h"

#include "foundation/ArchiveVersion.h"
#include "foundation/ArchiveWrapper.h"
#include "foundation/RealArchive.h"
#include "materials/LaborCommands.h"
#include "materials/MaterialHintWords.h"
#include "materials/MaterialsBase.h"
#include "platform/core/CArchive.h"

#include <algorithm>
#include <atomic>

IMPLEMENT_SERIAL(CLaborMaterial, CMaterialEx, VERSIONABLE_SCHEMA | 15)

namespace
{
// Does not own the material; the address is only compared, never followed. Being atomic, it can be
// set and tested from different threads.
std::atomic<const CLaborMaterial*> g_defaultPrototype{nullptr};

// The field order is part of both body formats, so changing it here changes both. Tax flags travel
// as unsigned numbers and are kept as read; the getters count only the value 1 as taxable.
void SerializeFields(ArchiveWrapper& ar, CMoney& unitCost, int32_t& taxable1, int32_t& taxable2,
                     CString& notes, CMarkup& markup)
{
    if (ar.IsStoring())
    {
        ar.WriteCurrency(unitCost)
            .WriteUnsigned(static_cast<unsigned>(taxable1))
            .WriteUnsigned(static_cast<unsigned>(taxable2))
            .WriteString(notes);
    }
    else
    {
        unsigned first = 0;
        unsigned second = 0;
        ar.ReadCurrency(unitCost).ReadUnsigned(first).ReadUnsigned(second).ReadString(notes);
        taxable1 = static_cast<int32_t>(first);
        taxable2 = static_cast<int32_t>(second);
    }
    markup.Serialize(ar);
}
}

// IManagedIdentity is a virtual base, which the most derived class has to initialise itself. The
// enable_shared_from_this part starts fresh, so the copy does not share ownership with its source.
CLaborMaterial::CLaborMaterial(const CLaborMaterial& other)
    : IManagedIdentity(), CMaterialEx(other),
      IBasicStockInfo(other), std::enable_shared_from_this<CLaborMaterial>(), m_unitCost(other.m_unitCost),
      m_taxable1(other.m_taxable1), m_taxable2(other.m_taxable2), m_specialNotes(other.m_specialNotes),
      m_markup(other.m_markup)
{
}

void CLaborMaterial::Serialize(CArchive& ar)
{
    RealArchive wrapper(ar);
    SerializeLegacyBody(wrapper);
}

void CLaborMaterial::SerializeLegacyBody(ArchiveWrapper& ar)
{
    // The base fields come first in the stream, then the marker, then the labor fields; reading
    // has to follow the same order.
    CMaterialEx::SerializeLegacyBody(ar);
    if (ar.IsStoring())
    {
        ar.WriteInt(0);
    }
    else
    {
        int flag = 0;
        ar.ReadInt(flag);
        // The older format has 0 here; another value means a layout this code cannot read.
        if (flag != 0)
            ThrowBadSchema(ar);
    }
    SerializeFields(ar, m_unitCost, m_taxable1, m_taxable2, m_specialNotes, m_markup);
}

void CLaborMaterial::SerializeBody(ArchiveWrapper& ar, std::shared_ptr<IdentityMapper> mapper)
{
    // The base writes its own version number and fields, so the version 1 below covers the labor
    // fields alone.
    CMaterialEx::SerializeBody(ar, mapper);
    if (ar.IsStoring())
        ar.WriteInt(1);
    else
        ReadSchemaVersion(ar, 1);
    SerializeFields(ar, m_unitCost, m_taxable1, m_taxable2, m_specialNotes, m_markup);
}

void CLaborMaterial::AssignFrom(const CLaborMaterial& other)
{
    if (&other == this)
        return;
    // Copies the name and deleted mark and leaves this object's identity as it is, unlike the copy
    // constructor, which passes the source to the identity base.
    CopyFrom(other);
    m_unitCost = other.m_unitCost;
    m_taxable1 = other.m_taxable1;
    m_taxable2 = other.m_taxable2;
    m_specialNotes = other.m_specialNotes;
    m_markup = other.m_markup;
}

std::unique_ptr<CLaborMaterial> CLaborMaterial::Clone() const
{
    return std::make_unique<CLaborMaterial>(*this);
}

void CLaborMaterial::AppendToDatabase(const std::shared_ptr<CMaterialEx>& self)
{
    // An object of another kind, or null, fails the cast and leaves the list unchanged.
    if (auto labor = std::dynamic_pointer_cast<CLaborMaterial>(self))
        GetLaborMaterials().push_back(labor);
}

const CString& CLaborMaterial::GetBin() const
{
    // Static, because the caller receives a reference that must outlive the call.
    static const CString none;
    return none;
}

bool CLaborMaterial::IsDefaultPrototype() const
{
    return g_defaultPrototype.load() == this;
}

void CLaborMaterial::SetDefaultPrototype(const CLaborMaterial* prototype)
{
    g_defaultPrototype.store(prototype);
}

std::shared_ptr<IManagedIdentity> CLaborMaterial::CloneForLock(std::shared_ptr<IdentityMapper>)
{
    // The mapper is not used: a labor material refers to no vendor or other shared object that
    // would need mapping.
    return std::make_shared<CLaborMaterial>(*this);
}

std::shared_ptr<CLaborMaterial> CLaborMaterial::FindInDatabase() const
{
    // A deleted entry shows an empty display name, so it can match only an empty name.
    for (const auto& labor : GetLaborMaterials())
        if (labor && labor->GetDisplayName().CompareNoCase(GetName()) == 0)
            return labor;
    return nullptr;
}

std::shared_ptr<CLaborMaterial> CreateLaborMaterial()
{
    return std::make_shared<CLaborMaterial>();
}

std::vector<std::shared_ptr<CLaborMaterial>>& GetLaborMaterials()
{
    if (MaterialsBase* database = GetMaterialsDatabase())
        return database->GetLaborList();
    static std::vector<std::shared_ptr<CLaborMaterial>> none;
    // Cleared at each call, so that entries appended while no database was installed do not turn
    // up later.
    none.clear();
    return none;
}

void AddLaborMaterial(const std::shared_ptr<CLaborMaterial>& material)
{
    material->SetDeleted(false);
    GetLaborMaterials().push_back(material);
}

void RemoveLaborMaterial(const std::shared_ptr<CLaborMaterial>& material)
{
    material->SetDeleted(true);
    auto& list = GetLaborMaterials();
    // Entries are compared by pointer, so a different material with the same name stays in the
    // list.
    list.erase(std::remove(list.begin(), list.end(), material), list.end());
}

bool LaborStockInfoDiffers(const CLaborMaterial& a, const CLaborMaterial& b)
{
    // Notes and unit cost are left out; the cost has its own test below.
    return a.GetMarkup() != b.GetMarkup() || a.IsTaxable1() != b.IsTaxable1() ||
           a.IsTaxable2() != b.IsTaxable2();
}

bool LaborUnitCostDiffers(const CLaborMaterial& a, const CLaborMaterial& b)
{
    return a.GetUnitCost() != b.GetUnitCost();
}

uint64_t GetLaborEditHintBits(const CLaborMaterial& before, const CLaborMaterial& after)
{
    uint64_t bits = 0;
    // This comparison respects case, unlike FindInDatabase, so changing "setup" to "Setup" counts
    // as a rename. The later tests add to these bits: a rename with a new markup yields costs,
    // names, labor and prices.
    if (before.GetDisplayName().Compare(after.GetDisplayName()) != 0)
        bits = MaterialHints::RawMaterialCosts | HintFlags::MaterialNames | HintFlags::Labor;
    if (LaborUnitCostDiffers(before, after))
        bits |= MaterialHints::RawMaterialCosts;
    if (LaborStockInfoDiffers(before, after))
        bits |= MaterialHints::RawMaterialPrices;
    return bits;
}

std::shared_ptr<CommandBase> CLaborMaterial::CreateNewCommand(const std::shared_ptr<CMaterialEx>& self)
{
    auto labor = std::dynamic_pointer_cast<CLaborMaterial>(self);
    // A null or foreign material gives no command.
    if (!labor)
        return nullptr;
    return std::make_shared<CLaborMaterialNew>(labor);
}

std::shared_ptr<CLaborMaterialEdit> CreateLaborNotesEditCmd(const std::shared_ptr<CLaborMaterial>& labor,
                                                            const CString& notes)
{
    // The notes change on a copy, so the live material stays as it was when the command is
    // created. The hint is given directly because GetLaborEditHintBits ignores notes and would
    // return 0.
    std::shared_ptr<CLaborMaterial> edited = labor->Clone();
    edited->SetSpecialNotes(notes);
    return std::make_shared<CLaborMaterialEdit>(labor, edited, HintFlags::RawMaterials, 0, false);
}

std::shared_ptr<CLaborMaterialEdit> CreateLaborEditCmd(const std::shared_ptr<CLaborMaterial>& labor,
                                                       const std::shared_ptr<CLaborMaterial>& edited)
{
    // The hint words are computed now, from both materials as they stand; neither pointer may be
    // null.
    return std::make_shared<CLaborMaterialEdit>(labor, edited, GetLaborEditHintBits(*labor, *edited),
                                                GetLaborRowHintBits(), false);
}

std::shared_ptr<CLaborMaterialDelete> CreateLaborDeleteCmd(const std::shared_ptr<CLaborMaterial>& labor)
{
    return std::make_shared<CLaborMaterialDelete>(labor);
}
