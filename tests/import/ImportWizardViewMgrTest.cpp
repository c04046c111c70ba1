/*
 * Checks how the wizard's view managers turn a source's lines and a user's actions into an import
 * format, and how one mapping row is shown and edited. Show opens the fake view, whose ShowModal
 * initializes the manager, runs the test's whileOpen callback in place of the user and returns
 * finish. The manager answers through the view's setters, and the tests compare what these
 * recorded with the manager's format. The ImportColumnMapping tests work on mappings directly,
 * without a view or stored formats.
 */
#include "ImportTestSupport.h"

#include "import/ImportColumnMapping.h"
#include "import/ImportWizardViewMgr.h"
#include "import/MaterialImportFields.h"
#include "platform/core/TextEncoding.h"

#include <gtest/gtest.h>

namespace
{
// Records what the view manager shows and answers as a person at the wizard would.
class FakeWizardView : public IImportWizardView
{
public:
    void SetViewMgr(ImportWizardViewMgrBase* viewMgr) override { mgr = viewMgr; }
    // Needs SetViewMgr to have been called, since mgr is used unchecked. Initialize runs before
    // whileOpen, so the callback meets a view that is already filled.
    bool ShowModal(const ImportWizardLayout& shown) override
    {
        layout = shown;
        mgr->Initialize();
        if (whileOpen)
            whileOpen(*mgr);
        return finish;
    }
    CString GetDelimiter() const override { return delimiter; }
    void SetFormatNames(const std::vector<CString>& shownNames, const CString& current) override
    {
        names = shownNames;
        selected = current;
        // An empty current name means that no stored format is selected, so there is nothing to
        // save changes to.
        saveChangesEnabled = !current.IsEmpty();
    }
    void SetColumnChoices(const CString& shownChoices, const std::vector<CString>& shownCaptions) override
    {
        choices = shownChoices;
        captions = shownCaptions;
    }
    void SetExamples(const std::vector<CString>& shown) override { examples = shown; }
    void RedrawGrid() override {}
    // Unlike SetFormatNames, this leaves saveChangesEnabled alone, so adding a name does not by
    // itself enable saving.
    void AddFormatName(const CString& name) override
    {
        names.push_back(name);
        selected = name;
    }
    void SetRows(const ImportFieldMap& mappings, const ImportFieldFilter& fieldFilter) override
    {
        // Rows come from the real BuildRows, so tests on rows cover its filtering too.
        rows = ImportColumnMapping::BuildRows(mappings, fieldFilter);
    }
    void SetHeaderRow(bool on) override { headerRow = on; }
    void SetDelimiter(const CString& text) override
    {
        // Acts like a fixed set of choices: tab, semicolon and pipe are kept, and other text such
        // as "#" falls back to a comma. The result is reported to the manager at once, as a
        // control's change event would be, while the manager is still inside its own call.
        delimiter = text == L"\t" || text == L";" || text == L"|" ? text : CString(L",");
        mgr->OnDelimiterChanged(delimiter);
    }
    void RefreshRows() override { ++rowRefreshes; }
    void EndEdit() override { ++editsEnded; }
    void EnableSaveChanges(bool on) override { saveChangesEnabled = on; }
    void ShowAdvancedSettings(const PartsImportAdvancedOptions&, bool) override {}
    void SetColumnFilter(const ImportColumnFilter& shown) override { filter = shown; }
    void SetMethodOptions(const MaterialsImportOptions& options) override { method = options; }
    void SetVendors(const std::vector<CString>& shown) override { vendors = shown; }

    std::vector<CString> RowCaptions() const
    {
        std::vector<CString> texts;
        for (const auto& row : rows)
            texts.push_back(row->GetCaption());
        return texts;
    }

    ImportWizardViewMgrBase* mgr = nullptr;
    std::function<void(ImportWizardViewMgrBase&)> whileOpen;
    bool finish = true;
    ImportWizardLayout layout;
    CString delimiter = L",";
    std::vector<CString> names;
    CString selected;
    bool saveChangesEnabled = false;
    CString choices;
    std::vector<CString> captions;
    std::vector<CString> examples;
    ImportColumnMapping::Rows rows;
    bool headerRow = false;
    int rowRefreshes = 0;
    int editsEnded = 0;
    ImportColumnFilter filter;
    MaterialsImportOptions method;
    std::vector<CString> vendors;
};

class ImportWizardTest : public ::testing::Test
{
protected:
    // The storage works in the temp folder, so folder must stay declared before storage to be
    // constructed first.
    ImportWizardTest() : storage(folder.Folder()) {}

    std::shared_ptr<LinesSource> Source() const
    {
        // "Part Width" also contains "Width" and stands before it, which the auto-map test relies
        // on. The empty second cell of line two makes the example for that column come from a
        // later line.
        return std::make_shared<LinesSource>(
            std::vector<CString>{L"Part Width;Width;Length", L"a;;30", L"b;12;31"});
    }

    TempFolder folder;
    ImportFormatStorageSvc storage;
    CScriptedPromptProvider prompts;
    CPromptProviderScope promptScope{&prompts};
};
} // namespace

TEST_F(ImportWizardTest, TheSourcesColumnsBecomeCaptionsChoicesAndExamples)
{
    auto view = std::make_shared<FakeWizardView>();
    ImportWizardViewMgrParts mgr(Source(), view, storage);
    // The source's default delimiter is a comma, so the semicolon lines split into three columns
    // only after this change.
    view->whileOpen = [](ImportWizardViewMgrBase& m) { m.OnDelimiterChanged(L";"); };
    ASSERT_TRUE(mgr.Show());
    EXPECT_FALSE(view->layout.columnFilter);
    EXPECT_FALSE(view->layout.methodPage);
    EXPECT_EQ(view->captions, (std::vector<CString>{L"Column 1", L"Column 2", L"Column 3"}));
    EXPECT_EQ(view->choices, CString(L"<Skip this item>\nColumn 1\nColumn 2\nColumn 3\n"));
    // The first line gives no examples even though the header option is still off. Column 2 is
    // empty in the second line, so its example "12" comes from the third.
    EXPECT_EQ(view->examples, (std::vector<CString>{L"a", L"12", L"30"}));

    view->whileOpen = {};
    // Called after Show has returned: the manager still updates the view, and the captions now
    // come from the first line.
    mgr.OnHeaderRowChanged(true);
    EXPECT_EQ(view->captions, (std::vector<CString>{L"Part Width", L"Width", L"Length"}));
    EXPECT_TRUE(mgr.GetFormat()->GetOptions().headerRow);
}

TEST_F(ImportWizardTest, AutoMapTakesTheFirstHeaderHoldingTheCaption)
{
    auto view = std::make_shared<FakeWizardView>();
    ImportWizardViewMgrParts mgr(Source(), view, storage);
    // The order matters: the lines must be split and the first one taken as headers before
    // auto-map has real captions to search.
    view->whileOpen = [](ImportWizardViewMgrBase& m) {
        m.OnDelimiterChanged(L";");
        m.OnHeaderRowChanged(true);
        m.OnAutoMap();
    };
    ASSERT_TRUE(mgr.Show());
    const auto& fields = mgr.GetFormat()->GetFieldMap();
    const auto& width = fields.at(PartsTargetField::Width);
    EXPECT_FALSE(width->UsesDefault());
    // Column 0 is "Part Width" and column 1 is exactly "Width". The first header that contains the
    // caption wins, not the best match.
    EXPECT_EQ(width->GetColumn(), 0u);
    EXPECT_EQ(fields.at(PartsTargetField::Length)->GetColumn(), 2u);
    EXPECT_TRUE(fields.at(PartsTargetField::Description)->UsesDefault());
}

TEST_F(ImportWizardTest, SaveAsMakesTheNameUniqueAndEnablesSaveChanges)
{
    // Both stored names collide with "SHOP" when case is ignored: "SHOP" meets "Shop", "SHOP (1)"
    // meets "shop (1)", and "SHOP (2)" is the first free name.
    for (const wchar_t* name : {L"Shop", L"shop (1)"})
    {
        auto format = storage.NewPartsFormat(L",");
        ImportOptions options = format->GetOptions();
        options.name = name;
        format->SetOptions(options);
        ASSERT_TRUE(storage.SavePartsFormatAs(*format));
    }
    auto view = std::make_shared<FakeWizardView>();
    ImportWizardViewMgrParts mgr(Source(), view, storage);
    view->whileOpen = [&](ImportWizardViewMgrBase& m) {
        EXPECT_FALSE(view->saveChangesEnabled);
        m.OnSaveAs(L"SHOP");
    };
    ASSERT_TRUE(mgr.Show());
    EXPECT_EQ(mgr.GetFormat()->GetOptions().name, CString(L"SHOP (2)"));
    EXPECT_EQ(view->selected, CString(L"SHOP (2)"));
    EXPECT_TRUE(view->saveChangesEnabled);
    EXPECT_TRUE(mgr.WasFormatChosen());
    // Shows that the format reached the storage under its unique name, and was not just renamed in
    // memory.
    EXPECT_TRUE(storage.LoadPartsFormat(L"SHOP (2)", true));
}

TEST_F(ImportWizardTest, AMissingStoredFormatGivesANewOneAndStillCountsAsChosen)
{
    auto view = std::make_shared<FakeWizardView>();
    ImportWizardViewMgrParts mgr(Source(), view, storage);
    view->whileOpen = [&](ImportWizardViewMgrBase& m) {
        // Set directly rather than through SetDelimiter, so the manager gets no change event. The
        // new format can get its tab only by asking the view for the delimiter.
        view->delimiter = L"\t";
        m.OnFormatChosen(L"gone");
    };
    ASSERT_TRUE(mgr.Show());
    EXPECT_FALSE(view->saveChangesEnabled);
    EXPECT_TRUE(mgr.WasFormatChosen());
    EXPECT_EQ(mgr.GetFormat()->GetOptions().delimiter, CString(L"\t"));
}

TEST_F(ImportWizardTest, AnUnlistedDelimiterIsKeptUntilTheUserPicksOne)
{
    auto format = storage.NewPartsFormat(L"#");
    ImportOptions options = format->GetOptions();
    options.name = L"Hash";
    format->SetOptions(options);
    ASSERT_TRUE(storage.SavePartsFormatAs(*format));
    auto view = std::make_shared<FakeWizardView>();
    ImportWizardViewMgrParts mgr(Source(), view, storage);
    view->whileOpen = [](ImportWizardViewMgrBase& m) { m.OnFormatChosen(L"Hash"); };
    ASSERT_TRUE(mgr.Show());
    // The view cannot show "#", falls back to a comma and reports that as a change. The format
    // must still keep "#", or merely choosing a stored format would alter how its files are split.
    EXPECT_EQ(view->delimiter, CString(L","));
    EXPECT_EQ(mgr.GetFormat()->GetOptions().delimiter, CString(L"#"));
}

TEST_F(ImportWizardTest, MaterialsRowsFollowTheKindFilterAndTheMethodKeepsTheKinds)
{
    auto view = std::make_shared<FakeWizardView>();
    ImportWizardViewMgrMaterials mgr(Source(), view, storage, {L"Acme", L"Bolt"});
    view->whileOpen = [&](ImportWizardViewMgrBase& m) {
        ImportColumnFilter laborOnly{false, true, false, false};
        m.OnColumnFilterChanged(laborOnly);
        MaterialsImportOptions method;
        method.method = MaterialsImportOptions::Replace;
        // The kinds passed here must not win: the format keeps the Labor kind set by the column
        // filter, while the method itself is taken over.
        method.columnKinds = 15;
        m.SetMethodOptions(method);
    };
    ASSERT_TRUE(mgr.Show());
    EXPECT_TRUE(view->layout.columnFilter);
    EXPECT_TRUE(view->layout.methodPage);
    EXPECT_EQ(view->vendors, (std::vector<CString>{L"Acme", L"Bolt"}));
    const MaterialsImportOptions& options = mgr.GetFormat()->GetMaterialsOptions();
    EXPECT_EQ(options.columnKinds, MaterialFieldKind::Labor);
    EXPECT_EQ(options.method, MaterialsImportOptions::Replace);
    // A field can belong to several kinds, so the Labor bit is tested rather than the whole mask.
    for (const auto& row : view->rows)
        EXPECT_TRUE(row->GetKindMask() & MaterialFieldKind::Labor) << ToUtf8(row->GetCaption());
    // The labor fields: type, name, cost, markup, taxes, notes.
    EXPECT_EQ(view->rows.size(), 7u);
}

TEST(ImportColumnMappingTest, CellsShowAndSetTheMapping)
{
    // "Width" appears twice, and choosing it must give the first one, column 0.
    const std::vector<CString> captions = {L"Width", L"Length", L"Width"};
    const std::vector<CString> examples = {L"12", L"30"};
    ImportFieldMetaData mapping(8, true, L"Width", true, false, true);
    struct Case
    {
        const wchar_t* chosen;
        bool skipped;
        unsigned column;
        const wchar_t* shown;
        const wchar_t* example;
    };
    // The cases run in order on one mapping, so each must overwrite what the last one left.
    // Captions match by exact case: "width" finds nothing, which stores -1 as an unsigned column
    // and shows empty text instead of reading past the lists.
    const Case cases[] = {{L"<Skip this item>", true, 0, L"<Skip this item>", L""},
                          {L"Width", false, 0, L"Width", L"12"},
                          {L"Length", false, 1, L"Length", L"30"},
                          {L"width", false, static_cast<unsigned>(-1), L"", L""}};
    for (const Case& c : cases)
    {
        ImportColumnMapping::SetColumnFromText(mapping, c.chosen, captions);
        EXPECT_EQ(mapping.UsesDefault(), c.skipped) << ToUtf8(CString(c.chosen));
        if (!c.skipped)
        {
            EXPECT_EQ(mapping.GetColumn(), c.column) << ToUtf8(CString(c.chosen));
        }
        EXPECT_EQ(ImportColumnMapping::ColumnText(mapping, captions), CString(c.shown));
        EXPECT_EQ(ImportColumnMapping::ExampleText(mapping, examples), CString(c.example));
    }
}

TEST(ImportColumnMappingTest, FinishNeedsAColumnOrADefault)
{
    // Both start on a default with no text, which leaves nothing to import. Either a default text
    // or a switch away from the default is enough, and the test never sets a column.
    auto a = std::make_shared<ImportFieldMetaData>(1, true, L"A", true, false, true);
    auto b = std::make_shared<ImportFieldMetaData>(2, true, L"B", true, false, true);
    const ImportColumnMapping::Rows rows = {a, b};
    EXPECT_FALSE(ImportColumnMapping::HasSomethingToImport(rows));
    b->SetDefaultText(L"Oak");
    EXPECT_TRUE(ImportColumnMapping::HasSomethingToImport(rows));
    b->SetDefaultText(L"");
    a->SetUseDefault(false);
    EXPECT_TRUE(ImportColumnMapping::HasSomethingToImport(rows));
}

TEST(ImportColumnMappingTest, DefaultListsStartEmpty)
{
    // These fields offer a fixed list whose first entry is empty, so a user can go back to no
    // default. A field without a list, such as 12, gives an empty vector.
    for (int id : {11, 37, 44, 45})
    {
        const auto choices = ImportColumnMapping::DefaultChoices(id);
        ASSERT_GT(choices.size(), 1u) << id;
        EXPECT_TRUE(choices.front().IsEmpty()) << id;
    }
    EXPECT_EQ(ImportColumnMapping::DefaultChoices(44)[2], CString(L"With grain"));
    EXPECT_TRUE(ImportColumnMapping::DefaultChoices(12).empty());
}
