// Pasted rows that name a material, labor type, item or sub-assembly that the database or the project
// does not have: the list makes it (no undo step of its own), and an import's strict flag refuses it.

#include "PartsListFixture.h"

#include "grids/CellResultCode.h"
#include "materials/CDimLumber.h"
#include "materials/CLaborMaterial.h"
#include "materials/CMaterials.h"
#include "materials/CNonMilledMaterial.h"
#include "materials/CRoughLumber.h"
#include "materials/CSheetGoodEx.h"
#include "materials/FindByName.h"
#include "materials/MaterialType.h"
#include "project/DefaultMaterials.h"

#include <iterator>
#include <vector>

namespace
{
// A failed ASSERT ends only this helper and not the test that called it, so the test records the
// failure and still goes on to its own Paste.
void PutText(const CString& text)
{
    CClipboard clipboard;
    ASSERT_TRUE(clipboard.Open());
    clipboard.SetText(text);
    ASSERT_TRUE(clipboard.Close());
}

// Builds one parsed field straight from a literal, so a column can be tried without the clipboard
// or a whole paste.
CParseField Text(const wchar_t* text)
{
    return CParseField(text, 0);
}
} // namespace

// A list over a real database in a folder of its own, holding one material of each kind.
template <class List>
class ListWithDatabase : public ListFixture<List>
{
protected:
    using Column = typename List::Column;

    // The database is filled and installed before the base fixture's SetUp, so the list starts
    // with it in place. The folder is read before that base SetUp too, so it must be usable as
    // soon as the fixture is constructed.
    void SetUp() override
    {
        // The tests count on the default materials being called "Not Specified", so the names are
        // reset before each test and do not depend on what ran earlier.
        ResetDefaultMilledMaterialNames();
        ResetDefaultLaborMaterialName();
        ResetDefaultNonMilledMaterialName();
        database = new CMaterials(false);
        database->SetFolder(CString(this->folder.Path().wstring()) + L"/");
        // The database gets the same shared pointers the fixture keeps, so a test can compare a
        // part's material with birch, oak, hinge or sanding by identity and not just by name.
        database->GetSheetGoodList().push_back(birch);
        database->GetDimLumberList().push_back(oak);
        database->GetNonMilledList().push_back(hinge);
        database->GetLaborList().push_back(sanding);
        SetMaterialsDatabase(database);
        ListFixture<List>::SetUp();
    }
    // Runs in the reverse order of SetUp: the base fixture is taken down while the database is
    // still installed, and only then is the database removed.
    void TearDown() override
    {
        ListFixture<List>::TearDown();
        SetMaterialsDatabase(nullptr);
    }
    // Calls the column directly, with no paste and no clipboard around it, so the flags alone
    // decide the outcome. The result is whether the column took the text.
    bool FromField(Column* column, typename Column::Row row, const wchar_t* text, unsigned flags)
    {
        return column->SetFromField(row, Text(text), flags);
    }

    // Null until SetUp creates the database. It must not be used once TearDown has passed nullptr
    // to SetMaterialsDatabase.
    CMaterials* database = nullptr;
    std::shared_ptr<CSheetGoodEx> birch = std::make_shared<CSheetGoodEx>(L"Birch Ply");
    std::shared_ptr<CDimLumber> oak = std::make_shared<CDimLumber>(L"Red Oak");
    std::shared_ptr<CNonMilledMaterial> hinge = std::make_shared<CNonMilledMaterial>(L"Hinge");
    std::shared_ptr<CLaborMaterial> sanding = std::make_shared<CLaborMaterial>(L"Sanding");
};

// Works on the milled parts list, where a material takes two cells: the type gives the kind and
// the name is looked up or made within it.
class PastedMaterialNamesTest : public ListWithDatabase<CPartrixGDM>
{
protected:
    // The index is the part's place in the project and must be below PartCount(). The tests also
    // use it as the grid row.
    CMilledPart* Part(size_t i) const { return doc->GetMilledParts().GetParts()[i]; }
    size_t PartCount() const { return doc->GetMilledParts().GetCount(); }
    // Part #, Component, Comp Qty, Sub-Assembly, Description, Copies, Total Qty, Thick, Width,
    // Length, Material Type, Material Name.
    static QString Row(const QString& description, const QString& width, const QString& type,
                       const QString& name, const QString& subAssembly = QString())
    {
        // Three leading tabs leave Part #, Component and Comp Qty empty, and the double tab after
        // the copies leaves Total Qty empty. The placeholders follow the column order, so the
        // sub-assembly comes first in arg() although it is the last parameter. Passing all the
        // values in one arg() call keeps a percent sign in a name from being taken for a
        // placeholder.
        return QStringLiteral("\t\t\t%1\t%2\t1\t\t3/4\t%3\t20\t%4\t%5\r\n")
            .arg(subAssembly, description, width, type, name);
    }
    // The index is a column constant such as MaterialTypeCol, not the position at which the grid
    // currently shows the column.
    Column* ColumnAt(int index) const { return list->GetColumns()[static_cast<size_t>(index)]; }
};

// All eight rows go in with one paste, so later rows must see the materials made for earlier ones.
// The test then follows the new materials through undo and redo.
TEST_F(PastedMaterialNamesTest, AnUnknownNameMakesAMaterialOfThePartsKindThatUndoLeavesInTheDatabase)
{
    struct Case
    {
        const wchar_t* type;
        const wchar_t* name;
        // The type code expected of the effective material. For a part in a role this is not read
        // from its own material.
        int kind;
        int mode;
    };
    const Case cases[] = {
        {L"SG", L"Walnut Ply", MaterialType::SheetGood, MaterialMode::Own},
        {L"DL", L"Walnut", MaterialType::DimLumber, MaterialMode::Own},
        {L"Rough Lumber", L"Cherry 4/4", MaterialType::RoughLumber, MaterialMode::Own},
        // The same name again in another case: the material made for the first row.
        {L"SG", L"walnut ply", MaterialType::SheetGood, MaterialMode::Own},
        // Names the database has, and the default materials' name: nothing made.
        {L"SG", L"birch ply", MaterialType::SheetGood, MaterialMode::Own},
        {L"DL", L"Red Oak", MaterialType::DimLumber, MaterialMode::Own},
        {L"DL", L"Not Specified", MaterialType::DimLumber, MaterialMode::Own},
        // A role takes no material of its own.
        {L"Primary", L"Anything", MaterialType::SheetGood, MaterialMode::Primary},
    };
    QString text;
    // Each row ends in a line feed, so counting those already in the text numbers the parts: none
    // gives Part 1, seven give Part 8.
    for (const Case& c : cases)
        text += Row(QStringLiteral("Part %1").arg(text.count(QLatin1Char('\n')) + 1), QStringLiteral("5"),
                    QString::fromWCharArray(c.type), QString::fromWCharArray(c.name));
    PutText(CString(text.toStdWString()));
    const size_t before = UndoSteps();
    ASSERT_TRUE(list->Paste());
    ASSERT_EQ(PartCount(), std::size(cases));
    EXPECT_EQ(UndoSteps(), before + 1) << "the new materials make no undo step of their own";

    // Sheet goods go from one to two, because "walnut ply" reuses "Walnut Ply". Dimensioned lumber
    // goes from one to two with Walnut, and rough lumber from none to one with Cherry 4/4.
    ASSERT_EQ(database->GetSheetGoodList().size(), 2u);
    ASSERT_EQ(database->GetDimLumberList().size(), 2u);
    ASSERT_EQ(database->GetRoughLumberList().size(), 1u);
    const auto walnutPly = FindByName(database->GetSheetGoodList(), L"Walnut Ply");
    const auto walnut = FindByName(database->GetDimLumberList(), L"Walnut");
    const auto cherry = FindByName(database->GetRoughLumberList(), L"Cherry 4/4");
    // Checked before the comparisons below, because a null expected pointer would match a part
    // that has no material.
    ASSERT_TRUE(walnutPly && walnut && cherry);
    // "Walnut Ply" is in this list, so the null result also shows that a name must match as a
    // whole and not just at its start.
    EXPECT_EQ(FindByName(database->GetSheetGoodList(), L"Walnut"), nullptr) << "made in the part's kind only";
    // One entry for each row, in paste order. Entries 0 and 3 are the same pointer, as both rows
    // name one material. The last row's "Anything" is dropped, so that part keeps the general
    // default as its own material.
    const std::shared_ptr<CMilledMaterial> expected[] = {
        walnutPly,
        walnut,
        cherry,
        walnutPly,
        birch,
        oak,
        GetDefaultMilledMaterialOfKind(MaterialType::DimLumber),
        GetDefaultMilledMaterial()};
    for (size_t i = 0; i < std::size(cases); ++i)
    {
        EXPECT_EQ(Part(i)->GetOwnMaterial(), expected[i]) << i;
        EXPECT_EQ(Part(i)->GetMaterialMode(), cases[i].mode) << i;
        EXPECT_EQ(Part(i)->GetEffectiveMaterial()->GetTypeCode(), cases[i].kind) << i;
    }
    EXPECT_EQ(Shown(CPartrixGDM::MaterialNameCol, 0), QStringLiteral("Walnut Ply"));
    EXPECT_EQ(Shown(CPartrixGDM::MaterialTypeCol, 2), QStringLiteral("Rough Lumber"));
    EXPECT_EQ(Shown(CPartrixGDM::MaterialNameCol, 2), QStringLiteral("Cherry 4/4"));
    // Draws the list for a picture to look at. The test checks only that the image exists and can
    // be saved, not what it shows. Posted messages are delivered first so that work still waiting
    // from the resize is done before the grab.
    list->HideComponentColumns();
    grid->SetColumnSizingMode(ColumnSizing::FitContents, true);
    view->resize(1500, kGridRect.bottom);
    DeliverPostedMessages();
    const QImage image = view->grab().toImage();
    ASSERT_FALSE(image.isNull());
    EXPECT_TRUE(image.save(QStringLiteral(PK_TEST_BINARY_DIR "/parts_list_pasted_materials.png")));

    GetCmdHistory().Undo();
    EXPECT_EQ(PartCount(), 0u) << "one undo takes the pasted rows back";
    EXPECT_EQ(database->GetSheetGoodList().size(), 2u) << "the material stays, as a material made by hand";
    // The part must come back with the very material made by the paste. If redo made another, the
    // sheet goods would number 3.
    GetCmdHistory().Redo();
    ASSERT_EQ(PartCount(), std::size(cases));
    EXPECT_EQ(Part(0)->GetOwnMaterial(), walnutPly);
    EXPECT_EQ(database->GetSheetGoodList().size(), 2u) << "redo makes no second material";
}

// The first row is good and names both a new material and a new sub-assembly, while the second has
// a width of 0. Nothing of the first row may remain once the second is refused.
TEST_F(PastedMaterialNamesTest, APasteRefusedAtALaterLineMakesNoMaterialAndNoSubAssembly)
{
    PutText(CString(
        (Row(QStringLiteral("Side"), QStringLiteral("5"), QStringLiteral("SG"), QStringLiteral("Walnut Ply"),
             QStringLiteral("Drawers")) +
         Row(QStringLiteral("Top"), QStringLiteral("0"), QStringLiteral("SG"), QStringLiteral("Maple")))
            .toStdWString()));
    EXPECT_FALSE(list->Paste());
    EXPECT_EQ(PartCount(), 0u);
    EXPECT_EQ(database->GetSheetGoodList().size(), 1u);
    EXPECT_TRUE(doc->GetSubAssemblies().empty());

    // The same first line on its own goes in with both.
    PutText(CString(Row(QStringLiteral("Side"), QStringLiteral("5"), QStringLiteral("SG"),
                        QStringLiteral("Walnut Ply"), QStringLiteral("Drawers"))
                        .toStdWString()));
    // Pasting the first row alone succeeds, which shows that the refusal above came from the
    // second row and that the first would have made both objects.
    ASSERT_TRUE(list->Paste());
    EXPECT_EQ(database->GetSheetGoodList().size(), 2u);
    ASSERT_EQ(doc->GetSubAssemblies().size(), 1u);
}

TEST_F(PastedMaterialNamesTest, AnUnknownSubAssemblyIsMadeOnceAndStaysAfterUndo)
{
    QString text;
    for (const wchar_t* name : {L"Drawers", L"drawers", L"Carcass", L""})
        text += Row(QStringLiteral("Part"), QStringLiteral("5"), QStringLiteral("SG"), QString(),
                    QString::fromWCharArray(name));
    PutText(CString(text.toStdWString()));
    const size_t before = UndoSteps();
    ASSERT_TRUE(list->Paste());
    EXPECT_EQ(UndoSteps(), before + 1);
    const SubAssemblyList& subAssemblies = doc->GetSubAssemblies();
    ASSERT_EQ(subAssemblies.size(), 2u);
    // The spelling of the first row that names the sub-assembly is kept; "drawers" in the next row
    // only finds it.
    EXPECT_EQ(subAssemblies[0]->GetName(), CString(L"Drawers"));
    EXPECT_EQ(Part(0)->GetSubAssemblyRef(), subAssemblies[0]);
    EXPECT_EQ(Part(1)->GetSubAssemblyRef(), subAssemblies[0]) << "a name in another case is the same";
    EXPECT_EQ(Part(2)->GetSubAssemblyRef()->GetName(), CString(L"Carcass"));
    EXPECT_EQ(Part(3)->GetSubAssemblyRef(), GetNoSubAssembly());
    GetCmdHistory().Undo();
    EXPECT_EQ(PartCount(), 0u);
    EXPECT_EQ(doc->GetSubAssemblies().size(), 2u);
    // A paste naming it again finds it.
    PutText(CString(Row(QStringLiteral("Back"), QStringLiteral("5"), QStringLiteral("SG"), QString(),
                        QStringLiteral("CARCASS"))
                        .toStdWString()));
    ASSERT_TRUE(list->Paste());
    EXPECT_EQ(doc->GetSubAssemblies().size(), 2u);
    // The undo emptied the list, so the new part is at index 0. Carcass was the second
    // sub-assembly made, hence index 1.
    EXPECT_EQ(Part(0)->GetSubAssemblyRef(), doc->GetSubAssemblies()[1]);
}

// Moved in front of its type, the name still finds the type's kind: cells go in in the columns'
// order, not the order the grid shows them.
TEST_F(PastedMaterialNamesTest, AMaterialNameShownBeforeItsTypeIsMadeInTheTypesKind)
{
    // Both positions are read before either column moves, because the first SetColumnAt may
    // already change where the other one is found.
    const int typeAt = Position(CPartrixGDM::MaterialTypeCol);
    const int nameAt = Position(CPartrixGDM::MaterialNameCol);
    list->SetColumnAt(typeAt, CPartrixGDM::MaterialNameCol);
    list->SetColumnAt(nameAt, CPartrixGDM::MaterialTypeCol);
    ASSERT_LT(Position(CPartrixGDM::MaterialNameCol), Position(CPartrixGDM::MaterialTypeCol));
    // Part # ... Length, then Material Name, Material Type as now shown.
    PutText(L"\t\t\t\tRail\t1\t\t3/4\t3\t30\tWalnut\tDL\r\n");
    ASSERT_TRUE(list->Paste());
    ASSERT_EQ(PartCount(), 1u);
    const auto walnut = FindByName(database->GetDimLumberList(), L"Walnut");
    ASSERT_NE(walnut, nullptr);
    EXPECT_EQ(Part(0)->GetOwnMaterial(), walnut);
    // A second sheet good here would mean that Walnut was made before the type DL had been applied
    // to the part.
    EXPECT_TRUE(database->GetSheetGoodList().size() == 1u);
}

// A name chosen in the drop list that the database does not have (a stale list, a material deleted
// meanwhile) gives the part its kind's "Not Specified" material: taken, never refused or left empty.
TEST_F(PastedMaterialNamesTest, AChosenNameTheDatabaseLacksGivesTheKindsDefaultMaterial)
{
    // This material is never added to the database, so its part stands for one whose material has
    // been deleted. The kind must then come from the part's material and not from a database
    // lookup.
    const std::shared_ptr<CMilledMaterial> ash = std::make_shared<CRoughLumber>(L"Ash 8/4");
    struct Case
    {
        const char* what;
        std::shared_ptr<CMilledMaterial> start;
        const wchar_t* chosen;
        std::shared_ptr<CMilledMaterial> expected;
    };
    // Only the part's own kind is searched. Red Oak is in the database, but as dimensioned lumber,
    // so for a part that holds birch it counts as unknown and gives the sheet good default.
    const Case cases[] = {
        {"a sheet good the database has", GetDefaultMilledMaterial(), L"Birch Ply", birch},
        {"a name of another kind", birch, L"Red Oak",
         GetDefaultMilledMaterialOfKind(MaterialType::SheetGood)},
        {"a deleted dimensioned lumber", oak, L"Maple",
         GetDefaultMilledMaterialOfKind(MaterialType::DimLumber)},
        {"a rough lumber", ash, L"Cherry 4/4", GetDefaultMilledMaterialOfKind(MaterialType::RoughLumber)},
    };
    for (const Case& c : cases)
    {
        // The material and component are set before the insert command runs, so they belong to the
        // new part and are not edits of their own.
        auto* part = new CMilledPart();
        part->SetOwnMaterial(c.start);
        part->SetComponent(doc->GetRootComponent());
        GetCmdHistory().Execute(std::make_shared<CPartInsert<CMilledPart>>(std::vector<CMilledPart*>{part}));
        // The part just inserted is the last one, so the four cases take rows 0 to 3. The checks
        // after the loop rely on this.
        const long row = static_cast<long>(PartCount()) - 1;
        const size_t asked = prompts.GetQuestions().size();
        // Counted after the insert, which is itself a command, so the single step expected below
        // is the material edit alone.
        const size_t steps = UndoSteps();
        EXPECT_EQ(list->SetCellText(row, CPartrixGDM::MaterialNameCol, c.chosen), CellResultCode::Changed)
            << c.what;
        // SetCellText reports the change, but the edit stays pending until this commit. The part
        // and the undo count are checked only afterwards.
        list->CommitPendingEdit();
        EXPECT_EQ(Part(static_cast<size_t>(row))->GetOwnMaterial(), c.expected) << c.what;
        EXPECT_EQ(Part(static_cast<size_t>(row))->GetOwnMaterial()->GetTypeCode(), c.start->GetTypeCode())
            << c.what << ": the kind stays";
        EXPECT_EQ(prompts.GetQuestions().size(), asked) << c.what << ": nothing to refuse";
        EXPECT_EQ(UndoSteps(), steps + 1) << c.what;
    }
    EXPECT_EQ(database->GetSheetGoodList().size(), 1u) << "a choice makes no material";
    EXPECT_EQ(database->GetDimLumberList().size(), 1u);
    // Row 1 is the birch part that was given Red Oak, and row 2 is the oak part that was given
    // Maple. The name falls back to the default while the type shown stays that of the kind.
    EXPECT_EQ(Shown(CPartrixGDM::MaterialNameCol, 1), QStringLiteral("Not Specified"));
    EXPECT_EQ(Shown(CPartrixGDM::MaterialTypeCol, 2), QStringLiteral("Dimensioned Lumber"));
    list->HideComponentColumns();
    grid->SetColumnSizingMode(ColumnSizing::FitContents, true);
    view->resize(1500, kGridRect.bottom);
    DeliverPostedMessages();
    const QImage image = view->grab().toImage();
    ASSERT_FALSE(image.isNull());
    EXPECT_TRUE(image.save(QStringLiteral(PK_TEST_BINARY_DIR "/parts_list_unknown_material_choice.png")));
    // Another unknown name for a part that already has its kind's default changes nothing.
    EXPECT_EQ(list->SetCellText(1, CPartrixGDM::MaterialNameCol, L"Teak Ply"), CellResultCode::Unchanged);
    list->CancelPendingEdit();
}

// What an import asks of the two material columns with its flags: 4 strict, 8 a default material
// for a type that names no kind.
TEST_F(PastedMaterialNamesTest, TheImportFlagsDecideWhatTheMaterialColumnsTake)
{
    Column* type = ColumnAt(CPartrixGDM::MaterialTypeCol);
    Column* name = ColumnAt(CPartrixGDM::MaterialNameCol);
    struct TypeCase
    {
        unsigned flags;
        bool taken;
    };
    // A text that names no kind is taken only with the default material flag by itself. Adding the
    // strict flag, 8 with 4, refuses it again, so strict has the last word.
    for (const TypeCase c :
         {TypeCase{PasteFieldFlag, false}, TypeCase{DefaultMaterialFieldFlag, true},
          TypeCase{DefaultMaterialFieldFlag | StrictImportFieldFlag, false}, TypeCase{0u, false}})
    {
        CMilledPart part;
        // Oak differs from the default material, so the check below can tell a refused field,
        // which leaves oak, from a taken one, which puts the default in its place.
        part.SetOwnMaterial(oak);
        EXPECT_EQ(FromField(type, &part, L"Plywood stack", c.flags), c.taken) << c.flags;
        EXPECT_EQ(part.GetOwnMaterial(), c.taken ? GetDefaultMilledMaterial() : oak) << c.flags;
    }

    struct NameCase
    {
        const char* what;
        int kindBefore;
        const wchar_t* text;
        unsigned flags;
        bool taken;
        int kindAfter;
    };
    // The order of the cases matters. The first makes a dimensioned lumber called Birch Ply beside
    // the sheet good of that name, so the second has two matches and must pick the sheet good. The
    // last two names belong to an other item and a labor type, so they are refused and not made as
    // milled materials.
    const NameCase cases[] = {
        // The type given: the part's kind only, a missing one made there (at once: no paste holds it).
        {"strict, own kind", MaterialType::DimLumber, L"Birch Ply", StrictImportFieldFlag, true,
         MaterialType::DimLumber},
        // No type given: every milled kind, sheet goods first, whatever the part's kind.
        {"found in another kind", MaterialType::DimLumber, L"birch ply", DefaultMaterialFieldFlag, true,
         MaterialType::SheetGood},
        {"made in the part's kind", MaterialType::RoughLumber, L"Ash", DefaultMaterialFieldFlag, true,
         MaterialType::RoughLumber},
        {"an other item's name", MaterialType::SheetGood, L"Hinge", DefaultMaterialFieldFlag, false,
         MaterialType::SheetGood},
        {"a labor type's name", MaterialType::SheetGood, L"sanding", DefaultMaterialFieldFlag, false,
         MaterialType::SheetGood},
    };
    for (const NameCase& c : cases)
    {
        CMilledPart part;
        // The part starts on the default of its kind, which gives the column a kind to search or
        // make in when no type comes with the name.
        part.SetOwnMaterial(GetDefaultMilledMaterialOfKind(c.kindBefore));
        const size_t steps = UndoSteps();
        EXPECT_EQ(FromField(name, &part, c.text, c.flags), c.taken) << c.what;
        EXPECT_EQ(part.GetOwnMaterial()->GetTypeCode(), c.kindAfter) << c.what;
        if (c.taken)
        {
            // Case is ignored because "birch ply" finds the existing "Birch Ply", which keeps its
            // own spelling.
            EXPECT_EQ(part.GetOwnMaterial()->GetName().CompareNoCase(c.text), 0) << c.what;
        }
        // The part is a local object outside the project, and even a material made on the way
        // leaves the undo history as it was.
        EXPECT_EQ(UndoSteps(), steps) << c.what;
    }
    // This is the material made by the first case; the sheet good of the same name stays in its
    // own list, which must still hold one entry.
    EXPECT_EQ(FindByName(database->GetDimLumberList(), L"Birch Ply")->GetTypeCode(), MaterialType::DimLumber);
    EXPECT_NE(FindByName(database->GetRoughLumberList(), L"Ash"), nullptr);
    EXPECT_EQ(database->GetSheetGoodList().size(), 1u);
}

// Labor items have no separate type and name cells as milled parts do: the Labor Type cell alone
// picks the material.
class PastedLaborTypesTest : public ListWithDatabase<CLaborPartsGDM>
{
protected:
    CLaborPart* Item(size_t i) const { return doc->GetLaborParts().GetParts()[i]; }
    Column* LaborType() const { return list->GetColumns()[CLaborPartsGDM::LaborTypeCol]; }
};

// Four leading tabs leave the cells before Labor Type empty. The first two rows differ only in
// case and must share one new labor type, while the other two name the existing one and the
// default.
TEST_F(PastedLaborTypesTest, AnUnknownLaborTypeIsMadeAndAStrictImportRefusesIt)
{
    // Item ID, Component, Comp Qty, Sub-Assembly, Labor Type, Description, Hours.
    PutText(L"\t\t\t\tFinish spraying\tDoors\t2\r\n\t\t\t\tfinish SPRAYING\tDrawers\t1\r\n"
            L"\t\t\t\tSanding\tSides\t1\r\n\t\t\t\tNot Specified\tSpare\t1\r\n");
    const size_t before = UndoSteps();
    ASSERT_TRUE(list->Paste());
    EXPECT_EQ(UndoSteps(), before + 1);
    ASSERT_EQ(database->GetLaborList().size(), 2u);
    const auto spraying = FindByName(database->GetLaborList(), L"Finish spraying");
    ASSERT_NE(spraying, nullptr);
    EXPECT_EQ(Item(0)->GetMaterial(), spraying);
    EXPECT_EQ(Item(1)->GetMaterial(), spraying);
    EXPECT_EQ(Item(2)->GetMaterial(), sanding);
    EXPECT_EQ(Item(3)->GetMaterial(), GetDefaultLaborMaterial()) << "the default's name is the default";
    GetCmdHistory().Undo();
    EXPECT_EQ(doc->GetLaborParts().GetCount(), 0u);
    EXPECT_EQ(database->GetLaborList().size(), 2u);

    struct Case
    {
        const wchar_t* text;
        unsigned flags;
        bool taken;
    };
    // Strict wins over the default material flag for the unknown Glazing. Strict also refuses "Not
    // Specified", which the paste above accepts as the default, but it still finds Sanding in any
    // case.
    const Case cases[] = {
        {L"Glazing", StrictImportFieldFlag | DefaultMaterialFieldFlag, false},
        {L"", StrictImportFieldFlag, false},
        {L"Not Specified", StrictImportFieldFlag, false},
        {L"SANDING", StrictImportFieldFlag, true},
        {L"", DefaultMaterialFieldFlag, true},
    };
    for (const Case& c : cases)
    {
        CLaborPart part;
        EXPECT_EQ(FromField(LaborType(), &part, c.text, c.flags), c.taken) << CString(c.text).str().size();
    }
    // Still Sanding and Finish spraying only. This differs from the milled name column, which
    // makes a missing material even under the strict flag.
    EXPECT_EQ(database->GetLaborList().size(), 2u) << "a strict import makes nothing";

    // A locked project refuses the paste before any name is looked at.
    ASSERT_TRUE(doc->Lock());
    PutText(L"\t\t\t\tVarnishing\tDoors\t2\r\n");
    EXPECT_FALSE(list->Paste());
    EXPECT_EQ(FindByName(database->GetLaborList(), L"Varnishing"), nullptr);
    EXPECT_EQ(doc->GetLaborParts().GetCount(), 0u);
}

// Works on the list of other items, where the Item cell picks the non-milled material.
class PastedItemsTest : public ListWithDatabase<CNMListGDM>
{
protected:
    CNonMilledPart* Item(size_t i) const { return doc->GetOtherItems().GetParts()[i]; }
    Column* ItemColumn() const { return list->GetColumns()[CNMListGDM::ItemCol]; }
};

// Five leading tabs leave everything up to Category empty, so the name lands in the Item column.
// The second row's "hinge" must find the Hinge already in the database, so the paste makes only
// one material.
TEST_F(PastedItemsTest, AnUnknownItemIsMadeCountedInEachAndAStrictImportRefusesIt)
{
    // Item #, Component, Comp Qty, Sub-Assembly, Category, Item, Description, Quantity.
    PutText(L"\t\t\t\t\tBlum 110\tHinges\t8\r\n\t\t\t\t\thinge\tSpare\t2\r\n");
    const size_t before = UndoSteps();
    ASSERT_TRUE(list->Paste());
    EXPECT_EQ(UndoSteps(), before + 1);
    ASSERT_EQ(database->GetNonMilledList().size(), 2u);
    const auto blum = FindByName(database->GetNonMilledList(), L"Blum 110");
    ASSERT_NE(blum, nullptr);
    // The pasted row gives no unit, so a material made from a name alone has to get one by itself.
    EXPECT_EQ(blum->GetUnits(), CString(L"Each"));
    EXPECT_EQ(Item(0)->GetMaterial(), blum);
    EXPECT_EQ(Item(1)->GetMaterial(), hinge);
    GetCmdHistory().Undo();
    EXPECT_EQ(doc->GetOtherItems().GetCount(), 0u);
    EXPECT_EQ(database->GetNonMilledList().size(), 2u);

    // One part serves all three calls. The two refused names are tried first, and the hinge
    // checked afterwards comes from the last call, the only one that is taken.
    CNonMilledPart part;
    EXPECT_FALSE(FromField(ItemColumn(), &part, L"Pull 128", StrictImportFieldFlag));
    EXPECT_FALSE(FromField(ItemColumn(), &part, L" ", StrictImportFieldFlag));
    EXPECT_TRUE(FromField(ItemColumn(), &part, L"HINGE", StrictImportFieldFlag));
    EXPECT_EQ(part.GetMaterial(), hinge);
    // The count is the same as after the paste, so the refused Pull 128 was not made on the way.
    EXPECT_EQ(database->GetNonMilledList().size(), 2u);
}
