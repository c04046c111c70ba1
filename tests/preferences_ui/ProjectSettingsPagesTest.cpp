/*
 * Drives the project settings sheet as a user would and checks what reaches the document. The
 * sheet is modal, so each test hands Run a callback that works on the pages while the sheet is
 * open and closes it with OK; the assertions on the document follow once DoModal has returned.
 * Pages come from a static registry that the fixture fills and clears, and the bandings in their
 * lists come from a fake database installed as the global one. Prompts are answered from a script,
 * so a question raised by a page does not wait for a person.
 */
#include "tests/common/UiTestEnvironment.h"

#include "commands/CmdHistory.h"
#include "document/CPKRDoc.h"
#include "document/PartKinds.h"
#include "document/PartListCommands.h"
#include "document/ui/CProjSettingsSheet.h"
#include "foundation/ResourceText.h"
#include "materials/SimpleBanding.h"
#include "platform/core/Prompt.h"
#include "preferences/ui/AdvancedProjSettingsPg.h"
#include "preferences/ui/BVFSettingsPg.h"
#include "project/CMilledPart.h"
#include "project/DefaultMaterials.h"
#include "project/EdgeBandingChoice.h"
#include "tests/common/FakeDatabase.h"
#include "tests/common/FoundationTestSupport.h"

#include <QComboBox>
#include <QImage>
#include <QTimer>
#include <QWidget>

#include <functional>

namespace
{
// Adds a lookup by description to the fake database. The comparison is exact, the first of several
// equal descriptions wins, and text that matches nothing gives null.
class BandingDatabase : public FakeDatabase
{
public:
    std::shared_ptr<IBandingMaterial> Add(const wchar_t* name)
    {
        auto made = std::make_shared<SimpleBanding>(name);
        AddBanding(made);
        return made;
    }
    std::shared_ptr<IBandingMaterial> FindBandingByDescription(const CString& text) override
    {
        for (const auto& item : banding)
            if (item->GetDescription() == text)
                return item;
        return nullptr;
    }
};

class ProjectSettingsPagesTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The globals are in place before the document is made, and TearDown undoes them in
        // reverse, so the document is gone before the database and preferences are taken away.
        UserPrefsBase::SetInstance(new FakePrefs);
        database = new BandingDatabase;
        SetMaterialsDatabase(database);
        AdvancedProjSettingsPg::Register();
        BVFSettingsPg::Register();
        doc = std::make_unique<CPKRDoc>();
    }
    void TearDown() override
    {
        doc.reset();
        // Registration belongs to the class, not to a sheet, so it is cleared here to keep the
        // pages out of later tests in the same process.
        CProjSettingsSheet::RegisterPage(CProjSettingsSheet::AdvancedPage, nullptr);
        CProjSettingsSheet::RegisterPage(CProjSettingsSheet::BandingPage, nullptr);
        SetMaterialsDatabase(nullptr);
        UserPrefsBase::SetInstance(nullptr);
    }
    INT_PTR Run(CProjSettingsSheet& sheet, const std::function<void(CProjSettingsSheet&)>& whileOpen)
    {
        // A zero timer fires only once an event loop runs, and that is the loop DoModal starts, so
        // the callback finds the sheet open. Capturing by reference works because DoModal blocks
        // until the sheet closes. The callback has to press a closing button, or this call does
        // not return.
        QTimer::singleShot(0, [&] { whileOpen(sheet); });
        return sheet.DoModal();
    }
    static CWnd& Page(CProjSettingsSheet& sheet, CProjSettingsSheet::PageIndex index)
    {
        CPropertyPage* page = sheet.GetSettingsPage(index);
        // The page is made active before it is returned, so a picture grabbed afterwards shows it.
        sheet.SetActivePage(page);
        return *page;
    }
    // Sends the notification alone, with the id in the low word and BN_CLICKED in the high word.
    // It does not alter the button's check state, so a test sets that first.
    static void Click(CWnd& page, int id)
    {
        page.SendMessage(WM_COMMAND, MAKEWPARAM(id, BN_CLICKED),
                         reinterpret_cast<LPARAM>(page.GetDlgItem(id)->GetSafeHwnd()));
    }
    static void Choose(CWnd& page, int id, const CString& text)
    {
        // The assertions below return from this helper only, not from the calling test. findText
        // gives -1 for a description that is not in the list.
        auto* box = qobject_cast<QComboBox*>(pkui::GetWidget(page.GetDlgItem(id)));
        ASSERT_NE(box, nullptr);
        const int index = box->findText(QString::fromStdWString(text.str()));
        ASSERT_GE(index, 0);
        box->setCurrentIndex(index);
        // Qt emits activated only when a user picks an entry, not for setCurrentIndex, so the
        // signal is raised by hand to reach handlers that listen for it.
        Q_EMIT box->activated(index);
    }
    static QString Shown(CWnd& page, int id)
    {
        return qobject_cast<QComboBox*>(pkui::GetWidget(page.GetDlgItem(id)))->currentText();
    }
    static QString PicturePath(const char* name)
    {
        return QString::fromLatin1(PK_TEST_BINARY_DIR) + QLatin1Char('/') + QString::fromLatin1(name);
    }
    // A part banded with the primary banding on its front edge, kept on a pinned diagram.
    void AddPinnedPrimaryPart()
    {
        auto* part = new CMilledPart();
        part->SetComponent(doc->GetRootComponent());
        EdgeBandingChoice primary;
        primary.SetPrimary();
        // The edge stores the role "primary" and no material of its own, which ties the part to
        // the project's primary banding.
        part->GetOwnBanding().SetEdge(0, primary);
        part->AddPinnedCopies(1);
        // Inserting through the history makes this the first of the two entries counted at the end
        // of the test that uses it.
        GetCmdHistory().Execute(std::make_shared<CPartInsert<CMilledPart>>(std::vector<CMilledPart*>{part}));
    }

    CScriptedPromptProvider prompts;
    // Holds the address of prompts, so it must be declared after it; members are destroyed in
    // reverse order and the scope ends first.
    CPromptProviderScope scope{&prompts};
    BandingDatabase* database = nullptr;
    std::unique_ptr<CPKRDoc> doc;
};
} // namespace

TEST_F(ProjectSettingsPagesTest, TheAutoRotateMethodIsStoredOnOk)
{
    CProjSettingsSheet sheet(*doc);
    std::vector<CString> titles;
    Run(sheet, [&](CProjSettingsSheet& s) {
        for (int i = 0; i < s.GetPageCount(); ++i)
            titles.push_back(s.GetPage(i)->GetTitle());
        CWnd& page = Page(s, CProjSettingsSheet::AdvancedPage);
        EXPECT_TRUE(pkui::GetWidget(&s)->grab().toImage().save(PicturePath("project-settings-advanced.png")));
        // CheckDlgButton changes one button and leaves the rest of the group alone, so the old
        // radio is cleared by hand before the new one is set. The index in MethodRadios is also
        // the stored value: radio 2 gives rotationMode 2.
        page.CheckDlgButton(AdvancedProjSettingsPg::MethodRadios[0], BST_UNCHECKED);
        page.CheckDlgButton(AdvancedProjSettingsPg::MethodRadios[2], BST_CHECKED);
        Click(page, AdvancedProjSettingsPg::MethodRadios[2]);
        s.PressButton(PSBTN_OK);
    });
    EXPECT_EQ(titles.back(), L"Advanced");
    EXPECT_EQ(titles[titles.size() - 2], L"Banding");
    EXPECT_EQ(doc->GetProjSettings().GetOptimizationOptions().rotationMode, 2);
    EXPECT_TRUE(prompts.GetQuestions().empty()) << "nothing is pinned";
}

TEST_F(ProjectSettingsPagesTest, ABandingThatPinnedPartsUseIsAskedAndRefusalOrAFailedUnpinKeepsIt)
{
    const auto edge = database->Add(L"Birch edge");
    const auto oak = database->Add(L"Oak edge");
    ProjSettings settings = doc->GetProjSettings();
    settings.SetBandings(edge, nullptr);
    // Set directly and not through a command, so it adds nothing to the history count checked
    // below.
    doc->SetProjSettings(settings);
    AddPinnedPrimaryPart();

    prompts.AddAnswer(IDCANCEL);
    prompts.AddAnswer(IDOK); // agreed, but this project has no diagrams to unpin through
    prompts.AddAnswer(IDOK);
    CProjSettingsSheet sheet(*doc);
    QString afterRefusal;
    QString afterFailure;
    Run(sheet, [&](CProjSettingsSheet& s) {
        CWnd& page = Page(s, CProjSettingsSheet::BandingPage);
        EXPECT_EQ(Shown(page, BVFSettingsPg::IDC_PRIMARY),
                  QString::fromStdWString(edge->GetDescription().str()));
        EXPECT_TRUE(pkui::GetWidget(&s)->grab().toImage().save(PicturePath("project-settings-banding.png")));
        Choose(page, BVFSettingsPg::IDC_PRIMARY, oak->GetDescription());
        afterRefusal = Shown(page, BVFSettingsPg::IDC_PRIMARY);
        // The refusal has put the box back to the birch edge, so picking oak again is a fresh
        // change and asks again.
        Choose(page, BVFSettingsPg::IDC_PRIMARY, oak->GetDescription());
        afterFailure = Shown(page, BVFSettingsPg::IDC_PRIMARY);
        Choose(page, BVFSettingsPg::IDC_SECONDARY, oak->GetDescription()); // no pinned part of that role
        s.PressButton(PSBTN_OK);
    });
    const QString birch = QString::fromStdWString(edge->GetDescription().str());
    EXPECT_EQ(afterRefusal, birch);
    EXPECT_EQ(afterFailure, birch);
    // One question for the refused choice and two for the agreed one whose unpinning failed. The
    // secondary choice asks nothing.
    ASSERT_EQ(prompts.GetQuestions().size(), 3u);
    EXPECT_EQ(prompts.GetQuestions().front().text, GetResourceText(BVFSettingsPg::PinnedTextId));
    EXPECT_EQ(doc->GetProjSettings().GetPrimaryBanding(), edge);
    // The kept primary does not hold back the rest of the page: the secondary chosen in the same
    // session is still stored on OK.
    EXPECT_EQ(doc->GetProjSettings().GetSecondaryBanding(), oak);
    EXPECT_EQ(GetCmdHistory().GetEntries().size(), 2u) << "the part, then the sheet's one entry";
}

TEST_F(ProjectSettingsPagesTest, TheEmptyEntryIsTheNotSpecifiedBanding)
{
    const auto edge = database->Add(L"Birch edge");
    CProjSettingsSheet sheet(*doc);
    Run(sheet, [&](CProjSettingsSheet& s) {
        CWnd& page = Page(s, CProjSettingsSheet::BandingPage);
        // A real banding is chosen first, so that the empty entry has something to replace. The
        // stored result is the default banding object, not null.
        Choose(page, BVFSettingsPg::IDC_SECONDARY, edge->GetDescription());
        Choose(page, BVFSettingsPg::IDC_SECONDARY, L"");
        s.PressButton(PSBTN_OK);
    });
    EXPECT_EQ(doc->GetProjSettings().GetSecondaryBanding(), GetDefaultBanding());
}
