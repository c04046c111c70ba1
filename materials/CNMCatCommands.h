#pragma once

#include "materials/MaterialCmd.h"
#include "materials/MaterialHintWords.h"
#include "platform/core/CString.h"

#include <memory>
#include <vector>

class NMCategory;

// NM: non-milled (other items); Cat: category.
// Adds an other-item category to the database.
class CNMCatNew : public MaterialCmd
{
public:
    static constexpr uint64_t HintFlags = ::HintFlags::Categories | ::HintFlags::MaterialNames;

    explicit CNMCatNew(std::shared_ptr<NMCategory> category);

    CString GetDescription() const override;
    void Do() override;
    void Undo() override;
    void Redo() override;

private:
    std::shared_ptr<NMCategory> m_category;
};

// Renames a category: the object and its identity stay, so its items show the new name.
class CNMCatEdit : public MaterialCmd
{
public:
    static constexpr uint64_t HintFlags =
        ::HintFlags::Categories | ::HintFlags::MaterialNames | ::HintFlags::OtherItems;

    CNMCatEdit(std::shared_ptr<NMCategory> category, std::shared_ptr<NMCategory> edited);

    CString GetDescription() const override;
    void Do() override;
    void Undo() override;
    void Redo() override { Do(); }

private:
    std::shared_ptr<NMCategory> m_category;
    std::shared_ptr<NMCategory> m_edited;
    std::shared_ptr<NMCategory> m_snapshot;
};

// Takes a category out of the database; its items keep pointing at it.
class CNMCatDelete : public MaterialCmd
{
public:
    static constexpr uint64_t HintFlags =
        MaterialHints::Costs | ::HintFlags::Categories | ::HintFlags::MaterialNames | ::HintFlags::OtherItems;

    explicit CNMCatDelete(std::shared_ptr<NMCategory> category);

    CString GetDescription() const override;
    void Do() override;
    void Undo() override;
    void Redo() override { Do(); }

private:
    std::shared_ptr<NMCategory> m_category;
};

// A name no other category of the database bears: the proposed name, else the name with
// " (1)", " (2)" ... after it.
CString MakeUniqueCategoryName(const std::shared_ptr<NMCategory>& category, const CString& proposed);
// A new category named "New" (made unique), added through an undoable command.
std::shared_ptr<NMCategory> CreateNewCategory();

// Marks the category deleted and erases every entry of the list that is that category.
void RemoveCategory(const std::shared_ptr<NMCategory>& category,
                    std::vector<std::shared_ptr<NMCategory>>& list);
