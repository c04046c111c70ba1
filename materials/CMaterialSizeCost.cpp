/*
 * Holds the values of one stock row, copies them, stores and loads them, and ties the row to the
 * materials database. Assign shares vendor and nominal size with the source, while AssignDeep
 * gives the record its own. Archives take either the inline form, with both objects inside the
 * record, or the mapped form, which refers to them through the mapper. The default constructor and
 * the setters put a fresh object in place of a null one, because storing and resolving dereference
 * both pointers unchecked.
 */
#include "materials/CMaterialSizeCost.h"

#include "foundation/ArchiveVersion.h"
#include "foundation/ArchiveWrapper.h"
#include "foundation/IdentityMapper.h"
#include "materials/CNSCommands.h"
#include "materials/CNominalSize.h"
#include "materials/CVendor.h"
#include "materials/MaterialTexts.h"
#include "materials/MaterialsBase.h"
#include "materials/NominalSizeRef.h"
#include "platform/core/CArchive.h"

#include <algorithm>

IMPLEMENT_SERIAL(CMaterialSizeCost, CObject, VERSIONABLE_SCHEMA | 15)

namespace
{
// Both limits include the top bit that Schema sets. Schemas 4 to 8 have a body without a version
// number; from 9 on the body starts with one.
constexpr unsigned kFirstVersionedSchema = 0x80000009u;
constexpr unsigned kFirstPricedSchema = 0x80000004u;

unsigned Schema(ArchiveWrapper& ar)
{
    // Forcing the top bit makes a schema compare the same whether or not it was reported with the
    // versionable flag.
    return ar.GetObjectSchema() | 0x80000000u;
}

// An inline nominal size without any name carries nothing the user could recognise.
bool HasAnyName(const CNominalSize& size)
{
    return !size.GetPureFractionName().IsEmpty() || !size.GetMixedFractionName().IsEmpty() ||
           !size.GetMetricName().IsEmpty();
}
}

CMaterialSizeCost::CMaterialSizeCost()
    : m_vendor(std::make_shared<CVendor>()), m_nominalSize(NewNominalSize())
{
}

CMaterialSizeCost::CMaterialSizeCost(const CDimension& size, const CMoney& price) : CMaterialSizeCost()
{
    m_size = size;
    m_price = price;
}

CMaterialSizeCost::CMaterialSizeCost(const CMaterialSizeCost& other) : CObject()
{
    // Inside a constructor the virtual call resolves to this class's Assign, so fields of a
    // derived kind are not copied here.
    Assign(other);
}

CMaterialSizeCost::~CMaterialSizeCost() = default;

void CMaterialSizeCost::Serialize(CArchive&) {}

void CMaterialSizeCost::Assign(const CMaterialSizeCost& other)
{
    // Without this return, assigning a row to itself would clear its deleted mark in the last
    // line.
    if (&other == this)
        return;
    m_size = other.m_size;
    m_price = other.m_price;
    m_unlimited = other.m_unlimited;
    // Only the pointer is copied, here and for the vendor, so a change made to either object shows
    // in both records.
    m_nominalSize = other.m_nominalSize;
    m_offcut = other.m_offcut;
    m_canBuyMore = other.m_canBuyMore;
    m_vendor = other.m_vendor;
    m_notes = other.m_notes;
    m_bin = other.m_bin;
    m_taxable1 = other.m_taxable1;
    m_taxable2 = other.m_taxable2;
    m_markup = other.m_markup;
    m_deleted = 0;
}

CMaterialSizeCost* CMaterialSizeCost::CloneDeep() const
{
    // The base Clone returns null, so only a kind that overrides it yields a copy; null is passed
    // on to the caller.
    CMaterialSizeCost* copy = Clone();
    if (copy)
        copy->AssignDeep(*this);
    return copy;
}

void CMaterialSizeCost::AssignDeep(const CMaterialSizeCost& other)
{
    // Assign is virtual and brings a derived kind's fields along; the two pointers it shares are
    // then replaced by copies.
    Assign(other);
    m_vendor = other.m_vendor ? other.m_vendor->CloneShared() : std::make_shared<CVendor>();
    m_nominalSize =
        other.m_nominalSize ? std::make_shared<CNominalSize>(*other.m_nominalSize) : NewNominalSize();
}

bool CMaterialSizeCost::IsSameSize(const CMaterialSizeCost& other) const
{
    // Each side supplies its own key through the virtual GetSizeKey, so a kind can tell rows apart
    // by something other than m_size.
    return GetSizeKey().IsClose(other.GetSizeKey());
}

CString CMaterialSizeCost::GetCommandName() const
{
    return MaterialText(TextId::SizeCostCommand);
}

CString CMaterialSizeCost::GetNominalSizeText() const
{
    return m_nominalSize ? m_nominalSize->GetNameWithActual() : CString();
}

void CMaterialSizeCost::SetUnlimited()
{
    m_unlimited = 1;
    // CanBuyMore tests the off-cut flag first, so an off-cut still answers no after this.
    m_canBuyMore = 1;
}

void CMaterialSizeCost::SetVendor(const std::shared_ptr<CVendor>& vendor)
{
    m_vendor = vendor ? vendor : std::make_shared<CVendor>();
}

void CMaterialSizeCost::SetNominalSize(const std::shared_ptr<CNominalSize>& size)
{
    m_nominalSize = size ? size : NewNominalSize();
}

void CMaterialSizeCost::AdjustInventory(double) {}

// For example, -5 becomes 0 and 1,500,000 becomes 1,000,000.
double CMaterialSizeCost::ClampInventory(double value)
{
    return std::clamp(value, 0.0, MaxInventory);
}

// Keeps the stored number as it is. The getters test for exactly 1, so a stored 2 reads as off,
// yet it is written back as 2.
void CMaterialSizeCost::ReadFlag(ArchiveWrapper& ar, uint32_t& flag)
{
    unsigned value = 0;
    ar.ReadUnsigned(value);
    flag = value;
}

void CMaterialSizeCost::StoreInlineBase(ArchiveWrapper& ar)
{
    // The version LoadInlineBase expects for a body with notes, bin, taxes, markup and vendor. The
    // order of the writes below must match LoadOldFields followed by that block.
    ar.WriteInt(1);
    m_size.Serialize(ar);
    m_nominalSize->Serialize(ar);
    ar.WriteCurrency(m_price);
    ar.WriteUnsigned(m_unlimited);
    ar.WriteUnsigned(m_deleted);
    ar.WriteUnsigned(m_offcut);
    ar.WriteUnsigned(m_canBuyMore);
    ar.WriteString(m_notes);
    ar.WriteString(m_bin);
    ar.WriteUnsigned(m_taxable1);
    ar.WriteUnsigned(m_taxable2);
    m_markup.Serialize(ar);
    m_vendor->Serialize(ar);
}

// Without counts, the off-cut and can-buy flags are not in the archive and keep the values the
// record already has.
void CMaterialSizeCost::LoadOldFields(ArchiveWrapper& ar, bool withCounts)
{
    m_size.Serialize(ar);
    // Read into a new object, since the nominal size held so far may be shared with other records.
    auto size = NewNominalSize();
    size->Serialize(ar);
    m_nominalSize = size;
    ar.ReadCurrency(m_price);
    ReadFlag(ar, m_unlimited);
    ReadFlag(ar, m_deleted);
    if (withCounts)
    {
        ReadFlag(ar, m_offcut);
        ReadFlag(ar, m_canBuyMore);
    }
}

void CMaterialSizeCost::LoadInlineBase(ArchiveWrapper& ar)
{
    const unsigned schema = Schema(ar);
    // Schema 3 is refused, schema 6 goes straight to the old fields, and schema 15 reads a version
    // number first.
    if (schema < kFirstVersionedSchema)
    {
        if (schema < kFirstPricedSchema)
            ThrowBadSchema(ar);
        LoadOldFields(ar, false);
    }
    else
    {
        int version = 0;
        ar.ReadInt(version);
        if (version != 0 && version != 1)
            ThrowBadSchema(ar);
        LoadOldFields(ar, true);
        if (version == 1)
        {
            ar.ReadString(m_notes);
            ar.ReadString(m_bin);
            ReadFlag(ar, m_taxable1);
            ReadFlag(ar, m_taxable2);
            m_markup.Serialize(ar);
            // A vendor of its own: the one held before may be shared with other records.
            auto vendor = std::make_shared<CVendor>();
            vendor->Serialize(ar);
            m_vendor = vendor;
        }
    }
    // Done only after reading, because the stored nominal size has to be consumed to keep the
    // archive in step even when it is then discarded.
    if (!HasAnyName(*m_nominalSize) || IsDeleted())
        m_nominalSize = NewNominalSize();
}

void CMaterialSizeCost::SerializeInline(ArchiveWrapper& ar)
{
    if (ar.IsStoring())
        StoreInlineBase(ar);
    else
        LoadInlineBase(ar);
}

void CMaterialSizeCost::SerializeMapped(ArchiveWrapper& ar, const std::shared_ptr<IdentityMapper>& mapper)
{
    if (ar.IsStoring())
    {
        const bool reduced = mapper && mapper->IsReducedFormat();
        // Version 3 leaves out nominal size, tax flags and markup. Loading goes by this number and
        // does not ask the mapper for the format.
        ar.WriteInt(reduced ? 3 : 2);
        m_size.Serialize(ar);
        if (!reduced)
            SerializeNominalSizeRef(ar, mapper, m_nominalSize);
        ar.WriteCurrency(m_price);
        ar.WriteUnsigned(m_unlimited);
        ar.WriteUnsigned(m_deleted);
        ar.WriteUnsigned(m_offcut);
        ar.WriteUnsigned(m_canBuyMore);
        ar.WriteString(m_notes);
        ar.WriteString(m_bin);
        if (!reduced)
        {
            ar.WriteUnsigned(m_taxable1);
            ar.WriteUnsigned(m_taxable2);
            m_markup.Serialize(ar);
        }
        IdentityMapper::SerializeRef(ar, mapper, m_vendor);
        return;
    }

    int version = 0;
    ar.ReadInt(version);
    if (version < 1 || version > 3)
        ThrowBadSchema(ar);
    // Versions 1 and 2 are read alike. With version 3 the omitted fields keep what the record held
    // before loading.
    const bool reduced = version == 3;
    m_size.Serialize(ar);
    if (!reduced)
        SerializeNominalSizeRef(ar, mapper, m_nominalSize);
    ar.ReadCurrency(m_price);
    ReadFlag(ar, m_unlimited);
    ReadFlag(ar, m_deleted);
    ReadFlag(ar, m_offcut);
    ReadFlag(ar, m_canBuyMore);
    ar.ReadString(m_notes);
    ar.ReadString(m_bin);
    if (!reduced)
    {
        ReadFlag(ar, m_taxable1);
        ReadFlag(ar, m_taxable2);
        m_markup.Serialize(ar);
    }
    // A new vendor is handed in rather than m_vendor, so reading cannot overwrite a vendor shared
    // with other records.
    m_vendor = IdentityMapper::CastRef<CVendor>(
        ar, IdentityMapper::SerializeRef(ar, mapper, std::make_shared<CVendor>()));
}

void CMaterialSizeCost::DetachNominalSize()
{
    auto copy = std::make_shared<CNominalSize>(*m_nominalSize);
    // Only the copy loses the mark; records sharing the former object still see it as it was.
    copy->SetDeleted(false);
    m_nominalSize = copy;
}

void CMaterialSizeCost::ResolveVendor()
{
    // A vendor deleted from the database stays detached rather than come back under its name.
    MaterialsBase* database = GetMaterialsDatabase();
    if (!database || m_vendor->IsDeleted())
        return;
    // Only the name carries over: the database's vendor of that name, or a new one made from it,
    // replaces the row's own object.
    if (auto vendor = database->FindOrCreateVendor(m_vendor->GetName()))
        m_vendor = vendor;
}

void CMaterialSizeCost::ResolveNominalSize(bool direct)
{
    MaterialsBase* database = GetMaterialsDatabase();
    if (!database)
        return;
    // A row entering the database brings its size through a command, so that the database is
    // marked modified and the views hear of it; the database's own re-attachment appends it.
    if (!direct)
    {
        m_nominalSize = AddNominalSizeWithCommand(m_nominalSize);
        return;
    }
    // The thickness alone decides. If a size of that thickness is listed, the row takes it and
    // gives up the names of its own.
    if (auto found = database->FindNominalSize(m_nominalSize->GetActualThickness()))
    {
        m_nominalSize = found;
        return;
    }
    database->GetNominalSizeList().push_back(m_nominalSize);
    // Appending breaks the order by thickness and leaves the choice text stale; this call restores
    // both.
    database->RefreshNominalSizeChoices();
}

void CMaterialSizeCost::ResolveNominalSize()
{
    ResolveNominalSize(true);
}

void CMaterialSizeCost::ResolveReferences()
{
    ResolveVendor();
    ResolveNominalSize(false);
}

// Differs from ResolveReferences only in the nominal size; the vendor takes the same route in
// both.
void CMaterialSizeCost::ResolveReferencesDirect()
{
    ResolveVendor();
    ResolveNominalSize(true);
}

void CMaterialSizeCost::RemapReferences(const std::shared_ptr<IdentityMapper>& mapper)
{
    // If the remapped object is null or not a vendor, the row keeps the one it has.
    if (auto vendor = std::dynamic_pointer_cast<CVendor>(IdentityMapper::RemapRef(mapper, m_vendor)))
        m_vendor = vendor;
    RemapNominalSizeRef(mapper, m_nominalSize);
    m_nominalSize->SetDeleted(false);
}
