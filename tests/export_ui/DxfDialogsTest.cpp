// The DXF settings sheet, the export's folder prompt and what their choices do to the files the
// export writes, opened by ezdxf.
#include "tests/common/DialogChecks.h"
#include "tests/common/FoundationTestSupport.h"
#include "tests/common/PythonScript.h"

#include "diagrams/LayoutGeometry.h"
#include "export/DxfExporter.h"
#include "export/ui/DialogDxfExportHost.h"
#include "export/ui/DxfFolderConfDlg.h"
#include "export/ui/DxfSettingsSheet.h"
#include "foundation/CDimension.h"
#include "platform/core/TextEncoding.h"

#include <gtest/gtest.h>

namespace fs = std::filesystem;

namespace
{
// Puts known values straight into the fake's maps, without going through a dialog. Labels, colour
// 7 and the summary switch are also what the Restore Defaults test expects to come back, so a
// change here has to be matched there.
void SetDxfDefaults(FakePrefs& prefs)
{
    prefs.texts[PrefId::DxfSubstrateColor] = L"162";
    prefs.texts[PrefId::DxfPartsColor] = L"7";
    prefs.texts[PrefId::DxfPartsLayer] = L"Parts";
    prefs.texts[PrefId::DxfLabelsLayer] = L"Labels";
    prefs.texts[PrefId::DxfSummaryLayer] = L"Summary";
    prefs.texts[PrefId::DxfSubstrateLayer] = L"Substrate";
    for (int id :
         {PrefId::ExportDXFExportConfirm, PrefId::DxfImportIfAvailable, PrefId::DxfUseImportedPartsDXF,
          PrefId::DxfPreserveImportedHeader, PrefId::DxfIncludeLabels, PrefId::DxfIncludeSummary,
          PrefId::DxfIncludeSubstrate, PrefId::ExportAnsiFormat})
        prefs.switches[id] = true;
    // The one switch set to off. The first sheet test ticks its box and looks for the change both
    // in the preferences and in the folder of the written file.
    prefs.switches[PrefId::DxfSeparateMaterialFolders] = false;
}

using L = DxfLayersPg;
using G = DxfGeneralPg;

void SetText(CWnd& page, int id, const CString& text)
{
    page.SetDlgItemText(id, text);
}

// Answers the folder prompt with OK and records the messages.
class QuietHost : public IDxfExportHost
{
public:
    // The bool reference is left untouched, so the exporter sees the same remember state it passed
    // in. With OK as a fixed answer the export goes on without a window.
    FolderAnswer ConfirmFolder(const CString&, const CString&, const CString&, bool&) override
    {
        return FolderAnswer::Ok;
    }
    void EditSettings() override {}
    void ShowMessage(const CString& text) override { messages.push_back(text); }
    std::vector<CString> messages;
};

// The audited opening comes first and provides msp, which the two added lines read. Both print a
// sorted set on one line, so the output does not depend on the order of entities in the drawing.
// The colours are taken from POLYLINE entities alone, as layer=colour pairs.
const std::string LayersScript = EzdxfAuditedOpen + R"PY(
print('LAYERS', ' '.join(sorted({e.dxf.layer for e in msp})))
print('COLORS', ' '.join(sorted({'%s=%d' % (e.dxf.layer, e.dxf.color) for e in msp.query('POLYLINE')})))
)PY";

CDimension Inches(double inches)
{
    return CDimension::FromInches(inches);
}

// One 96 x 48 sheet with one part, exported with the settings the preferences hold.
fs::path ExportOneLayout(FakePrefs& prefs, const TempFolder& folder)
{
    auto dto = std::make_shared<LayoutGeometryDTO>();
    // The kind code and the material name come back in the folder name: the first sheet test looks
    // for SG_Birch there.
    dto->KindCode = L"SG";
    dto->MaterialName = L"Birch";
    dto->Thickness = Inches(0.75);
    dto->Width = Inches(96);
    dto->Height = Inches(48);
    dto->Count = 1;
    dto->CaptionLines = {L"Birch 3/4"};
    PartGeometryRecord part;
    // The edges are positions on the sheet, not sizes: from 2 to 22 and from 3 to 13 gives a part
    // 20 wide and 10 high, well inside the 96 x 48 sheet.
    part.Left = Inches(2);
    part.Bottom = Inches(3);
    part.Right = Inches(22);
    part.Top = Inches(13);
    part.Label = L"A";
    dto->PartGeometries = {part};
    QuietHost host;
    // The exporter gets its layer names, colours and target folder from the preferences, so
    // whatever the settings sheet saved before this call shows in the file.
    DxfExporter exporter(host, prefs, L"/p/Job.pkd", std::vector{dto},
                         {L"Shop", L"Today", L"Job", L"/p/Job.pkd"});
    exporter.Run();
    // An EXPECT and not an ASSERT, since gtest's fatal assertions need a function returning void.
    // The test for an empty list below therefore guards the index, and an empty path tells the
    // caller that nothing was written.
    EXPECT_EQ(exporter.GetWrittenFiles().size(), 1u);
    if (exporter.GetWrittenFiles().empty())
        return fs::path();
    (void)folder;
    return fs::path(exporter.GetWrittenFiles()[0].str());
}
} // namespace

class DxfSettingsSheetTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        SetDxfDefaults(prefs);
        // Set here and not among the defaults, because the path differs with the temporary folder
        // of each test.
        prefs.texts[PrefId::DxfExportFolder] = folder.Folder("out");
        fs::create_directories(folder.Path() / "out");
    }

    FakePrefs prefs;
    TempFolder folder;
};

// Follows the choices all the way: typed into the sheet, saved in the preferences on OK, read by
// the exporter, then read back from the drawing by Python.
TEST_F(DxfSettingsSheetTest, ChoicesOnBothPagesAreSavedOnOkAndReachTheWrittenDrawing)
{
    Scripted<DxfSettingsSheet> sheet(prefs);
    // Two steps, one for each page. The first ends by switching to page 1, and the second then
    // works on the layers page.
    sheet.steps = {[&](auto& s) {
                       CString caption;
                       s.GetWindowText(caption);
                       EXPECT_EQ(caption, CString(L"DXF Import/Export Settings"));
                       // With no Apply button shown, OK is the way to save the choices of both
                       // pages.
                       EXPECT_FALSE(IsShown(s, ID_APPLY_NOW));
                       G& general = s.GeneralPage();
                       EXPECT_EQ(TextOf(general, G::FolderLabelId), CString(L"DXF Export folder"));
                       EXPECT_EQ(TextOf(general, G::FolderId), folder.Folder("out"));
                       EXPECT_EQ(general.IsDlgButtonChecked(G::SeparateFoldersId), BST_UNCHECKED);
                       EXPECT_EQ(general.IsDlgButtonChecked(G::ImportIfAvailableId), BST_CHECKED);
                       ExpectLaidOutWell(s, "dxf-settings-general.png");
                       // Turns on a switch that the defaults hold off; its effect is checked
                       // twice, as a preference and as a material folder around the file.
                       general.CheckDlgButton(G::SeparateFoldersId, BST_CHECKED);
                       s.SetActivePage(1);
                   },
                   [&](auto& s) {
                       L& layers = s.LayersPage();
                       EXPECT_EQ(TextOf(layers, L::PartsLayerId), CString(L"Parts"));
                       EXPECT_EQ(TextOf(layers, L::SubstrateColorId), CString(L"162"));
                       ExpectLaidOutWell(s, "dxf-settings-layers.png");
                       // The new name has a space in it, so the test also shows that such a layer
                       // name passes through to the drawing unchanged.
                       SetText(layers, L::PartsLayerId, L"Cut parts");
                       SetText(layers, L::PartsColorId, L"3");
                       SetText(layers, L::SubstrateColorId, L"abc");
                       // Without labels the export should leave out the whole Labels layer, which
                       // the LAYERS line below confirms.
                       layers.CheckDlgButton(L::IncludeLabelsId, BST_UNCHECKED);
                       Click(s, IDOK);
                   }};
    EXPECT_EQ(sheet.DoModal(), IDOK);
    EXPECT_TRUE(prefs.switches[PrefId::DxfSeparateMaterialFolders]);
    EXPECT_EQ(prefs.texts[PrefId::DxfPartsLayer], CString(L"Cut parts"));
    EXPECT_EQ(prefs.texts[PrefId::DxfPartsColor], CString(L"3"));
    // A colour is kept as typed, as the settings always have.
    EXPECT_EQ(prefs.texts[PrefId::DxfSubstrateColor], CString(L"abc"));
    EXPECT_FALSE(prefs.switches[PrefId::DxfIncludeLabels]);
    EXPECT_EQ(prefs.texts[PrefId::DxfExportFolder], folder.Folder("out"));

    // The drawing has the renamed parts layer in its colour and no labels layer; ezdxf finds
    // no fault in it.
    const fs::path file = ExportOneLayout(prefs, folder);
    // Stops here when the export wrote nothing, as the lines below would otherwise work on an
    // empty path.
    ASSERT_FALSE(file.empty());
    // The parent folder carries the kind and the material, which is the visible result of ticking
    // the separate folders box on the general page.
    EXPECT_NE(file.parent_path().filename().string().find("SG_Birch"), std::string::npos) << file;
    const PythonRun run = RunPython(folder, LayersScript, {file.string()});
    // The output is printed on failure because RunPython joins the error stream to it, so a Python
    // traceback shows in the test log.
    ASSERT_EQ(run.status, 0) << run.output;
    // The match also proves that Labels is absent. The names are sorted, so Labels would stand
    // between "Cut parts" and "Substrate" and break this unbroken run of text.
    EXPECT_NE(run.output.find("LAYERS Cut parts Substrate Summary"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("Cut parts=3"), std::string::npos) << run.output;
}

// Runs the sheet three times over the same preferences. The order matters: the first two runs must
// leave the altered values alone, so that the third still has something to restore.
TEST_F(DxfSettingsSheetTest, RestoreDefaultsChangesOnlyThePageUntilOk)
{
    // Three values on the layers page are moved away from the defaults (Names for Labels, 5 for 7,
    // off for on), so a restore can be seen in the text, the colour and the check box.
    prefs.texts[PrefId::DxfLabelsLayer] = L"Names";
    prefs.texts[PrefId::DxfPartsColor] = L"5";
    prefs.switches[PrefId::DxfIncludeSummary] = false;
    // Full copies of both maps. Comparing the whole maps later also catches a write to a
    // preference that this test does not name.
    const auto texts = prefs.texts;
    const auto switches = prefs.switches;

    // Restore Defaults, then Cancel: nothing changes.
    Scripted<DxfSettingsSheet> cancelled(prefs);
    cancelled.steps = {[](auto& s) { s.SetActivePage(1); },
                       [](auto& s) {
                           L& layers = s.LayersPage();
                           // The button belongs to the page, so the click goes to the page, while
                           // Cancel and OK below go to the sheet.
                           Click(layers, L::RestoreDefaultsId);
                           // The restored values stand in the controls at once, although the
                           // preferences still hold Names, 5 and off until OK.
                           EXPECT_EQ(TextOf(layers, L::LabelsLayerId), CString(L"Labels"));
                           EXPECT_EQ(TextOf(layers, L::PartsColorId), CString(L"7"));
                           EXPECT_EQ(layers.IsDlgButtonChecked(L::IncludeSummaryId), BST_CHECKED);
                           Click(s, IDCANCEL);
                       }};
    EXPECT_EQ(cancelled.DoModal(), IDCANCEL);
    EXPECT_EQ(prefs.texts, texts);
    EXPECT_EQ(prefs.switches, switches);

    // OK without visiting the layers page keeps the layer fields as they were.
    Scripted<DxfSettingsSheet> general(prefs);
    // OK is pressed on the first page straight away. The altered layer values have to survive, so
    // a page that was not visited must not save defaults or blanks over them.
    general.steps = {[](auto& s) { Click(s, IDOK); }};
    EXPECT_EQ(general.DoModal(), IDOK);
    EXPECT_EQ(prefs.texts, texts);
    EXPECT_EQ(prefs.switches, switches);

    // Restore Defaults, then OK: the layer defaults are saved; the folder stays.
    Scripted<DxfSettingsSheet> restored(prefs);
    restored.steps = {[](auto& s) { s.SetActivePage(1); },
                      [](auto& s) {
                          Click(s.LayersPage(), L::RestoreDefaultsId);
                          Click(s, IDOK);
                      }};
    EXPECT_EQ(restored.DoModal(), IDOK);
    // The same three fields that were altered above, now read from the preferences and not from
    // the controls.
    EXPECT_EQ(prefs.texts[PrefId::DxfLabelsLayer], CString(L"Labels"));
    EXPECT_EQ(prefs.texts[PrefId::DxfPartsColor], CString(L"7"));
    EXPECT_TRUE(prefs.switches[PrefId::DxfIncludeSummary]);
    // The folder is a field of the general page, so restoring the layers page has to leave it as
    // it was.
    EXPECT_EQ(prefs.texts[PrefId::DxfExportFolder], folder.Folder("out"));
}

// One table of cases is used twice: first on the dialog class itself, then through the host that
// the exporter talks to. Both layers must agree on what a button and the box mean.
TEST(DxfFolderPrompt, AnswersOkCancelOrChangeSettingsWithTheBoxState)
{
    struct Case
    {
        int button;
        bool tick;
        // What DoModal returns. Change Settings closes with IDOK just as OK does, so a caller
        // tells the two apart by IsChangeSettingsChosen, not by this value.
        INT_PTR result;
        bool change;
        // The box state reported afterwards. It can differ from tick: a cancelled prompt reports
        // false even when the box was ticked.
        bool checked;
        IDxfExportHost::FolderAnswer answer;
    };
    // OK and Cancel are tried with the box ticked, Change Settings both ways. In the last row the
    // tick is dropped, so cancelling cannot make the program remember an answer.
    const Case cases[] = {
        {IDOK, true, IDOK, false, true, IDxfExportHost::FolderAnswer::Ok},
        {DxfFolderConfDlg::ChangeSettingsId, true, IDOK, true, true,
         IDxfExportHost::FolderAnswer::ChangeSettings},
        {DxfFolderConfDlg::ChangeSettingsId, false, IDOK, true, false,
         IDxfExportHost::FolderAnswer::ChangeSettings},
        {IDCANCEL, true, IDCANCEL, false, false, IDxfExportHost::FolderAnswer::Cancel},
    };
    const CString message =
        L"Your DXF files will be saved in this folder:\n/home/shop/DXF/Kitchen/\n\nAny DXF "
        L"files already in that folder will be deleted.";
    // Limits the layout check and its picture to the first case; the texts are the same in all of
    // them.
    bool pictured = false;
    for (const Case& c : cases)
    {
        Scripted<DxfFolderConfDlg> prompt(CString(L"DXF Export"),
                                          CString(L"Remember my answer; Don't remind me again."), message);
        prompt.steps = {[&](auto& d) {
            EXPECT_EQ(TextOf(d, DxfFolderConfDlg::ChangeSettingsId), CString(L"Change export settings"));
            EXPECT_EQ(TextOf(d, DxfFolderConfDlg::MessageId), message);
            if (!pictured)
            {
                ExpectLaidOutWell(d, "dxf-folder-prompt.png");
                pictured = true;
            }
            // Sets the box in both directions, so the result does not depend on the state in which
            // the prompt opens.
            d.CheckDlgButton(DxfFolderConfDlg::CheckId, c.tick ? BST_CHECKED : BST_UNCHECKED);
            Click(d, c.button);
        }};
        EXPECT_EQ(prompt.DoModal(), c.result);
        EXPECT_EQ(prompt.IsChangeSettingsChosen(), c.change);
        EXPECT_EQ(prompt.GetChecked(), c.checked);
    }

    // The host gives the exporter the same answers from the real prompt.
    FakePrefs prefs;
    // Unlike QuietHost, this one opens the real prompt, which is why the presses below have to be
    // prepared in advance.
    DialogDxfExportHost host(prefs);
    for (const Case& c : cases)
    {
        // Must come before ConfirmFolder, which does not return until the prompt is closed. The
        // button is found by its text, so the case's id is turned into the caption first.
        PressInNextDialog(c.button == IDOK       ? QStringLiteral("OK")
                          : c.button == IDCANCEL ? QStringLiteral("Cancel")
                                                 : QStringLiteral("Change export settings"),
                          [&c](QWidget* modal) {
                              // Ticks the box but has no branch to clear it, so the unticked case
                              // relies on the prompt opening with a clear box when remember is
                              // false.
                              if (c.tick)
                                  Tick(modal, QStringLiteral("Remember my answer; Don't remind me again."));
                          });
        // Declared inside the loop so that a true left by one case cannot reach the next.
        bool remember = false;
        EXPECT_EQ(host.ConfirmFolder(L"DXF Export", L"Remember my answer; Don't remind me again.", message,
                                     remember),
                  c.answer);
        // Expects the same box state as from the dialog class, so Cancel must leave remember false
        // although the box was ticked.
        EXPECT_EQ(remember, c.checked);
    }
}

// The program has no help viewer: the sheet's and the prompt's Help buttons are there, with their
// text, but cannot be pressed.
TEST_F(DxfSettingsSheetTest, HelpIsShownButCannotBePressed)
{
    Scripted<DxfSettingsSheet> sheet(prefs);
    // Cancel ends the step, because the disabled Help button cannot close the window and DoModal
    // would keep waiting.
    sheet.steps = {[](auto& s) {
        ExpectHelpShownButDisabled(s, IDHELP);
        Click(s, IDCANCEL);
    }};
    EXPECT_EQ(sheet.DoModal(), IDCANCEL);

    Scripted<DxfFolderConfDlg> prompt(CString(L"DXF Export"), CString(L"Remember"), CString(L"Folder"));
    prompt.steps = {[](auto& d) {
        ExpectHelpShownButDisabled(d, DxfFolderConfDlg::HelpId);
        Click(d, IDCANCEL);
    }};
    EXPECT_EQ(prompt.DoModal(), IDCANCEL);
}
