/*
 * Other items carry a category, a vendor, costs and stock figures, and are stored either with
 * identity-mapped references or in the legacy body that names the category and embeds the vendor.
 * Both forms begin with SerializeBaseBody, which decides whether the item is written as deleted.
 * Category and vendor pointers are kept non-null by the constructors and setters, and other
 * methods dereference them unchecked. Free functions at the end change the database list and build
 * the commands that edit items.
 */
#include "materials/CNonMilledMaterial.h"

#include "foundation/ArchiveVersion.h"
#include "foundation/ArchiveWrapper.h"
#include "foundation/IdentityMapper.h"
#include "foundation/RealArchive.h"
#include "materials/CVendor.h"
#include "materials/MaterialDataEdit.h"
#include "materials/MaterialHintWords.h"
#include "materials/MaterialTexts.h"
#include "materials/MaterialsBase.h"
#include "materials/NMCategory.h"
#include "materials/OtherItemCommands.h"
#include "platform/core/CArchive.h"

#include <algorithm>
#include <atomic>
#include <optional>

IMPLEMENT_SERIAL(CNonMilledMaterial, CMaterialEx, VERSIONABLE_SCHEMA | 15)

namespace
{
// Holds a bare address and owns nothing, so whoever sets the prototype must keep it alive or reset
// this.
std::atomic<const CNonMilledMaterial*> g_defaultPrototype{nullptr};

// The name older files give the unspecified category, whatever the language they were made in.
constexpr const wchar_t* LegacyUnspecifiedName = L"Not Categorized";
constexpr int TextNotCategorized = 4500;

// An empty name, either fixed English spelling and the text in the current language all count as
// unspecified. The comparison is case-sensitive, so "not categorized" would become a category of
// its own unless the current text is spelled that way.
bool IsLegacyUnspecifiedName(const CString& name)
{
    return name.IsEmpty() || name.Compare(LegacyUnspecifiedName) == 0 ||
           name.Compare(L"[Not Categorized]") == 0 || name.Compare(MaterialText(TextNotCategorized)) == 0;
}

// Sets the deleted mark for the time of one write and puts it back however the write ends.
class StoredDeletedMark
{
public:
    // m_was is read in the initializer list, before the body overwrites the mark it has to
    // remember.
    explicit StoredDeletedMark(CMaterialEx& material) : m_material(material), m_was(material.IsDeleted())
    {
        m_material.SetDeleted(true);
    }
    ~StoredDeletedMark() { m_material.SetDeleted(m_was); }
    // A copy would restore the mark a second time, perhaps after it had changed again.
    StoredDeletedMark(const StoredDeletedMark&) = delete;
    StoredDeletedMark& operator=(const StoredDeletedMark&) = delete;

private:
    CMaterialEx& m_material;
    bool m_was;
};
}

CNonMilledMaterial::CNonMilledMaterial()
    : m_category(NMCategoryUnspecified::GetInstance()), m_vendor(std::make_shared<CVendor>())
{
}

CNonMilledMaterial::CNonMilledMaterial(const CString& name)
    : CMaterialEx(name), m_category(NMCategoryUnspecified::GetInstance()),
      m_vendor(std::make_shared<CVendor>())
{
}

CNonMilledMaterial::CNonMilledMaterial(const CNonMilledMaterial& other)
    : IManagedIdentity(), CMaterialEx(other),
      IBasicStockInfo(other), std::enable_shared_from_this<CNonMilledMaterial>()
{
    // In a constructor this virtual call runs this class's version even when a derived object is
    // being built, so a derived class must copy its own members itself, as CNMBanding does.
    AssignFrom(other);
}

CNonMilledMaterial::~CNonMilledMaterial() = default;

std::shared_ptr<CNonMilledMaterial> CNonMilledMaterial::Clone() const
{
    return std::make_shared<CNonMilledMaterial>(*this);
}

// The copy gets a private vendor and category, so editing either through the copy leaves the
// original's alone. Clone alone shares both.
std::shared_ptr<CNonMilledMaterial> CNonMilledMaterial::CloneDetached() const
{
    auto copy = Clone();
    copy->m_vendor = m_vendor->CloneShared();
    copy->m_category = m_category->Clone();
    return copy;
}

void CNonMilledMaterial::AssignFrom(const CNonMilledMaterial& other)
{
    if (&other == this)
        return;
    CopyFrom(other);
    // Category and vendor are copied as pointers, so both items refer to the same objects
    // afterwards.
    m_category = other.m_category;
    m_unitCost = other.m_unitCost;
    m_units = other.m_units;
    m_inventoryNotTracked = other.m_inventoryNotTracked;
    m_inventoryAmount = other.m_inventoryAmount;
    m_vendor = other.m_vendor;
    m_bin = other.m_bin;
    m_specialNotes = other.m_specialNotes;
    m_taxable1 = other.m_taxable1;
    m_taxable2 = other.m_taxable2;
    m_markup = other.m_markup;
    // The used amount belongs to the item's current use, not to its definition, so a copy or an
    // edited item starts from zero.
    m_used = 0.0;
}

bool CNonMilledMaterial::IsAvailable() const
{
    // Stock must exceed what is used: with 5 in stock, 4 used is still available and 5 used is
    // not. Untracked items are available whatever the amounts.
    return m_inventoryNotTracked == 1 || m_inventoryAmount > m_used;
}

void CNonMilledMaterial::AddToDatabase(const std::shared_ptr<CMaterialEx>& material)
{
    // A material of another kind, or null, is ignored.
    if (auto item = std::dynamic_pointer_cast<CNonMilledMaterial>(material))
        GetNonMilledMaterials().push_back(item);
}

void CNonMilledMaterial::RegisterUnits()
{
    // Without a database the unit text stays as it is.
    if (MaterialsBase* database = GetMaterialsDatabase())
        m_units = database->TranslateUnitName(m_units);
}

void CNonMilledMaterial::AttachCategory()
{
    m_category = NMCategory::AttachToDatabase(m_category);
}

// Ties the item to the current database by swapping its vendor for the one found or created under
// the same name, then attaching the category and translating the unit. If the lookup yields no
// vendor, the item keeps its own.
void CNonMilledMaterial::ClearPinIds()
{
    // A deleted vendor shows "<Deleted>"; looking that up would make a vendor of that name.
    MaterialsBase* database = GetMaterialsDatabase();
    if (database && !m_vendor->IsDeleted())
        if (auto vendor = database->FindOrCreateVendor(m_vendor->GetDisplayName()))
            m_vendor = vendor;
    AttachCategory();
    RegisterUnits();
}

void CNonMilledMaterial::SetVendor(const std::shared_ptr<CVendor>& vendor)
{
    // Null becomes a fresh default vendor, so m_vendor can be used without a check.
    m_vendor = vendor ? vendor : std::make_shared<CVendor>();
}

void CNonMilledMaterial::SetCategory(std::shared_ptr<NMCategory> category)
{
    m_category = category ? std::move(category) : NMCategoryUnspecified::GetInstance();
}

bool CNonMilledMaterial::StoresAsDeleted() const
{
    return IsDeleted() || m_category->IsDeleted();
}

void CNonMilledMaterial::SerializeBaseBody(ArchiveWrapper& ar, const std::shared_ptr<IdentityMapper>& mapper,
                                           bool legacy)
{
    // An item of a deleted category is stored as deleted, but saving leaves the item in memory
    // as it was, so undoing the category's deletion still gives the item back.
    std::optional<StoredDeletedMark> mark;
    // Only storing sets the mark. It lasts until this function returns, which is enough because
    // the base body is written inside it.
    if (ar.IsStoring() && StoresAsDeleted())
        mark.emplace(*this);
    if (legacy)
        CMaterialEx::SerializeLegacyBody(ar);
    else
        CMaterialEx::SerializeBody(ar, mapper);
}

// The order of fields is the format: a change to the writing half needs the same change in the
// reading half, and a new version number if older data is to stay readable. The used amount is not
// stored and restarts at zero.
void CNonMilledMaterial::SerializeBody(ArchiveWrapper& ar, std::shared_ptr<IdentityMapper> mapper)
{
    SerializeBaseBody(ar, mapper, false);
    if (ar.IsStoring())
    {
        ar.WriteInt(1);
        ar.WriteCurrency(m_unitCost).WriteString(m_units).WriteUnsigned(m_inventoryNotTracked);
        ar.WriteDouble(m_inventoryAmount).WriteString(m_bin).WriteString(m_specialNotes);
        ar.WriteUnsigned(m_taxable1).WriteUnsigned(m_taxable2);
        NMCategory::SerializeRef(ar, mapper, m_category);
        m_markup.Serialize(ar);
        IdentityMapper::SerializeRef(ar, mapper, m_vendor);
        return;
    }
    ReadSchemaVersion(ar, 1);
    ar.ReadCurrency(m_unitCost).ReadString(m_units).ReadUnsigned(m_inventoryNotTracked);
    ar.ReadDouble(m_inventoryAmount).ReadString(m_bin).ReadString(m_specialNotes);
    ar.ReadUnsigned(m_taxable1).ReadUnsigned(m_taxable2);
    NMCategory::SerializeRef(ar, mapper, m_category);
    m_markup.Serialize(ar);
    // Reading passes a new vendor as the target and takes whatever object the mapper returns,
    // which may be one already loaded; CastRef then turns it into a CVendor.
    const auto vendor = IdentityMapper::SerializeRef(ar, mapper, std::make_shared<CVendor>());
    m_vendor = IdentityMapper::CastRef<CVendor>(ar, vendor);
    m_used = 0.0;
    // Has to follow the reading of m_units, whose stored text it translates.
    RegisterUnits();
}

void CNonMilledMaterial::Serialize(CArchive& ar)
{
    RealArchive wrapper(ar);
    SerializeLegacyBody(wrapper);
}

void CNonMilledMaterial::SerializeLegacyBody(ArchiveWrapper& ar)
{
    SerializeBaseBody(ar, nullptr, true);
    if (ar.IsStoring())
    {
        // This form has no references: the category goes out as its name and the vendor, further
        // down, as its whole body.
        ar.WriteInt(0).WriteString(m_category->GetName());
        ar.WriteCurrency(m_unitCost).WriteString(m_units).WriteUnsigned(m_inventoryNotTracked);
        ar.WriteDouble(m_inventoryAmount).WriteString(m_bin).WriteString(m_specialNotes);
        ar.WriteUnsigned(m_taxable1).WriteUnsigned(m_taxable2);
        m_markup.Serialize(ar);
        m_vendor->Serialize(ar);
        return;
    }
    ReadLegacyFields(ar);
}

void CNonMilledMaterial::ReadLegacyFields(ArchiveWrapper& ar)
{
    // The versionable bit is masked off so that the plain number can be compared. Schemas below 4
    // are refused.
    const UINT schema = ar.GetObjectSchema() & ~VERSIONABLE_SCHEMA;
    if (schema < 4)
        ThrowBadSchema(ar);
    CString categoryName;
    // From schema 11 on a zero stands before the category name, matching the one
    // SerializeLegacyBody writes.
    if (schema >= 11)
    {
        int flag = 0;
        ar.ReadInt(flag);
        if (flag != 0)
            ThrowBadSchema(ar);
    }
    ar.ReadString(categoryName).ReadCurrency(m_unitCost).ReadString(m_units);
    // Schema 4 has no stock fields. Marking the item untracked keeps IsAvailable true, where a
    // tracked amount of 0 would make it unavailable.
    if (schema == 4)
    {
        m_inventoryNotTracked = 1;
        m_inventoryAmount = 0.0;
    }
    else
    {
        ar.ReadUnsigned(m_inventoryNotTracked).ReadDouble(m_inventoryAmount);
    }
    // For schemas 4 to 10 the bin, notes, tax marks, markup and vendor are absent and keep the
    // values the object already had.
    if (schema >= 11)
    {
        ar.ReadString(m_bin).ReadString(m_specialNotes).ReadUnsigned(m_taxable1).ReadUnsigned(m_taxable2);
        m_markup.Serialize(ar);
        auto vendor = std::make_shared<CVendor>();
        vendor->Serialize(ar);
        // Assigned only once the vendor has been read whole, so a failed read leaves the earlier
        // one in place.
        m_vendor = vendor;
    }
    m_used = 0.0;
    // Depends on the deleted mark and the name, which the base body has already loaded.
    TakeLegacyCategory(categoryName);
}

void CNonMilledMaterial::TakeLegacyCategory(const CString& name)
{
    // The database merges the categories of older files by name afterwards.
    if (IsDeleted() || GetName().IsEmpty() || IsLegacyUnspecifiedName(name))
        m_category = NMCategoryUnspecified::GetInstance();
    else
        m_category = std::make_shared<NMCategory>(name);
}

bool CNonMilledMaterial::IsDefaultPrototype() const
{
    // Compares addresses, so a clone of the prototype is not itself the prototype.
    return g_defaultPrototype.load() == this;
}

void CNonMilledMaterial::SetDefaultPrototype(const CNonMilledMaterial* prototype)
{
    g_defaultPrototype.store(prototype);
}

// The clone first shares the original's category and vendor; each is then replaced by its mapped
// counterpart. Where the mapper gives no object of the right type, or there is no mapper, the
// shared one stays.
std::shared_ptr<IManagedIdentity> CNonMilledMaterial::CloneForLock(std::shared_ptr<IdentityMapper> mapper)
{
    auto copy = Clone();
    if (mapper)
    {
        if (auto category =
                std::dynamic_pointer_cast<NMCategory>(IdentityMapper::RemapRef(mapper, m_category)))
            copy->m_category = category;
        if (auto vendor = std::dynamic_pointer_cast<CVendor>(IdentityMapper::RemapRef(mapper, m_vendor)))
            copy->m_vendor = vendor;
    }
    return copy;
}

// Ignores case and returns the first match, which can be this very item if it is in the list.
std::shared_ptr<CNonMilledMaterial> CNonMilledMaterial::FindInDatabase() const
{
    for (const auto& item : GetNonMilledMaterials())
        if (item && item->GetDisplayName().CompareNoCase(GetName()) == 0)
            return item;
    return nullptr;
}

std::vector<std::shared_ptr<CNonMilledMaterial>>& GetNonMilledMaterials()
{
    if (MaterialsBase* database = GetMaterialsDatabase())
        return database->GetNonMilledList();
    static std::vector<std::shared_ptr<CNonMilledMaterial>> none;
    none.clear();
    return none;
}

// Builds the hint word by joining the flags of each field that differs; 0 means none of the
// compared fields changed. Stock amounts and special notes are not compared, so a change in them
// alone gives 0.
uint64_t CompareNonMilledMaterials(const CNonMilledMaterial& before, const CNonMilledMaterial& after)
{
    uint64_t word = 0;
    if (before.GetDisplayName().Compare(after.GetDisplayName()) != 0)
        word |= MaterialHints::RawMaterialCosts | HintFlags::OtherItems;
    // Categories are compared by pointer, so two objects of the same name count as a change.
    // Vendors below are compared by display name, so swapping one for another of the same name
    // does not.
    if (before.GetCategory() != after.GetCategory())
        word |= HintFlags::MaterialNames | HintFlags::BillOfMaterials | HintFlags::OtherItems;
    if (before.GetUnits().Compare(after.GetUnits()) != 0)
        word |= HintFlags::RawMaterials | HintFlags::BillOfMaterials | HintFlags::OtherItems;
    if (before.GetVendor()->GetDisplayName().Compare(after.GetVendor()->GetDisplayName()) != 0)
        word |= HintFlags::RawMaterials;
    if (before.UnitCostDiffers(after))
        word |= MaterialHints::RawMaterialCosts;
    if (before.GetBin().Compare(after.GetBin()) != 0)
        word |= HintFlags::RawMaterials | HintFlags::OtherItems;
    if (before.IsTaxable1() != after.IsTaxable1() || before.IsTaxable2() != after.IsTaxable2())
        word |= MaterialHints::RawMaterialPrices;
    if (before.GetMarkup() != after.GetMarkup())
        word |= MaterialHints::RawMaterialPrices;
    return word;
}

std::shared_ptr<CommandBase> CNonMilledMaterial::CreateNewCommand(const std::shared_ptr<CMaterialEx>& self)
{
    // A null result tells the caller that self is not an other item.
    auto item = std::dynamic_pointer_cast<CNonMilledMaterial>(self);
    if (!item)
        return nullptr;
    return std::make_shared<CNonMilledMaterialNew>(item);
}

// Pass a pointer held outside the list: std::remove moves elements while comparing against this
// reference, so a reference to a list entry could change midway. The caller's pointer also keeps
// the item alive for a later restore.
void RemoveNonMilledMaterial(const std::shared_ptr<CNonMilledMaterial>& item)
{
    item->SetDeleted(true);
    auto& list = GetNonMilledMaterials();
    list.erase(std::remove(list.begin(), list.end(), item), list.end());
}

// The item returns at the end of the list, so its old position is lost.
void RestoreNonMilledMaterial(const std::shared_ptr<CNonMilledMaterial>& item)
{
    item->SetDeleted(false);
    GetNonMilledMaterials().push_back(item);
}

std::shared_ptr<CNonMilledMaterialEdit>
CreateNonMilledNotesEditCmd(const std::shared_ptr<CNonMilledMaterial>& item, const CString& notes)
{
    // The notes go into a clone, so the item itself stays unchanged until the command runs.
    auto edited = item->Clone();
    edited->SetSpecialNotes(notes);
    return std::make_shared<CNonMilledMaterialEdit>(item, edited, CNonMilledMaterial::NewHintFlags, 0, false);
}

std::shared_ptr<CNonMilledMaterialEdit>
CreateNonMilledMaterialEditCmd(const std::shared_ptr<CNonMilledMaterial>& item,
                               const std::shared_ptr<CNonMilledMaterial>& edited)
{
    // The comparison must happen now, while item still holds its old values; once the edit is
    // applied the two would no longer differ.
    return std::make_shared<CNonMilledMaterialEdit>(item, edited, CompareNonMilledMaterials(*item, *edited),
                                                    0, false);
}

std::shared_ptr<CNonMilledMaterialDelete>
CreateNonMilledMaterialDeleteCmd(const std::shared_ptr<CNonMilledMaterial>& item)
{
    return std::make_shared<CNonMilledMaterialDelete>(item);
}

std::shared_ptr<CommandBase>
CNonMilledMaterial::CreateGrainEditCommand(const std::shared_ptr<CMaterialEx>& self, const GrainInfo& grain)
{
    auto item = std::dynamic_pointer_cast<CNonMilledMaterial>(self);
    if (!item)
        return nullptr;
    // The command receives the grain alone, so the item's other values need no edited clone here.
    return std::make_shared<MaterialDataEdit<CNonMilledMaterial, GrainInfo>>(item, grain);
}
