#include "tests/common/UiTestEnvironment.h"

#include "commands/CmdHistory.h"
#include "document/CPKRDoc.h"
#include "document/PartKinds.h"
#include "document/PartListCommands.h"
#include "document/SubAssemblyCommands.h"
#include "document/ui/CProjNotesPg.h"
#include "document/ui/CProjSettingsGenPg.h"
#include "document/ui/CProjSettingsSheet.h"
#include "foundation/ResourceText.h"
#include "materials/CSheetGoodEx.h"
#include "platform/core/Prompt.h"
#include "platform/ui/CComboBox.h"
#include "project/DefaultMaterials.h"
#include "tests/common/FakeDatabase.h"
#include "tests/common/FoundationTestSupport.h"

#include <QComboBox>
#include <QImage>
#include <QPixmap>
#include <QTabWidget>
#include <QTimer>

namespace
{
// A database of sheet goods only, listed and found by name.
class SheetGoodDatabase : public FakeDatabase
{
public:
    // The choices are one string with a line feed between names and none at the ends: adding
    // "Birch Ply" and then "MDF" gives "Birch Ply\nMDF". A trailing separator would add an empty
    // name to the string.
    void Add(const wchar_t* name)
    {
        sheetGoods.push_back(std::make_shared<CSheetGoodEx>(name));
        if (!names.IsEmpty())
            names += L"\n";
        names += name;
    }
    const CString& GetSheetGoodChoices() override { return names; }
    // Returns the stored object itself, so tests can compare materials by pointer. With two
    // materials of one name the first one added wins; an unknown name gives null.
    std::shared_ptr<CSheetGoodEx> FindSheetGood(const CString& name) override
    {
        for (const auto& material : sheetGoods)
            if (material->GetName() == name)
                return material;
        return nullptr;
    }
    // Unlike FindSheetGood, a miss is not null here: an unknown name, or a kind other than sheet
    // goods, falls back to the default sheet good.
    std::shared_ptr<CMilledMaterial> FindMilledMaterial(const CString& name, int kind) override
    {
        std::shared_ptr<CMilledMaterial> found;
        if (kind == MaterialType::SheetGood)
            found = FindSheetGood(name);
        return found ? found : std::shared_ptr<CMilledMaterial>(GetDefaultSheetGood());
    }

    // Handed out by reference, so it has to live as long as the database does.
    CString names;
};

QString PicturePath(const char* name)
{
    return QString::fromLatin1(PK_TEST_BINARY_DIR) + QLatin1Char('/') + QString::fromLatin1(name);
}

class ProjSettingsSheetTest : public ::testing::Test
{
protected:
    // Preferences and database are installed before the document is built, and TearDown destroys
    // the document first, so both are in place for its whole life.
    void SetUp() override
    {
        UserPrefsBase::SetInstance(new FakePrefs);
        database = new SheetGoodDatabase;
        SetMaterialsDatabase(database);
        doc = std::make_unique<CPKRDoc>();
    }
    void TearDown() override
    {
        doc.reset();
        SetMaterialsDatabase(nullptr);
        UserPrefsBase::SetInstance(nullptr);
    }

    // Runs the sheet; the action runs once it is up and ends it (OK or Cancel).
    INT_PTR Run(CProjSettingsSheet& sheet, const std::function<void(CProjSettingsSheet&)>& whileOpen)
    {
        // A zero-delay timer fires only once an event loop runs, and DoModal starts that loop. The
        // action therefore has to be queued before the call. Capturing by reference works because
        // DoModal blocks this frame until the action has closed the sheet; an action that presses
        // no button would leave the test hanging.
        QTimer::singleShot(0, [&] { whileOpen(sheet); });
        return sheet.DoModal();
    }
    // Makes the page the active one before handing it out, so callers work on the page the user
    // would be looking at.
    static CWnd& Page(CProjSettingsSheet& sheet, CProjSettingsSheet::PageIndex index)
    {
        CPropertyPage* page = sheet.GetSettingsPage(index);
        sheet.SetActivePage(page);
        return *page;
    }
    // Picks an entry the way a user does. An ASSERT here leaves only this helper, not the calling
    // test, which carries on to its own checks.
    static void Choose(CWnd& page, int listId, const wchar_t* name)
    {
        auto* box = qobject_cast<QComboBox*>(pkui::GetWidget(page.GetDlgItem(listId)));
        ASSERT_NE(box, nullptr);
        const int index = box->findText(QString::fromStdWString(name));
        ASSERT_GE(index, 0) << name;
        box->setCurrentIndex(index);
        // Qt sends activated only for a choice made by the user, not for setCurrentIndex, so it is
        // emitted by hand for handlers that listen to it.
        Q_EMIT box->activated(index);
    }
    // A control that is not a combo box gives an empty list, which then fails the caller's
    // comparison instead of crashing.
    static QStringList Entries(CWnd& page, int listId)
    {
        QStringList entries;
        if (auto* box = qobject_cast<QComboBox*>(pkui::GetWidget(page.GetDlgItem(listId))))
            for (int i = 0; i < box->count(); ++i)
                entries << box->itemText(i);
        return entries;
    }
    // Counts the commands in the history; the overload above lists the entries of a combo box.
    size_t Entries() const { return GetCmdHistory().GetEntries().size(); }

    // Declared before the scope that points to it: members are destroyed in reverse order, so the
    // scope ends while the provider still exists.
    CScriptedPromptProvider prompts;
    CPromptProviderScope scope{&prompts};
    // Plain pointer to the installed database, kept so that a test can add materials before it
    // builds a sheet.
    SheetGoodDatabase* database = nullptr;
    std::unique_ptr<CPKRDoc> doc;
};
} // namespace

TEST_F(ProjSettingsSheetTest, OkWithoutChangesRecordsOneEntryAndTheSheetIsLaidOutAsGiven)
{
    CProjSettingsSheet sheet(*doc);
    std::vector<CString> titles;
    CRect okRect;
    CRect cancelRect;
    // Starts as true so that the check below fails if the action never got to read the button.
    bool applyVisible = true;
    CString caption;
    const INT_PTR result = Run(sheet, [&](CProjSettingsSheet& s) {
        s.GetWindowText(caption);
        for (int i = 0; i < s.GetPageCount(); ++i)
            titles.push_back(s.GetPage(i)->GetTitle());
        applyVisible = s.GetDlgItem(ID_APPLY_NOW)->IsWindowVisible() != FALSE;
        s.GetDlgItem(IDOK)->GetWindowRect(&okRect);
        s.GetDlgItem(IDCANCEL)->GetWindowRect(&cancelRect);
        const QImage picture = pkui::GetWidget(&s)->grab().toImage();
        EXPECT_TRUE(picture.save(PicturePath("project-settings-general.png")));
        Page(s, CProjSettingsSheet::NotesPage);
        EXPECT_TRUE(pkui::GetWidget(&s)->grab().toImage().save(PicturePath("project-settings-notes.png")));
        s.PressButton(PSBTN_OK);
    });
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(caption, L"Project Settings");
    EXPECT_EQ(titles, (std::vector<CString>{L"General", L"Notes"}))
        << "the pages of other subsystems are not here";
    EXPECT_FALSE(applyVisible);
    EXPECT_LT(okRect.left, cancelRect.left) << "Cancel took Apply's place, OK Cancel's";
    // OK records an entry even when no field was touched: the history goes from none to one.
    ASSERT_EQ(Entries(), 1u);
    // Looks for the words anywhere in the undo text, so a prefix in front of them does not matter.
    EXPECT_GE(GetCmdHistory().GetUndoText().Find(L"Edit Project Settings"), 0)
        << GetCmdHistory().GetUndoText().str();
}

TEST_F(ProjSettingsSheetTest, EditsOfThePagesApplyAsOneUndoableEntry)
{
    // These are the values one Undo has to bring back, so they are set before the sheet reads the
    // document.
    doc->GetProjectName() = L"Kitchen";
    doc->SetProjectComponentId(L"K-1");
    CProjSettingsSheet sheet(*doc);
    Run(sheet, [&](CProjSettingsSheet& s) {
        CWnd& general = Page(s, CProjSettingsSheet::GeneralPage);
        CString shown;
        general.GetDlgItemText(CProjSettingsGenPg::IDC_PROJECT_NAME, shown);
        EXPECT_EQ(shown, L"Kitchen");
        general.SetDlgItemText(CProjSettingsGenPg::IDC_PROJECT_NAME, L"Galley kitchen");
        general.SetDlgItemText(CProjSettingsGenPg::IDC_COMPONENT_ID, L"GK-2");
        // OK is pressed with the notes page in front, so the edits on the general page must
        // survive the change of page to be applied.
        CWnd& notes = Page(s, CProjSettingsSheet::NotesPage);
        notes.SetDlgItemText(CProjNotesPg::IDC_NOTES, L"Deliver Friday");
        s.PressButton(PSBTN_OK);
    });
    EXPECT_EQ(doc->GetProjectName(), L"Galley kitchen");
    EXPECT_EQ(doc->GetProjectComponentId(), L"GK-2");
    EXPECT_EQ(doc->GetProjSettings().GetNotes(), L"Deliver Friday");

    // A single Undo takes back all three fields, which shows that both pages went into one
    // command.
    GetCmdHistory().Undo();
    EXPECT_EQ(doc->GetProjectName(), L"Kitchen");
    EXPECT_EQ(doc->GetProjectComponentId(), L"K-1");
    EXPECT_TRUE(doc->GetProjSettings().GetNotes().IsEmpty());
    GetCmdHistory().Redo();
    EXPECT_EQ(doc->GetProjectName(), L"Galley kitchen");
    EXPECT_EQ(doc->GetProjectComponentId(), L"GK-2");
}

TEST_F(ProjSettingsSheetTest, AnImageWithoutAFileNameIsNotIncluded)
{
    struct Case
    {
        const wchar_t* file;
        bool included;
    };
    // Both cases use the same document. The first leaves the image excluded, so the second sheet
    // again opens with the file box disabled, as checked at the top of the action.
    for (const Case& c : {Case{L"", false}, Case{L"/pictures/front.png", true}})
    {
        CProjSettingsSheet sheet(*doc);
        Run(sheet, [&](CProjSettingsSheet& s) {
            CWnd& notes = Page(s, CProjSettingsSheet::NotesPage);
            EXPECT_FALSE(notes.GetDlgItem(CProjNotesPg::IDC_IMAGE_FILE)->IsWindowEnabled());
            notes.CheckDlgButton(CProjNotesPg::IDC_IMAGE_CHECK, BST_CHECKED);
            // CheckDlgButton only sets the mark and sends no notification, so the click message is
            // sent separately; the page enables the file box in response to it.
            notes.SendMessage(WM_COMMAND, MAKEWPARAM(CProjNotesPg::IDC_IMAGE_CHECK, BN_CLICKED));
            EXPECT_TRUE(notes.GetDlgItem(CProjNotesPg::IDC_IMAGE_FILE)->IsWindowEnabled());
            notes.SetDlgItemText(CProjNotesPg::IDC_IMAGE_FILE, c.file);
            s.PressButton(PSBTN_OK);
        });
        EXPECT_EQ(doc->GetProjSettings().IncludesImage(), c.included) << c.file;
    }
}

TEST_F(ProjSettingsSheetTest, CancelRecordsNothingAndTakesBackWhatThePagesRan)
{
    // Gives the history one entry from before the sheet, so a Cancel that undoes too much would
    // show.
    GetCmdHistory().Execute(std::make_shared<CSANew>(std::make_shared<CSubAssembly>(L"Base cabinets")));
    ASSERT_EQ(doc->GetSubAssemblies().size(), 1u);

    // Nothing ran while the sheet was open: the user's last action stays done.
    CProjSettingsSheet untouched(*doc);
    EXPECT_EQ(Run(untouched, [](CProjSettingsSheet& s) { s.PressButton(PSBTN_CANCEL); }), IDCANCEL);
    EXPECT_EQ(doc->GetSubAssemblies().size(), 1u);
    EXPECT_EQ(Entries(), 1u);

    CProjSettingsSheet sheet(*doc);
    Run(sheet, [&](CProjSettingsSheet& s) {
        Page(s, CProjSettingsSheet::GeneralPage)
            .SetDlgItemText(CProjSettingsGenPg::IDC_PROJECT_NAME, L"Changed");
        // Marks the point Cancel has to return to, so it comes before the command. Sub-assemblies
        // then go from 1 to 2, back to 1 on Cancel, and to 0 with the Undo at the end.
        s.BeginEditScope();
        GetCmdHistory().Execute(std::make_shared<CSANew>(std::make_shared<CSubAssembly>(L"Wall cabinets")));
        EXPECT_EQ(doc->GetSubAssemblies().size(), 2u);
        s.PressButton(PSBTN_CANCEL);
    });
    EXPECT_EQ(doc->GetSubAssemblies().size(), 1u) << "what the page did is taken back";
    EXPECT_TRUE(doc->GetProjectName().IsEmpty());
    ASSERT_TRUE(GetCmdHistory().CanUndo());
    GetCmdHistory().Undo();
    EXPECT_TRUE(doc->GetSubAssemblies().empty()) << "the action before the sheet is still the one to undo";
}

TEST_F(ProjSettingsSheetTest, ALockedProjectIsShownReadOnlyAndRecordsNothing)
{
    doc->GetProjectName() = L"Locked job";
    ASSERT_TRUE(doc->Lock());
    // Counted after the lock, so anything the lock itself records stays out of the comparison.
    const size_t before = Entries();
    CProjSettingsSheet sheet(*doc);
    // The warning comes from building the sheet, before it is shown, so it is already there to
    // check ahead of Run.
    ASSERT_EQ(prompts.GetQuestions().size(), 1u);
    EXPECT_EQ(prompts.GetQuestions().front().text, GetResourceText(CProjSettingsSheet::LockedWarningTextId));
    EXPECT_TRUE(sheet.IsReadOnly());
    bool generalEnabled = true;
    Run(sheet, [&](CProjSettingsSheet& s) {
        CWnd& general = Page(s, CProjSettingsSheet::GeneralPage);
        generalEnabled = general.IsWindowEnabled() != FALSE;
        // Text can be set from code in a disabled page too, so the boxes really hold new values
        // when OK is pressed and the document must still ignore them.
        general.SetDlgItemText(CProjSettingsGenPg::IDC_PROJECT_NAME, L"Renamed");
        general.SetDlgItemText(CProjSettingsGenPg::IDC_COMPONENT_ID, L"X-9");
        s.PressButton(PSBTN_OK);
    });
    EXPECT_FALSE(generalEnabled);
    EXPECT_EQ(doc->GetProjectName(), L"Locked job");
    EXPECT_TRUE(doc->GetProjectComponentId().IsEmpty());
    EXPECT_EQ(Entries(), before) << "no command for a locked project";
}

TEST_F(ProjSettingsSheetTest, MaterialChoicesListTheDatabaseAndTheEmptyChoiceIsTheNotSpecifiedSheetGood)
{
    database->Add(L"Birch Ply");
    database->Add(L"MDF");
    const auto birch = database->FindSheetGood(L"Birch Ply");
    // A material the database no longer has stays the project's until the user changes it.
    const auto retired = std::make_shared<CSheetGoodEx>(L"Retired Walnut");
    // Works on a copy of the settings; the document changes only when the copy is set back.
    ProjSettings settings = doc->GetProjSettings();
    settings.SetPrimaryMaterial(birch);
    settings.SetSecondaryMaterial(retired);
    doc->SetProjSettings(settings);

    CProjSettingsSheet keep(*doc);
    Run(keep, [&](CProjSettingsSheet& s) {
        CWnd& general = Page(s, CProjSettingsSheet::GeneralPage);
        // The first entry is the empty choice. The retired material is added only to the secondary
        // list, where the project uses it.
        EXPECT_EQ(Entries(general, CProjSettingsGenPg::IDC_PRIMARY_LIST),
                  (QStringList{QString(), QStringLiteral("Birch Ply"), QStringLiteral("MDF")}));
        EXPECT_EQ(Entries(general, CProjSettingsGenPg::IDC_SECONDARY_LIST),
                  (QStringList{QString(), QStringLiteral("Birch Ply"), QStringLiteral("MDF"),
                               QStringLiteral("Retired Walnut")}));
        EXPECT_EQ(general.IsDlgButtonChecked(CProjSettingsGenPg::IDC_PRIMARY_SHEET), BST_CHECKED);
        s.PressButton(PSBTN_OK);
    });
    // OK without touching the lists keeps the very same objects, including the one the database
    // cannot find.
    EXPECT_EQ(doc->GetProjSettings().GetPrimaryMaterial(), birch);
    EXPECT_EQ(doc->GetProjSettings().GetSecondaryMaterial(), retired);

    CProjSettingsSheet change(*doc);
    Run(change, [&](CProjSettingsSheet& s) {
        CWnd& general = Page(s, CProjSettingsSheet::GeneralPage);
        Choose(general, CProjSettingsGenPg::IDC_PRIMARY_LIST, L"");
        Choose(general, CProjSettingsGenPg::IDC_SECONDARY_LIST, L"MDF");
        s.PressButton(PSBTN_OK);
    });
    EXPECT_EQ(doc->GetProjSettings().GetPrimaryMaterial(), GetDefaultSheetGood())
        << "the empty choice is the default sheet good, never no material";
    EXPECT_EQ(doc->GetProjSettings().GetSecondaryMaterial(), database->FindSheetGood(L"MDF"));
    EXPECT_TRUE(prompts.GetQuestions().empty()) << "no part lies on a pinned diagram";
}

TEST_F(ProjSettingsSheetTest, AChangeOfAMaterialThatPinnedPartsUseIsAskedAndRefusalKeepsIt)
{
    database->Add(L"Birch Ply");
    database->Add(L"MDF");
    const auto birch = database->FindSheetGood(L"Birch Ply");
    ProjSettings settings = doc->GetProjSettings();
    settings.SetPrimaryMaterial(birch);
    doc->SetProjSettings(settings);
    auto* part = new CMilledPart();
    part->SetComponent(doc->GetRootComponent());
    part->SetMaterialMode(MaterialMode::Primary);
    // A pinned part in the primary role is what makes a change of the primary material a question.
    part->AddPinnedCopies(2);
    GetCmdHistory().Execute(std::make_shared<CPartInsert<CMilledPart>>(std::vector<CMilledPart*>{part}));

    // Queued before the sheet runs, since the question comes up while the choice is being made.
    prompts.AddAnswer(IDCANCEL);
    CProjSettingsSheet sheet(*doc);
    CString shownAfterRefusal;
    Run(sheet, [&](CProjSettingsSheet& s) {
        CWnd& general = Page(s, CProjSettingsSheet::GeneralPage);
        Choose(general, CProjSettingsGenPg::IDC_SECONDARY_LIST, L"MDF"); // no pinned part of that role
        Choose(general, CProjSettingsGenPg::IDC_PRIMARY_LIST, L"MDF");
        auto* list = static_cast<CComboBox*>(general.GetDlgItem(CProjSettingsGenPg::IDC_PRIMARY_LIST));
        // Read before OK, so it shows that the refusal put the old entry back in the list at once.
        list->GetLBText(list->GetCurSel(), shownAfterRefusal);
        s.PressButton(PSBTN_OK);
    });
    ASSERT_EQ(prompts.GetQuestions().size(), 1u) << "asked once, for the primary material";
    EXPECT_EQ(prompts.GetQuestions().front().text, GetResourceText(PinnedMaterialCheck::PinnedPartTextId));
    EXPECT_EQ(shownAfterRefusal, L"Birch Ply");
    EXPECT_EQ(doc->GetProjSettings().GetPrimaryMaterial(), birch);
    // Refusing the primary change does not undo the secondary one made just before it.
    EXPECT_EQ(doc->GetProjSettings().GetSecondaryMaterial(), database->FindSheetGood(L"MDF"));
}
