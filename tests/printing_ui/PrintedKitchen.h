/*
 * Drives the real application and outside PDF command-line tools for the printing tests. The free
 * functions run a tool through the shell and turn its output into text, a page count or a picture.
 * The fixture starts the application in temporary folders, and its other helpers work on the
 * document and view that SetUp found. EnterKitchen looks up the materials first, inserts the parts
 * through the command history and optimizes last, after which Source gives the print engine its
 * input.
 */
#pragma once

// The program as a person starts it, in user folders of its own, with a small kitchen entered and
// optimized on the default database; and what the outside PDF tools read of a printed file.
#include "tests/common/FoundationTestSupport.h"
#include "tests/common/ProjectFixture.h"
#include "tests/common/TempFolder.h"
#include "tests/common/UiTestEnvironment.h"

#include "app/CMainFrame.h"
#include "app/CPKRView.h"
#include "app/CPlankoraApp.h"
#include "commands/CmdHistory.h"
#include "document/PartListCommands.h"
#include "document/ui/CProjectDoc.h"
#include "materials/CDimLumber.h"
#include "materials/CMaterials.h"
#include "materials/FindByName.h"
#include "materials/IBandingMaterial.h"
#include "optimize_bom/OptTargetsMgr.h"
#include "optimize_bom/OptimizationRun.h"
#include "printing/ui/ProjectPrintSource.h"
#include "project/CPartBanding.h"
#include "project/EdgeBandingChoice.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace printing_ui_test
{
// Runs a command and gives what it printed.
inline std::string Run(const std::string& command)
{
    // Error output is dropped and the exit status ignored, so a tool that cannot run shows only as
    // an empty string.
    std::string output;
    FILE* pipe = ::popen((command + " 2>/dev/null").c_str(), "r");
    if (!pipe)
        return output;
    char buffer[4096];
    // Reads until fread gives 0 and appends by length, so zero bytes in the output are kept.
    for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;)
        output.append(buffer, n);
    ::pclose(pipe);
    return output;
}

// With firstPage 0 the whole document is read; with lastPage 0 just the first page, so
// PdfText(pdf, 1) passes -f 1 -l 1. The closing dash sends the text to standard output, where Run
// picks it up.
inline std::string PdfText(const std::string& pdf, int firstPage = 0, int lastPage = 0)
{
    std::string range;
    if (firstPage > 0)
        range =
            " -f " + std::to_string(firstPage) + " -l " + std::to_string(lastPage > 0 ? lastPage : firstPage);
    return Run("pdftotext -layout" + range + " '" + pdf + "' -");
}

// Gives -1 when pdfinfo printed no "Pages:" line, for example for an unreadable file. The 6 skips
// the label itself, and atoi skips the blanks before the number.
inline int PdfPages(const std::string& pdf)
{
    const std::string info = Run("pdfinfo '" + pdf + "'");
    const size_t at = info.find("Pages:");
    return at == std::string::npos ? -1 : std::atoi(info.c_str() + at + 6);
}

// Widens each byte on its own, so the text has to be plain ASCII.
inline CString Wide(const std::string& text)
{
    return CString(std::wstring(text.begin(), text.end()).c_str());
}

// Beside the test program, for a look by eye.
inline std::string KeptPath(const std::string& name)
{
    return std::string(PK_TEST_BINARY_DIR) + "/" + name;
}

// A picture of one page, kept beside the test program.
inline bool KeepPagePicture(const std::string& pdf, int page, const std::string& name)
{
    // With -singlefile pdftoppm adds only ".png" to the stem, so the name is given without an
    // extension or page number.
    const std::string stem = KeptPath(name);
    Run("pdftoppm -png -r 60 -singlefile -f " + std::to_string(page) + " -l " + std::to_string(page) + " '" +
        pdf + "' '" + stem + "'");
    // Existence is asked first because file_size throws for a missing file.
    return std::filesystem::exists(stem + ".png") && std::filesystem::file_size(stem + ".png") > 0;
}

class PrintedKitchen : public ::testing::Test
{
protected:
    // The folders and variables must be in place before InitInstance, so that start-up already
    // runs with them. A failed assertion here skips the test body, but gtest still calls TearDown.
    void SetUp() override
    {
        for (const char* name : {"data", "config", "runtime", "Documents"})
            std::filesystem::create_directories(home.Path() / name);
        ::setenv("HOME", home.Path().c_str(), 1);
        ::setenv("XDG_DATA_HOME", (home.Path() / "data").c_str(), 1);
        ::setenv("XDG_CONFIG_HOME", (home.Path() / "config").c_str(), 1);
        ::setenv("XDG_RUNTIME_DIR", (home.Path() / "runtime").c_str(), 1);
        started = app.InitInstance() != FALSE;
        frame = dynamic_cast<CMainFrame*>(AfxGetMainWnd());
        view = frame ? dynamic_cast<CPKRView*>(frame->GetActiveView()) : nullptr;
        ASSERT_TRUE(started && view);
        ASSERT_NE(Document(), nullptr);
    }
    void TearDown() override
    {
        // Without a main window there is nothing to close, as after a failed start. The modified
        // flag is cleared first, since closing a changed document would ask whether to save it.
        if (AfxGetMainWnd() != nullptr)
        {
            if (CProjectDoc* doc = Document())
                doc->SetModifiedFlag(FALSE);
            frame->SendMessage(WM_CLOSE);
        }
    }

    // Null without a frame or when the active document is of another type. Project does not check
    // for that and relies on SetUp having asserted it.
    CProjectDoc* Document() const
    {
        return frame ? dynamic_cast<CProjectDoc*>(frame->GetActiveDocument()) : nullptr;
    }
    CPKRDoc& Project() const { return Document()->GetProject(); }

    // Sizes are in inches. The part is inserted by a command, as an edit in the program would be,
    // and the raw pointer passes to that command. A front band is set only if banding has been
    // looked up before; otherwise the request is silently dropped.
    void Part(std::shared_ptr<CMilledMaterial> material, const wchar_t* description, double thickness,
              double width, double length, int copies, bool bandedFront = false)
    {
        auto* part = new CMilledPart();
        part->SetComponent(Project().GetRootComponent());
        part->SetOwnMaterial(material);
        part->SetDescription(description);
        part->SetThickness(CDimension::FromInches(thickness));
        part->SetWidth(CDimension::FromInches(width));
        part->SetLength(CDimension::FromInches(length));
        part->SetCopies(copies);
        if (bandedFront && banding)
        {
            EdgeBandingChoice edge;
            edge.SetOwnMaterial(banding);
            part->GetOwnBanding().SetEdge(BandingSide::Front, edge);
        }
        GetCmdHistory().Execute(std::make_shared<CPartInsert<CMilledPart>>(std::vector<CMilledPart*>{part}));
    }

    // Two base and two wall cabinets: sides, bottoms, shelves, doors on birch plywood, drawer
    // parts on MDF, face frames on pine.
    void EnterKitchen()
    {
        // A failed ASSERT returns from this function only, and the calling test goes on unless it
        // checks for the failure.
        MaterialsBase* database = GetMaterialsDatabase();
        ASSERT_NE(database, nullptr);
        birch = FindByName(database->GetSheetGoodList(), L"Birch Plywood");
        mdf = FindByName(database->GetSheetGoodList(), L"MDF");
        pine = FindByName(database->GetDimLumberList(), L"Pine (Select)");
        banding = FindByName(database->GetBandingList(), L"Birch Veneer Edge Banding");
        ASSERT_TRUE(birch && mdf && pine && banding);
        Part(birch, L"Base side", 0.75, 23.25, 34.5, 4, true);
        Part(birch, L"Base bottom", 0.75, 23.25, 33, 2);
        Part(birch, L"Wall side", 0.75, 12, 30, 4);
        Part(birch, L"Shelf", 0.75, 11.5, 33, 4);
        Part(birch, L"Door", 0.75, 17.5, 30, 4);
        Part(mdf, L"Drawer side", 0.5, 4, 22, 8);
        Part(mdf, L"Drawer front", 0.5, 4, 15, 8);
        Part(pine, L"Stile", 0.75, 1.5, 30, 8);
        Part(pine, L"Rail", 0.75, 1.5, 33, 4);
        Project().GetProjectName() = L"Smith Kitchen";
        Optimize();
    }
    void Optimize()
    {
        HeadlessProgress progress;
        ASSERT_TRUE(OptimizeTargets(Project(), TargetKindMask::All, progress));
    }
    std::shared_ptr<Printing::ProjectPrintSource> Source()
    {
        return std::make_shared<Printing::ProjectPrintSource>(Project(), Document()->GetPathName(),
                                                              view->GetViewMgr());
    }

    // Both folders are declared before the application, so they are destroyed after it and still
    // exist while it shuts down.
    TempFolder home;
    TempFolder out;
    CPlankoraApp app;
    bool started = false;
    CMainFrame* frame = nullptr;
    CPKRView* view = nullptr;
    std::shared_ptr<CSheetGoodEx> birch;
    std::shared_ptr<CSheetGoodEx> mdf;
    std::shared_ptr<CDimLumber> pine;
    std::shared_ptr<IBandingMaterial> banding;
};
} // namespace printing_ui_test
