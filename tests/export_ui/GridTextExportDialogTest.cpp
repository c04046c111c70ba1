// File, Export's dialog: the delimiter and sections it answers, and a file written with its
// delimiter read back by Python's csv module.
#include "tests/common/DialogChecks.h"
#include "tests/common/FoundationTestSupport.h"
#include "tests/common/PythonScript.h"

#include "export/DelimitedText.h"
#include "export/ui/CExportDlg.h"
#include "platform/core/TextEncoding.h"

#include <gtest/gtest.h>

namespace
{
// Each row's fields joined by "|", a row a line, read with the delimiter given.
const char* CsvScript = R"PY(
import csv, sys
delimiter = {'comma': ',', 'tab': '\t', 'semicolon': ';'}[sys.argv[2]]
with open(sys.argv[1], newline='', encoding='utf-8-sig') as f:
    for row in csv.reader(f, delimiter=delimiter):
        print('|'.join(row))
)PY";
} // namespace

// Two runs: one looks at the opening state and then ticks two sections, the other shows that
// Cancel throws a tick away.
TEST(GridTextExportDialog, StartsWithCommaAndNothingChosenAndAnswersWhatWasTicked)
{
    Scripted<CExportDlg> dialog;
    dialog.steps = {[](auto& d) {
        CString caption;
        d.GetWindowText(caption);
        EXPECT_EQ(caption, CString(L"File Export"));
        EXPECT_EQ(d.IsDlgButtonChecked(CExportDlg::CommaId), BST_CHECKED);
        EXPECT_EQ(TextOf(d, CExportDlg::SectionIds[CExportDlg::BandingRequirements]),
                  CString(L"Banding Requirements"));
        // Goes over the full list of section ids, so a section that opens ticked is named by its
        // id in the failure text.
        for (int id : CExportDlg::SectionIds)
            EXPECT_EQ(d.IsDlgButtonChecked(id), BST_UNCHECKED) << id;
        ExpectLaidOutWell(d, "file-export.png");
        // Moves the choice away from the comma the dialog starts with, so the answers below cannot
        // be the default.
        Click(d, CExportDlg::TabId);
        Click(d, CExportDlg::SectionIds[CExportDlg::MilledParts]);
        Click(d, CExportDlg::SectionIds[CExportDlg::PricingSummary]);
        Click(d, IDOK);
    }};
    ASSERT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(dialog.GetDelimiterIndex(), CExportDlg::Tab);
    EXPECT_EQ(dialog.GetDelimiterText(), CString(L"\t"));
    // Goes through the whole range of sections and expects true for the two that were clicked and
    // false for the others. A box wired to the wrong section would fail at both places.
    for (int s = 0; s < CExportDlg::SectionCount; ++s)
        EXPECT_EQ(dialog.IsSectionChosen(static_cast<CExportDlg::Section>(s)),
                  s == CExportDlg::MilledParts || s == CExportDlg::PricingSummary)
            << s;

    Scripted<CExportDlg> cancelled;
    cancelled.steps = {[](auto& d) {
        // A section is ticked first, so the empty answer after Cancel comes from dropping the
        // choice and not from there being none.
        Click(d, CExportDlg::SectionIds[CExportDlg::LaborItems]);
        Click(d, IDCANCEL);
    }};
    EXPECT_EQ(cancelled.DoModal(), IDCANCEL);
    EXPECT_FALSE(cancelled.AnySectionChosen());
}

TEST(GridTextExportDialog, EachDelimiterWritesAFileCsvReadsBackToTheSameFields)
{
    struct Case
    {
        int button;
        // Passed to the Python script, where it is the key to the delimiter; it must match a key
        // in that script's dictionary.
        const char* name;
    };
    const Case cases[] = {
        {CExportDlg::CommaId, "comma"}, {CExportDlg::TabId, "tab"}, {CExportDlg::SemicolonId, "semicolon"}};
    // The fields hold each of the three delimiters: a comma in "Side, left", a tab and quotes in
    // the Top field, a semicolon in "a;b". Whatever delimiter is chosen, some field has to be
    // quoted for the reader to keep it whole. There is also an empty field between two others.
    const std::vector<TextRows> sections = {
        {{L"Parts"}, {L"Part", L"Qty", L"Size"}, {L"Side, left", L"2", L"3/4"}, {L"Top\t\"A\"", L"", L"a;b"}},
        {{L"Pricing"}, {L"Total", L"1 234,50"}}};
    for (const Case& c : cases)
    {
        Scripted<CExportDlg> dialog;
        dialog.steps = {[&c](auto& d) {
            Click(d, c.button);
            Click(d, IDOK);
        }};
        // The delimiter passed to the exporter below is the dialog's own answer, so the button and
        // the written character are tested together.
        ASSERT_EQ(dialog.DoModal(), IDOK);
        TempFolder folder;
        FakePrefs prefs;
        // Turns the ANSI format off, as the script decodes the file as UTF-8; its codec accepts a
        // byte-order mark but does not need one.
        prefs.switches[PrefId::ExportAnsiFormat] = false;
        const CString path = folder.File("export.txt");
        ASSERT_TRUE(GridTextExporter::Export({path, dialog.GetDelimiterText()}, sections, prefs));
        const PythonRun run = RunPython(folder, CsvScript, {ToUtf8(path), c.name});
        ASSERT_EQ(run.status, 0) << run.output;
        // The text is the same for the three delimiters, since the script joins the fields with
        // "|" again. After each section come three rows that hold a single space, which print as
        // lines of one space.
        EXPECT_EQ(run.output, "Parts\nPart|Qty|Size\nSide, left|2|3/4\nTop\t\"A\"||a;b\n \n \n \n"
                              "Pricing\nTotal|1 234,50\n \n \n \n")
            << c.name;
    }
}

// The program has no help viewer: Help is there, with its text, but cannot be pressed.
TEST(GridTextExportDialog, HelpIsShownButCannotBePressed)
{
    Scripted<CExportDlg> dialog;
    dialog.steps = {[](auto& d) {
        ExpectHelpShownButDisabled(d, CExportDlg::HelpId);
        Click(d, IDCANCEL);
    }};
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
}
