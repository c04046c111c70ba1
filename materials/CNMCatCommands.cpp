/*
 * Undoable commands add, rename and delete other-item categories in the materials database. Each
 * command first calls its base step (DoExecute, DoUndo or DoRedo) and then changes the list or the
 * category object. Commands share ownership of the category, so one taken out of the list stays
 * alive and the same object can come back.
 */
#include "materials/CNMCatCommands.h"

#include "commands/CmdHistory.h"
#include "commands/ManualUpdateInfo.h"
#include "commands/NullUpdateInfo.h"
#include "materials/MaterialTexts.h"
#include "materials/MaterialsBase.h"
#include "materials/NMCategory.h"

#include <algorithm>

namespace
{
constexpr int TextDeleteCategory = 4107;
constexpr int TextEditCategory = 4113;
constexpr int TextNewCategory = 4123;
constexpr int TextNew = 4546;

uint32_t Low(uint64_t word)
{
    return static_cast<uint32_t>(word);
}

std::vector<std::shared_ptr<NMCategory>>* CategoryList()
{
    MaterialsBase* database = GetMaterialsDatabase();
    return database ? &database->GetCategoryList() : nullptr;
}

void Append(const std::shared_ptr<NMCategory>& category)
{
    if (auto* list = CategoryList())
        list->push_back(category);
}

// With no database there is no list to erase from, but the deleted mark is still set, so items
// pointing at the category see it as deleted.
void Remove(const std::shared_ptr<NMCategory>& category)
{
    if (auto* list = CategoryList())
        RemoveCategory(category, *list);
    else
        category->SetSoftDeleted(true);
}

// The category comes back at the end of the list, not at its former place.
void Restore(const std::shared_ptr<NMCategory>& category)
{
    category->SetSoftDeleted(false);
    Append(category);
}

// Only the name and mark are copied into the existing object, so pointers held by items stay
// valid.
void CopyNameAndMark(NMCategory& target, const NMCategory& source)
{
    target.SetSoftDeleted(source.IsDeleted());
    target.SetName(source.GetStoredName());
}

std::shared_ptr<DomainUpdateInfo> RebuildOtherItemsBill()
{
    auto info = std::make_shared<ManualUpdateInfo>();
    info->SetRebuildsNonMilledBOM(true);
    return info;
}
}

void RemoveCategory(const std::shared_ptr<NMCategory>& category,
                    std::vector<std::shared_ptr<NMCategory>>& list)
{
    category->SetSoftDeleted(true);
    list.erase(std::remove(list.begin(), list.end(), category), list.end());
}

CNMCatNew::CNMCatNew(std::shared_ptr<NMCategory> category)
    : MaterialCmd(Low(HintFlags), 0, 0, 0, std::make_shared<NullUpdateInfo>()),
      m_category(std::move(category))
{
}

CString CNMCatNew::GetDescription() const
{
    return MaterialText(TextNewCategory);
}

void CNMCatNew::Do()
{
    DoExecute();
    Append(m_category);
}

void CNMCatNew::Undo()
{
    DoUndo();
    Remove(m_category);
}

// Undo left the deleted mark set, so Redo must clear it as well as append; Do only appends.
void CNMCatNew::Redo()
{
    DoRedo();
    Restore(m_category);
}

// The snapshot is cloned from m_category because the parameter has already been moved from; this
// relies on m_category being declared first. m_edited is the caller's object, not a copy, so
// changing it later would change what Redo applies.
CNMCatEdit::CNMCatEdit(std::shared_ptr<NMCategory> category, std::shared_ptr<NMCategory> edited)
    : MaterialCmd(Low(HintFlags), 0, 0, 0, std::make_shared<NullUpdateInfo>()),
      m_category(std::move(category)), m_edited(std::move(edited)), m_snapshot(m_category->Clone())
{
}

CString CNMCatEdit::GetDescription() const
{
    return MaterialText(TextEditCategory);
}

void CNMCatEdit::Do()
{
    DoExecute();
    CopyNameAndMark(*m_category, *m_edited);
}

void CNMCatEdit::Undo()
{
    DoUndo();
    CopyNameAndMark(*m_category, *m_snapshot);
}

CNMCatDelete::CNMCatDelete(std::shared_ptr<NMCategory> category)
    : MaterialCmd(Low(HintFlags), 0, 0, 0, RebuildOtherItemsBill()), m_category(std::move(category))
{
}

CString CNMCatDelete::GetDescription() const
{
    return MaterialText(TextDeleteCategory);
}

void CNMCatDelete::Do()
{
    DoExecute();
    Remove(m_category);
}

void CNMCatDelete::Undo()
{
    DoUndo();
    Restore(m_category);
}

CString MakeUniqueCategoryName(const std::shared_ptr<NMCategory>& category, const CString& proposed)
{
    MaterialsBase* database = GetMaterialsDatabase();
    if (!database)
        return proposed;
    CString result = proposed;
    // If "Glue" is taken, the loop tries "Glue (1)", then "Glue (2)". Each try starts from the
    // proposed name, so suffixes don't pile up. Finding the category itself counts as free, which
    // lets it keep its own name.
    for (int n = 1;; ++n)
    {
        const auto found = database->FindCategory(result);
        if (!found || found == category)
            return result;
        result = FormatString(L"%s (%d)", static_cast<LPCTSTR>(proposed), n);
    }
}

std::shared_ptr<NMCategory> CreateNewCategory()
{
    auto category = std::make_shared<NMCategory>(MaterialText(TextNew));
    // The name is settled before the command runs, while the category is not yet in the list.
    category->SetName(MakeUniqueCategoryName(category, category->GetStoredName()));
    GetCmdHistory().Execute(std::make_shared<CNMCatNew>(category));
    return category;
}
