// The Proposal Setup dialog on a small project: OK records one undoable step, each page writes
// what it shows into the settings, the defaults follow undo, the logo is checked and previewed,
// and the language list names a language no file provides.
#include "tests/common/BilledProposalDoc.h"
#include "tests/common/DialogChecks.h"
#include "tests/common/FoundationTestSupport.h"
#include "tests/common/PromptChecks.h"
#include "tests/common/RecordingProposalPrefs.h"
#include "tests/common/TempFolder.h"
#include "tests/common/TranslatedTexts.h"

#include "commands/CmdHistory.h"
#include "foundation/PreferenceIds.h"
#include "foundation/ProposalDefaults.h"
#include "platform/core/Prompt.h"
#include "platform/core/TextEncoding.h"
#include "platform/ui/CComboBox.h"
#include "proposal_setup/CCompanyInfoPg.h"
#include "proposal_setup/CCustomerInfoPg.h"
#include "proposal_setup/CProposalGeneralPg.h"
#include "proposal_setup/CProposalSetupSheet.h"

#include <QColor>
#include <QImage>

namespace
{
using Sheet = Scripted<CProposalSetupSheet>;
// Ids of the edits that the tests read and fill by number on the company and customer pages.
constexpr int CompanyName = 543;
constexpr int CompanyCity = 545;
constexpr int CustomerName = 184;

using RecordingPrefs = RecordingProposalPrefs;

// Gives each test a document with known settings, preferences that record what is saved to them,
// and a command history on that document, so a test can apply the sheet and then undo it.
class ProposalSetupTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        prefs = new RecordingPrefs;
        UserPrefsBase::SetInstance(prefs);
        doc = std::make_unique<BilledProposalDoc>();
        doc->settings.projectID = L"J-17";
        // Makes the date edit start disabled, which the test of the general page checks.
        doc->settings.useCurrentDate = true;
        doc->settings.company.name = L"Oak & Co";
        doc->settings.SetLanguage(L"English");
        CreateCmdHistory(doc.get());
    }
    // Runs before the members are destroyed, so the history is dropped while its document still
    // exists.
    void TearDown() override
    {
        CreateCmdHistory(nullptr);
        UserPrefsBase::SetInstance(nullptr);
    }
    // Undoes until nothing is left and returns how many steps there were, which lets a test tell
    // one combined step from several. With an empty history it returns 0.
    int UndoAll()
    {
        int steps = 0;
        while (GetCmdHistory().CanUndo())
        {
            GetCmdHistory().Undo();
            ++steps;
        }
        return steps;
    }

    // Set in SetUp and used by the tests to look at recorded saves; the installed instance is
    // cleared in TearDown.
    RecordingPrefs* prefs = nullptr;
    std::unique_ptr<BilledProposalDoc> doc;
};
} // namespace

// Even an unchanged sheet must record a step when OK is pressed, so the count below is exactly 1
// and not 0.
TEST_F(ProposalSetupTest, OkWithoutAChangeIsStillOneUndoableStep)
{
    // Opens on the first page, and the last argument says that no preview is offered.
    Sheet sheet(doc.get(), 0, false);
    // The step runs while the sheet is open, so it has to end with a click that closes the sheet.
    sheet.steps = {[](Sheet& s) {
        EXPECT_FALSE(IsShown(s, CProposalSetupSheet::PreviewButtonId)) << "no preview to offer";
        EXPECT_EQ(s.GetPage(0)->GetTitle(), CString(L"General"));
        EXPECT_EQ(s.GetPage(1)->GetTitle(), CString(L"Customer Info"));
        EXPECT_EQ(s.GetPage(2)->GetTitle(), CString(L"Company Info"));
        ExpectLaidOutWell(s, "proposal-setup-general.png");
        Click(s, IDOK);
    }};
    ASSERT_EQ(sheet.DoModal(), IDOK);
    // The step in the history is looked for after Apply, which follows a DoModal that ended with
    // OK.
    sheet.Apply();
    EXPECT_TRUE(GetCmdHistory().GetUndoText().Find(L"Edit Proposal Settings") >= 0);
    EXPECT_EQ(UndoAll(), 1);
    // Looked at after the undo, so the last recorded save must carry no defaults whichever side
    // made it.
    EXPECT_TRUE(prefs->saved.back().scope == ProposalSettings::NoDefaults) << "no defaults were asked for";
}

TEST_F(ProposalSetupTest, TheGeneralPageWritesWhatItShows)
{
    // With true as the last argument the sheet shows its preview button.
    Sheet sheet(doc.get(), 0, true);
    sheet.steps = {[](Sheet& s) {
        CProposalGeneralPg& page = s.GetGeneralPage();
        EXPECT_EQ(TextOf(page, CProposalGeneralPg::ProjectId), CString(L"J-17"));
        EXPECT_FALSE(page.GetDlgItem(CProposalGeneralPg::DateEdit)->IsWindowEnabled());
        EXPECT_TRUE(IsShown(s, CProposalSetupSheet::PreviewButtonId));
        // Text can be set in the edit although it is disabled for the user, and the page must
        // still write it to the settings.
        page.SetDlgItemText(CProposalGeneralPg::DateEdit, L"March 3");
        page.SetDlgItemText(CProposalGeneralPg::Terms, L"Net 30");
        // Choosing this makes the validity a period, so 30 days is stored as a duration and
        // validityIsPeriod becomes true.
        Click(page, CProposalGeneralPg::ValidFor);
        page.SetDlgItemText(CProposalGeneralPg::Validity, L"30 days");
        Click(page, CProposalGeneralPg::ProjectTotal);
        Click(page, CProposalGeneralPg::Signature);
        // No OK click follows, because Preview closes the sheet itself.
        Click(s, CProposalSetupSheet::PreviewButtonId);
    }};
    ASSERT_EQ(sheet.DoModal(), IDOK) << "Preview ends the sheet as OK does";
    EXPECT_TRUE(sheet.IsPreviewRequested());
    sheet.Apply();
    const ProposalSettings& s = doc->settings;
    EXPECT_EQ(s.terms, CString(L"Net 30"));
    EXPECT_TRUE(s.useCurrentDate);
    EXPECT_EQ(s.proposalDate, CString(L"March 3")) << "a disabled date keeps its text";
    EXPECT_TRUE(s.validityIsPeriod);
    EXPECT_EQ(s.validity, CString(L"30 days"));
    // The ProjectTotal button stands for the ProjectSubTotal level. The cast gives both sides the
    // same integer type.
    EXPECT_EQ(s.detailLevel, static_cast<std::uint32_t>(ProposalSettings::ProjectSubTotal));
    EXPECT_TRUE(s.includeSignature);
}

TEST_F(ProposalSetupTest, ReturnAfterPreviewAloneIsOneStepThatUndoRestores)
{
    // Starts as false so that the single click turns it on; nothing else on the sheet is touched.
    prefs->switches[PrefId::ProposalRetAfterPreview] = false;
    Sheet sheet(doc.get(), 0, false);
    sheet.steps = {[](Sheet& s) {
        Click(s.GetGeneralPage(), CProposalGeneralPg::ReturnAfterPreview);
        Click(s, IDOK);
    }};
    ASSERT_EQ(sheet.DoModal(), IDOK);
    sheet.Apply();
    EXPECT_TRUE(prefs->switches[PrefId::ProposalRetAfterPreview]);
    EXPECT_EQ(UndoAll(), 1) << "the proposal and the preference in one step";
    // Undoing must take back the preference too, though it lives outside the document.
    EXPECT_FALSE(prefs->switches[PrefId::ProposalRetAfterPreview]);
}

TEST_F(ProposalSetupTest, CompanyDefaultsAreSavedAndTheirUndoWritesTheEarlierOnesBack)
{
    // Put in place before the sheet opens, so that Get Defaults finds values that differ from the
    // document's.
    prefs->texts[PrefId::ProposalCompanyName] = L"Default Shop";
    prefs->texts[PrefId::ProposalCompanyCity] = L"Duluth";
    Sheet sheet(doc.get(), 2, false);
    sheet.steps = {[](Sheet& s) {
        CCompanyInfoPg& page = s.GetCompanyPage();
        EXPECT_EQ(TextOf(page, CompanyName), CString(L"Oak & Co"));
        EXPECT_FALSE(page.GetDlgItem(CCompanyInfoPg::LogoFile)->IsWindowEnabled()) << "no logo";
        EXPECT_FALSE(page.IsPictureShown());
        // Replaces the name on the page, although the document had its own.
        Click(page, CCompanyInfoPg::GetDefaults);
        EXPECT_EQ(TextOf(page, CompanyName), CString(L"Default Shop"));
        EXPECT_EQ(TextOf(page, CompanyCity), CString(L"Duluth"));
        // A third name, different from both the document's and the default, so the checks below
        // can tell which one was saved.
        page.SetDlgItemText(CompanyName, L"Birch Works");
        Click(page, CCompanyInfoPg::SaveAsDefaults);
        ExpectLaidOutWell(s, "proposal-setup-company.png");
        Click(s, IDOK);
    }};
    ASSERT_EQ(sheet.DoModal(), IDOK);
    sheet.Apply();
    EXPECT_EQ(doc->settings.company.name, CString(L"Birch Works"));
    // Stops here if nothing was recorded, since back() needs at least one entry.
    ASSERT_FALSE(prefs->saved.empty());
    EXPECT_EQ(prefs->saved.back().scope, ProposalSettings::GeneralDefaults);
    EXPECT_EQ(prefs->saved.back().defaults.companyName, CString(L"Birch Works"));
    UndoAll();
    EXPECT_EQ(doc->settings.company.name, CString(L"Oak & Co"));
    // The save that undo makes carries Oak & Co, the name the document had before the edit.
    EXPECT_EQ(prefs->saved.back().defaults.companyName, CString(L"Oak & Co")) << "the earlier defaults";
}

// The logo passes three states: a damaged file when the sheet opens, no name while the logo is
// switched on, and at last a real picture.
TEST_F(ProposalSetupTest, TheLogoIsCheckedAndPreviewed)
{
    TempFolder temp;
    const std::string picture = temp.Native("logo.png");
    QImage image(40, 20, QImage::Format_RGB32);
    image.fill(QColor(200, 40, 40));
    ASSERT_TRUE(image.save(QString::fromStdString(picture)));
    // The name ends in .png but the content is plain text, so only a check of the content can turn
    // it down.
    const std::string notAPicture = temp.Native("notes.png");
    {
        // Closed before the sheet opens, so the text is on disk when the page reads the file.
        std::FILE* out = std::fopen(notAPicture.c_str(), "wb");
        ASSERT_NE(out, nullptr);
        std::fputs("not a picture", out);
        std::fclose(out);
    }
    CScriptedPromptProvider prompts;
    CPromptProviderScope scope(&prompts);
    // Two answers for two messages: the damaged file at opening, and the refused OK without a file
    // name.
    prompts.AddAnswer(IDOK);
    prompts.AddAnswer(IDOK);
    // Set before the sheet is created, so the page meets the bad file as soon as it opens.
    doc->settings.logoFile = FromUtf8(notAPicture);
    Sheet sheet(doc.get(), 2, false);
    // OK at the end of the first step is refused and the sheet stays open, which is why a second
    // step follows to complete it.
    sheet.steps = {
        [&](Sheet& s) {
            CCompanyInfoPg& page = s.GetCompanyPage();
            EXPECT_TRUE(Asked(prompts, L"missing or damaged")) << "a file that is no picture";
            EXPECT_FALSE(page.IsPictureShown());
            page.SetDlgItemText(CCompanyInfoPg::LogoFile, FromUtf8(picture));
            // Takes the text from the edit into the page, as leaving the field would. A failed
            // assertion leaves only this step, not the whole test.
            ASSERT_TRUE(page.UpdateData(TRUE));
            Click(page, CCompanyInfoPg::UseLogo); // off: the edit empties
            EXPECT_TRUE(TextOf(page, CCompanyInfoPg::LogoFile).IsEmpty());
            Click(page, CCompanyInfoPg::UseLogo); // on, with no name
            Click(s, IDOK);
        },
        [&](Sheet& s) {
            EXPECT_TRUE(Asked(prompts, L"Please enter an existing")) << "OK refused on the page";
            CCompanyInfoPg& page = s.GetCompanyPage();
            page.SetDlgItemText(CCompanyInfoPg::LogoFile, FromUtf8(picture));
            Click(s, IDOK);
        },
    };
    ASSERT_EQ(sheet.DoModal(), IDOK);
    // Read from the sheet's own settings, so no Apply is needed.
    EXPECT_EQ(sheet.GetSettings().logoFile, FromUtf8(picture));
}

TEST_F(ProposalSetupTest, ALanguageNoFileProvidesIsListedAsMissingAndAnotherChoiceLoadsItsTexts)
{
    // The plain pointer is kept to read the list of loaded languages at the end, while the scope
    // keeps these texts in use.
    auto* texts = new TranslatedTexts({}, true);
    TextsScope textsScope(texts);
    // The document and the saved preference name the same language, and the box for saving it as
    // default is expected to start checked.
    doc->settings.SetLanguage(L"Klingon");
    prefs->texts[PrefId::ProposalLanguage] = L"Klingon";
    Sheet sheet(doc.get(), 1, false);
    sheet.steps = {[&](Sheet& s) {
        CCustomerInfoPg& page = s.GetCustomerPage();
        auto* list = static_cast<CComboBox*>(page.GetDlgItem(CCustomerInfoPg::Language));
        ASSERT_NE(list, nullptr);
        CString shown;
        list->GetLBText(list->GetCurSel(), shown);
        EXPECT_EQ(shown, CString(L"[Missing!] Klingon"));
        EXPECT_EQ(page.IsDlgButtonChecked(CCustomerInfoPg::SaveAsDefault), BST_CHECKED);
        page.SetDlgItemText(CustomerName, L"Ada");
        const std::vector<CCustomerInfoPg::LanguageEntry>& entries = page.GetLanguages();
        // The list box shows the languages in the order of GetLanguages, so the index of an entry
        // is also its position in the list.
        for (size_t i = 0; i < entries.size(); ++i)
            if (entries[i].name == L"Deutsch")
                list->SetCurSel(static_cast<int>(i));
        Click(s, IDOK);
    }};
    ASSERT_EQ(sheet.DoModal(), IDOK);
    EXPECT_EQ(sheet.GetSettings().customer.name, CString(L"Ada"));
    EXPECT_EQ(sheet.GetSettings().GetLanguage(), CString(L"Deutsch"));
    // Checked first because back() needs an entry. Choosing a language must load its proposal
    // texts, not just store its name.
    ASSERT_FALSE(texts->loadedProposalLanguages.empty());
    EXPECT_EQ(texts->loadedProposalLanguages.back(), CString(L"Deutsch"));
    // Nobody touched the box, so it stays on for the new language as well.
    EXPECT_TRUE(sheet.GetCustomerPage().GetSaveAsDefault());
}
