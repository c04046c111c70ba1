/*
 * Checks how a set of recorded material changes is applied to the materials database. A test fills
 * the database, records updates as pairs of an existing item and its changed copy, records new
 * items on their own, and then calls ApplyPendingImports once. The checks cover what a Replace
 * removes, and that names differing only in case do not produce second items or categories.
 */
#include "import/PendingMaterialImports.h"
#include "materials/CLaborMaterial.h"
#include "materials/CMaterials.h"
#include "materials/CNonMilledMaterial.h"
#include "materials/CVendor.h"
#include "materials/NMCategory.h"

#include <gtest/gtest.h>

namespace
{
class PendingImportsTest : public ::testing::Test
{
protected:
    PendingImportsTest()
    {
        database = new CMaterials(true);
        SetMaterialsDatabase(database);
        // Emptied so that the tests can compare whole lists of names, whatever a new database
        // starts with.
        database->GetLaborList().clear();
        database->GetNonMilledList().clear();
    }
    // The database is global, so it is uninstalled here to keep it from reaching the next test.
    ~PendingImportsTest() override { SetMaterialsDatabase(nullptr); }

    // Each item gets a CVendor object of its own, so two items of one vendor share no pointer and
    // a vendor filter has to compare names.
    std::shared_ptr<CNonMilledMaterial> AddItem(const CString& name, const CString& vendor)
    {
        auto item = std::make_shared<CNonMilledMaterial>(name);
        item->SetVendor(std::make_shared<CVendor>(vendor));
        database->GetNonMilledList().push_back(item);
        return item;
    }
    std::shared_ptr<CLaborMaterial> AddLabor(const CString& name)
    {
        auto labor = std::make_shared<CLaborMaterial>(name);
        database->GetLaborList().push_back(labor);
        return labor;
    }
    template <class List>
    static std::vector<CString> Names(const List& list)
    {
        std::vector<CString> names;
        for (const auto& item : list)
            names.push_back(item->GetName());
        return names;
    }

    CMaterials* database = nullptr;
};
} // namespace

TEST_F(PendingImportsTest, ReplaceRemovesOnlyWhatTheVendorFilterCovers)
{
    struct Case
    {
        bool onlyThisVendor;
        std::vector<CString> labor;
        std::vector<CString> items;
    };
    // Labor has no vendor, so a Replace limited to one vendor keeps every labor item.
    const Case cases[] = {{true, {L"Assembly", L"Finishing"}, {L"Hinge", L"Pull"}},
                          {false, {L"Assembly"}, {L"Hinge"}}};
    // The vendor "ACME" covers both "Acme" and "acme". Limited to it, Replace drops Screw, which
    // has no recorded update, keeps Hinge because it has one, and leaves Pull to its other vendor.
    // Without the limit, Pull and Finishing go too.
    for (const Case& c : cases)
    {
        database->GetLaborList().clear();
        database->GetNonMilledList().clear();
        const auto assembly = AddLabor(L"Assembly");
        AddLabor(L"Finishing");
        const auto hinge = AddItem(L"Hinge", L"Acme");
        AddItem(L"Pull", L"Bolt Supply");
        AddItem(L"Screw", L"acme");

        PendingImportSet pending;
        // The change is made on a clone, so the database item keeps its old cost until the import
        // is applied. The cost is later read through the original pointer, which proves that the
        // item is updated in place and not swapped for the clone.
        auto hingeCopy = hinge->Clone();
        hingeCopy->SetUnitCost(CMoney(2.5));
        pending.otherItems.RecordUpdate(hinge, hingeCopy);
        // An unchanged clone is enough: being recorded is what saves Assembly from an unrestricted
        // Replace.
        pending.labor.RecordUpdate(assembly, assembly->Clone());
        MaterialsImportOptions options;
        options.method = MaterialsImportOptions::Replace;
        options.materialTypes = MaterialKindBit::OtherItem | MaterialKindBit::Labor;
        options.onlyThisVendor = c.onlyThisVendor;
        options.vendor = L"ACME";
        // Filling the database may have marked it as changed, so the flag is cleared to make the
        // later check speak for the import alone.
        database->SetDirty(false);
        ApplyPendingImports(*database, pending, options);

        EXPECT_EQ(Names(database->GetLaborList()), c.labor) << c.onlyThisVendor;
        EXPECT_EQ(Names(database->GetNonMilledList()), c.items) << c.onlyThisVendor;
        EXPECT_EQ(hinge->GetUnitCost(), CMoney(2.5));
        EXPECT_TRUE(database->IsDirty());
    }
}

TEST_F(PendingImportsTest, ImportedCategoriesAndItemsAreNotDuplicated)
{
    auto hardware = std::make_shared<NMCategory>(L"Hardware");
    database->GetCategoryList().push_back(hardware);
    // Counted and not assumed, since the category list is not emptied by the fixture.
    const size_t categoriesBefore = database->GetCategoryList().size();
    const auto hinge = AddItem(L"Hinge", L"Acme");

    PendingImportSet pending;
    auto updated = hinge->Clone();
    // A separate category object in different case. After the import the hinge must point at the
    // database's own "Hardware" object, not at this one.
    updated->SetCategory(std::make_shared<NMCategory>(L"HARDWARE"));
    pending.otherItems.RecordUpdate(hinge, updated);
    // "glue" repeats "Glue" in another case and is dropped when recorded, so the first spelling
    // wins. Each item brings its own Adhesives object, and together they may add just one
    // category.
    for (const wchar_t* name : {L"Glue", L"glue", L"Tape"})
    {
        auto item = std::make_shared<CNonMilledMaterial>(CString(name));
        item->SetCategory(std::make_shared<NMCategory>(L"Adhesives"));
        pending.otherItems.RecordNew(item);
    }
    EXPECT_EQ(Names(pending.otherItems.newItems), (std::vector<CString>{L"Glue", L"Tape"}));
    ApplyPendingImports(*database, pending, MaterialsImportOptions());

    EXPECT_EQ(hinge->GetCategory(), hardware);
    EXPECT_EQ(database->GetCategoryList().size(), categoriesBefore + 1);
    const auto adhesives = database->FindCategory(L"Adhesives");
    ASSERT_TRUE(adhesives);
    EXPECT_EQ(Names(database->GetNonMilledList()), (std::vector<CString>{L"Hinge", L"Glue", L"Tape"}));
    // Compares pointers and not names, so two equal-looking Adhesives categories would fail. The
    // hinge is skipped because it belongs to Hardware.
    for (const auto& item : database->GetNonMilledList())
    {
        if (item == hinge)
            continue;
        EXPECT_EQ(item->GetCategory(), adhesives) << item->GetName().GetString();
    }
}
