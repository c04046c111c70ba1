/*
 * Stores, copies and resolves the categories of other items. A reference in a file goes through
 * the identity mapper, which gets new objects from the type-code factory, and AttachToDatabase
 * then exchanges a category for the one in the database's list. The unspecified category is one
 * shared instance that stands in wherever a category is missing, nameless or deleted.
 */
#include "materials/NMCategory.h"

#include "foundation/ArchiveVersion.h"
#include "foundation/ArchiveWrapper.h"
#include "materials/MaterialTexts.h"
#include "materials/MaterialsBase.h"

namespace
{
constexpr int TextNotCategorized = 4500;
}

void NMCategory::SerializeBody(ArchiveWrapper& ar, std::shared_ptr<IdentityMapper>)
{
    Serialize(ar);
}

void NMCategory::Serialize(ArchiveWrapper& ar)
{
    if (ar.IsStoring())
        ar.WriteInt(1);
    else
        ReadSchemaVersion(ar, 1);
    m_info.Serialize(ar);
}

std::shared_ptr<IManagedIdentity> NMCategory::CloneForLock(std::shared_ptr<IdentityMapper>)
{
    return Clone();
}

std::shared_ptr<NMCategory> NMCategory::Clone() const
{
    // Copies the stored name, not the shown one, which is empty while deleted; a deleted category
    // thus keeps its name in the copy.
    auto copy = std::make_shared<NMCategory>(m_info.GetName());
    copy->SetSoftDeleted(m_info.IsDeleted());
    return copy;
}

bool NMCategory::LessByName(const std::shared_ptr<NMCategory>& a, const std::shared_ptr<NMCategory>& b)
{
    return a->GetName().CompareNoCase(b->GetName()) < 0;
}

std::shared_ptr<NMCategory> NMCategory::CreateByTypeCode(unsigned typeCode)
{
    if (typeCode == CategoryTypeCode)
        return std::make_shared<NMCategory>();
    return NMCategoryUnspecified::GetInstance();
}

IdentityMapper::Object NMCategory::CreateStoredByTypeCode(unsigned typeCode)
{
    if (typeCode != CategoryTypeCode && typeCode != UnspecifiedTypeCode)
        return nullptr;
    return CreateByTypeCode(typeCode);
}

void NMCategory::SerializeRef(ArchiveWrapper& ar, const std::shared_ptr<IdentityMapper>& mapper,
                              std::shared_ptr<NMCategory>& category)
{
    if (ar.IsStoring())
    {
        // An empty reference is written as the unspecified category, so it comes back as that
        // instance and not as null.
        IdentityMapper::SerializeNewRef(ar, mapper, &NMCategory::CreateStoredByTypeCode,
                                        category ? category : NMCategoryUnspecified::GetInstance());
        return;
    }
    const auto object =
        IdentityMapper::SerializeNewRef(ar, mapper, &NMCategory::CreateStoredByTypeCode, nullptr);
    category = IdentityMapper::CastRef<NMCategory>(ar, object);
}

std::shared_ptr<NMCategory> NMCategory::AttachToDatabase(const std::shared_ptr<NMCategory>& category)
{
    if (!category || category->IsDefaultPrototype())
        return NMCategoryUnspecified::GetInstance();
    // The shown name is empty for a deleted category, which sends it to the unspecified one below.
    const CString name = category->GetName();
    CString trimmed = name;
    // Trimming serves only this blank test. A name such as " Oak " is looked up and added with its
    // spaces.
    if (trimmed.Trim().IsEmpty())
        return NMCategoryUnspecified::GetInstance();
    MaterialsBase* database = GetMaterialsDatabase();
    if (!database)
        return category;
    if (auto found = database->FindCategory(name))
        return found;
    auto added = std::make_shared<NMCategory>(name);
    database->GetCategoryList().push_back(added);
    return added;
}

std::shared_ptr<NMCategory> NMCategoryUnspecified::GetInstance()
{
    // Built on first use and kept for the whole run, so callers may compare by pointer.
    static const std::shared_ptr<NMCategory> instance = std::make_shared<NMCategoryUnspecified>(Token{});
    return instance;
}

std::shared_ptr<IManagedIdentity> NMCategoryUnspecified::CloneForLock(std::shared_ptr<IdentityMapper>)
{
    return GetInstance();
}

CString NMCategoryUnspecified::GetName() const
{
    return MaterialText(TextNotCategorized);
}

void NMCategoryUnspecified::Serialize(ArchiveWrapper& ar)
{
    if (ar.IsStoring())
    {
        ar.WriteInt(1);
        SoftDeleteInfo().Serialize(ar);
        return;
    }
    ReadSchemaVersion(ar, 1);
    // The stored fields must still be read, or the archive would stand at the wrong place for
    // whatever follows.
    SoftDeleteInfo stored;
    stored.Serialize(ar);
}
