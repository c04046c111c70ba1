/*
 * Loads the pick-list nodes, one per material or category. Each derived load reads the base
 * amounts first and then its own fields, in stored order. The three milled kinds share one
 * template, which reads the items and then the material and hands that material to the items;
 * other items and labor read their own forms. The stored schema decides whether a version is
 * present, and the version decides how the items are read.
 */
#include "legacy/CPLAggregate.h"

#include "foundation/RealArchive.h"
#include "legacy/CLayoutPLI.h"
#include "legacy/CNonMilledPLI.h"
#include "legacy/CRoughLumberPLI.h"
#include "legacy/LayoutReadContext.h"
#include "legacy/LegacyArchive.h"
#include "legacy/PickListItemLists.h"
#include "materials/CDimLumber.h"
#include "materials/CLaborMaterial.h"
#include "materials/CRoughLumber.h"
#include "materials/CSheetGoodEx.h"
#include "platform/core/CArchive.h"
#include "platform/core/CException.h"

namespace legacy
{
IMPLEMENT_SERIAL(CPLAggregate, CObject, VERSIONABLE_SCHEMA | 15)
IMPLEMENT_SERIAL(CDimLumberAggregate, CPLAggregate, VERSIONABLE_SCHEMA | 15)
IMPLEMENT_SERIAL(CSGAggregate, CPLAggregate, VERSIONABLE_SCHEMA | 15)
IMPLEMENT_SERIAL(CRoughLumberAggregate, CPLAggregate, VERSIONABLE_SCHEMA | 15)
IMPLEMENT_SERIAL(CNMAggregate, CPLAggregate, VERSIONABLE_SCHEMA | 15)
IMPLEMENT_SERIAL(CLaborAggregate, CPLAggregate, VERSIONABLE_SCHEMA | 15)

namespace
{
// From this schema the base stores a version and two amounts.
constexpr UINT TwoAmountsSchema = 11;
// From these schemas the milled and the other-items aggregates store their own version.
constexpr UINT MilledVersionSchema = 14;
constexpr UINT OtherItemsVersionSchema = 13;
constexpr int ObjectListVersion = 1;
constexpr int CountedVersion = 2;

void ReadCurrency(CArchive& ar, COleCurrency& value)
{
    RealArchive wrapper(ar);
    wrapper.ReadCurrency(value);
}

int ReadVersion(CArchive& ar, UINT fromSchema)
{
    // Nothing is read for an older schema. For a milled node, schema 13 gives 0 and leaves the
    // archive where it was, while schema 14 reads a number that must be 1 or 2. A result of 0
    // therefore always means the form without a version.
    if (StoredSchema(ar) < fromSchema)
        return 0;
    int version = 0;
    ar >> version;
    if (version != ObjectListVersion && version != CountedVersion)
        ThrowBadSchema(ar);
    return version;
}

template <class Item>
void ReadItems(CArchive& ar, int version, std::vector<std::shared_ptr<Item>>& items)
{
    // Versions 0 and 1 share the list form; only version 2 uses the vector form.
    if (version == CountedVersion)
        SerializePLIVector(ar, items);
    else
        ReadPLIList(ar, items);
}

void CheckLoading(CArchive& ar)
{
    if (ar.IsStoring())
        AfxThrowArchiveException(CArchiveException::writeOnly);
}
} // namespace

CPLAggregate::CPLAggregate() = default;
CPLAggregate::~CPLAggregate() = default;

void CPLAggregate::Serialize(CArchive& ar)
{
    CheckLoading(ar);
    if (StoredSchema(ar) < TwoAmountsSchema)
    {
        ReadCurrency(ar, m_money1);
        // The older form has one amount, which stands for both, so either accessor gives a value.
        m_money2 = m_money1;
        return;
    }
    ReadZeroVersion(ar);
    ReadCurrency(ar, m_money1);
    ReadCurrency(ar, m_money2);
}

// The name is stored in every version, but only version 0 needs it to make the material. Later
// versions store the material's own body behind it, so the name is then read just to get past it.
template <class Material, class Item>
void CMilledAggregate<Material, Item>::LoadMilled(CArchive& ar, bool handOverWithoutDocument)
{
    CPLAggregate::Serialize(ar);
    const int version = ReadVersion(ar, MilledVersionSchema);
    ReadItems(ar, version, m_items);
    CString name;
    ar >> name;
    if (version == 0)
        m_material = std::make_shared<Material>(name);
    else
    {
        m_material = std::make_shared<Material>();
        m_material->Serialize(ar);
    }
    // This check comes after the last read, so the archive position is the same whether the items
    // are kept or dropped. The amounts and the material stay in both cases.
    if (!handOverWithoutDocument && !LayoutReadContext::Current())
    {
        m_items.clear();
        return;
    }
    // The items share this one material object with the node, so a change to it shows in all of
    // them.
    for (const auto& item : m_items)
        item->SetMaterial(m_material);
}

CDimLumberAggregate::CDimLumberAggregate() = default;
CDimLumberAggregate::~CDimLumberAggregate() = default;

void CDimLumberAggregate::Serialize(CArchive& ar)
{
    CheckLoading(ar);
    LoadMilled(ar, false);
}

CSGAggregate::CSGAggregate() = default;
CSGAggregate::~CSGAggregate() = default;

void CSGAggregate::Serialize(CArchive& ar)
{
    CheckLoading(ar);
    LoadMilled(ar, false);
}

CRoughLumberAggregate::CRoughLumberAggregate() = default;
CRoughLumberAggregate::~CRoughLumberAggregate() = default;

void CRoughLumberAggregate::Serialize(CArchive& ar)
{
    CheckLoading(ar);
    // Rough lumber keeps its items and gives them the material even without a read context, unlike
    // the other two milled kinds.
    LoadMilled(ar, true);
}

CNMAggregate::CNMAggregate() = default;
CNMAggregate::~CNMAggregate() = default;

void CNMAggregate::Serialize(CArchive& ar)
{
    CheckLoading(ar);
    CPLAggregate::Serialize(ar);
    const int version = ReadVersion(ar, OtherItemsVersionSchema);
    ReadItems(ar, version, m_items);
    ar >> m_name;
    // Later versions end with two flags that are not used but must be read past.
    if (version != 0)
    {
        bool ignored = false;
        ar >> ignored >> ignored;
    }
}

CLaborAggregate::CLaborAggregate() = default;
CLaborAggregate::~CLaborAggregate() = default;

void CLaborAggregate::Serialize(CArchive& ar)
{
    CheckLoading(ar);
    CPLAggregate::Serialize(ar);
    ReadZeroVersion(ar);
    ar >> m_hours;
    m_material = std::make_shared<CLaborMaterial>();
    m_material->Serialize(ar);
}

// LoadMilled is defined in this source file and not in the header, so the template is instantiated
// here for each milled kind.
template class CMilledAggregate<CDimLumber, CDimLumberPLI>;
template class CMilledAggregate<CSheetGoodEx, CSGPLI>;
template class CMilledAggregate<CRoughLumber, CRoughLumberPLI>;
}
