// printing_bench: how long the whole report of a project of many parts takes to print to a PDF
// file (goal: 500 parts under 5 s), the layouts already optimized, on the offscreen platform, in
// user folders of its own.
// Usage: printing_bench [parts] (default 500).

#include "app/CMainFrame.h"
#include "app/CPKRView.h"
#include "app/CPlankoraApp.h"
#include "commands/CmdHistory.h"
#include "document/PartKinds.h"
#include "document/PartListCommands.h"
#include "document/ui/CProjectDoc.h"
#include "foundation/UserPrefsBase.h"
#include "materials/CDimLumber.h"
#include "materials/CMaterials.h"
#include "materials/CSheetGoodEx.h"
#include "materials/FindByName.h"
#include "optimize_bom/IOptimizationProgress.h"
#include "optimize_bom/OptTargetsMgr.h"
#include "optimize_bom/OptimizationRun.h"
#include "platform/concurrency/event.h"
#include "printing/PrintEngineBase.h"
#include "printing/PrintEngineFactory.h"
#include "printing/ui/ProjectPrintSource.h"
#include "printing/ui/ViewPrintJob.h"
#include "tests/common/QuietProgress.h"

#include <QApplication>

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <mutex>

namespace
{
constexpr long kDefaultParts = 500;
// The runs share one process and one set of layouts and each prints its own line, so a slower
// first run can be told from the later ones.
constexpr int kRuns = 3;

// Points the home and XDG variables below root, replacing values already set. It has to run before
// the QApplication and the program object exist, so that whatever they look up through these
// variables lands here.
void UseFreshUserFolders(const std::filesystem::path& root)
{
    for (const char* name : {"data", "config", "runtime", "Documents"})
        std::filesystem::create_directories(root / name);
    ::setenv("HOME", root.c_str(), 1);
    ::setenv("XDG_DATA_HOME", (root / "data").c_str(), 1);
    ::setenv("XDG_CONFIG_HOME", (root / "config").c_str(), 1);
    ::setenv("XDG_RUNTIME_DIR", (root / "runtime").c_str(), 1);
}
} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    const std::filesystem::path root = std::filesystem::temp_directory_path() / "plankora_printing_bench";
    // The folder name is the same for each run, so files left by an interrupted one are cleared
    // first.
    std::filesystem::remove_all(root);
    UseFreshUserFolders(root);
    QApplication qt(argc, argv);
    const long partCount = argc > 1 ? std::max(1L, std::strtol(argv[1], nullptr, 10)) : kDefaultParts;
    // Stays 1 unless the reports have been printed, so a missing view, document or database ends
    // as a failure.
    int status = 1;
    {
        // The block ends the program object's life before the folders are removed and before the
        // QApplication goes.
        CPlankoraApp app;
        if (!app.InitInstance())
            return 1;
        auto* frame = dynamic_cast<CMainFrame*>(AfxGetMainWnd());
        auto* view = frame ? dynamic_cast<CPKRView*>(frame->GetActiveView()) : nullptr;
        auto* document = frame ? dynamic_cast<CProjectDoc*>(frame->GetActiveDocument()) : nullptr;
        MaterialsBase* database = GetMaterialsDatabase();
        if (view && document && database)
        {
            CPKRDoc& project = document->GetProject();
            // The order matters: i % 3 picks the material here and also the thickness and width
            // below, so index 1 must stay the 0.5 in sheet and index 2 the 1.5 in wide lumber.
            const std::shared_ptr<CMilledMaterial> materials[] = {
                FindByName(database->GetSheetGoodList(), L"Birch Plywood"),
                FindByName(database->GetSheetGoodList(), L"MDF"),
                FindByName(database->GetDimLumberList(), L"Pine (Select)")};
            std::vector<CMilledPart*> parts;
            for (long i = 0; i < partCount; ++i)
            {
                auto* part = new CMilledPart();
                part->SetComponent(project.GetRootComponent());
                part->SetOwnMaterial(materials[i % 3]);
                CString description;
                description.Format(L"Part %ld", i + 1);
                part->SetDescription(description);
                // Parts 0, 1 and 2 come out as 0.75 x 4 x 10, 0.5 x 5 x 11 and 0.75 x 1.5 x 12 in.
                // The cycles of 3, 7 and 13 meet again after 273 parts, so part 273 has the
                // material and size of part 0.
                part->SetThickness(CDimension::FromInches(i % 3 == 1 ? 0.5 : 0.75));
                part->SetWidth(CDimension::FromInches(i % 3 == 2 ? 1.5 : 4.0 + static_cast<double>(i % 7)));
                part->SetLength(CDimension::FromInches(10.0 + static_cast<double>(i % 13)));
                part->SetCopies(1);
                parts.push_back(part);
            }
            GetCmdHistory().Execute(std::make_shared<CPartInsert<CMilledPart>>(parts));
            QuietProgress progress;
            // Done before the clock starts, so the times hold the printing and not the making of
            // the layouts.
            OptimizeTargets(project, TargetKindMask::All, progress);
            const CString pdf((root / "report.pdf").wstring().c_str());
            for (int run = 0; run < kRuns; ++run)
            {
                // The print source is built anew inside the timed span, so its construction is
                // counted. Each run writes to the same path.
                const auto start = std::chrono::steady_clock::now();
                const int pages = Printing::PrintToPdfFile(
                    pdf,
                    std::make_shared<Printing::ProjectPrintSource>(project, document->GetPathName(),
                                                                   view->GetViewMgr()),
                    Printing::PrintEngineKind::Document, Printing::PrintMode::Dialog);
                const double ms =
                    std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                        .count();
                std::printf("report of %ld parts: %d pages in %.0f ms\n", partCount, pages, ms);
            }
            // The inserted parts leave the project changed, and closing a frame with a modified
            // document normally asks whether to save. Nobody could answer that here.
            document->SetModifiedFlag(FALSE);
            status = 0;
        }
        // SendMessage returns only after the window has handled the close, so this is over before
        // the program object is destroyed.
        if (AfxGetMainWnd())
            frame->SendMessage(WM_CLOSE);
    }
    // Comes after the block so that files written during closing are removed too.
    std::filesystem::remove_all(root);
    return status;
}
