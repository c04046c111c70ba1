// dxf_bench: the DXF export of a layout of many sheets, each with a grid of parts of which every
// fourth carries an imported outline, composed and written to a temporary folder.
// Usage: [TMPDIR=folder] dxf_bench [sheets] (default 100); the files go below TMPDIR. The target
// is under 200 ms for 100 sheets.

#include "diagrams/LayoutGeometry.h"
#include "export/DxfEntities.h"
#include "export/DxfExporter.h"
#include "foundation/PreferenceIds.h"
#include "foundation/UserPrefsBase.h"
#include "project/CMilledPart.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <map>
#include <memory>
#include <vector>

namespace
{
constexpr long DefaultSheets = 100;
constexpr int PartsAcross = 8;
constexpr int PartsUp = 5;
constexpr int OutlineEvery = 4;
constexpr int HolesPerOutline = 6;
constexpr double MillisecondsPerSecond = 1000.0;

// Preferences held in memory, so the run neither reads nor changes a user's own. Texts and
// switches are kept by id; an id that was not set reads as an empty text or false, because the
// map's operator[] adds the missing entry. Numbers read as zero whatever was set, since their
// setters drop the value.
class BenchPrefs : public UserPrefsBase
{
public:
    std::map<int, CString> texts;
    std::map<int, bool> switches;
    bool IsFirstRun() override { return false; }
    // Hands out a reference into the map. Entries of a std::map stay where they are when others
    // are added, so the reference outlives later lookups, though SetString on the same id changes
    // the text behind it.
    const CString& GetString(int id) override { return texts[id]; }
    bool GetBool(int id) override { return switches[id]; }
    int GetInt(int) override { return 0; }
    double GetDouble(int) override { return 0.0; }
    void SetDouble(int, double) override {}
    void SetString(int id, const CString& value) override { texts[id] = value; }
    void SetBool(int id, bool value) override { switches[id] = value; }
    void SetInt(int, int) override {}
    void Toggle(int id) override { switches[id] = !switches[id]; }
    PrintSetupSettings& GetPrintSetup() override { return printSetup; }
    void SetPrintSetup(const PrintSetupSettings& settings) override { printSetup = settings; }
    void ResetPrinters() override {}
    void RegisterDxfLayerNames() override {}
    LabelSettings& GetLabelSettings() override { return labels; }
    bool IsMetric() override { return false; }
    void SaveProposalDefaults(const ProposalDefaults&, int, bool) override {}
    bool DeletePrefsFile() override { return true; }

    PrintSetupSettings printSetup;
    LabelSettings labels;
};

// Stands in for the user so that the export runs unattended: the folder is accepted at once and a
// message is kept instead of shown. Only the latest message remains, as each one replaces the one
// before.
class SilentHost : public IDxfExportHost
{
public:
    // Leaves the bool it gets by reference as the caller set it.
    FolderAnswer ConfirmFolder(const CString&, const CString&, const CString&, bool&) override
    {
        return FolderAnswer::Ok;
    }
    void EditSettings() override {}
    void ShowMessage(const CString& text) override { last = text; }
    CString last;
};

CDimension Inches(double inches)
{
    return CDimension::FromInches(inches);
}
} // namespace

int main(int argc, char** argv)
{
    // An argument that is not a number parses as 0 and is raised to 1, so it gives one sheet; the
    // default applies only when no argument is given.
    const long sheets = argc > 1 ? std::max(1L, std::strtol(argv[1], nullptr, 10)) : DefaultSheets;
    const auto folder = std::filesystem::temp_directory_path() / "plankora-dxf-bench";
    // Clears what an interrupted run may have left, so each run starts by writing into an empty
    // folder.
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);

    // One part serves all outlined places on all sheets. The geometry records keep its plain
    // address, so it has to outlive the diagrams and the exporter.
    CMilledPart outlined;
    outlined.SetWidth(Inches(10));
    outlined.SetLength(Inches(11));
    DxfDrawing outline;
    // Centres lie at 1 to 6 in along x and 2 in along y, so with the 0.25 in radius the holes stay
    // within the 10 by 11 in part.
    for (int i = 0; i < HolesPerOutline; ++i)
    {
        auto hole = std::make_shared<Dxf::CircleEntity>(L"Holes");
        hole->Center = {Inches(1 + i), Inches(2), Inches(0)};
        hole->Radius = Inches(0.25);
        outline.AddEntity(hole);
    }
    outlined.SetDxfOutline(outline);

    std::vector<std::shared_ptr<LayoutGeometryDTO>> diagrams;
    for (long s = 0; s < sheets; ++s)
    {
        auto dto = std::make_shared<LayoutGeometryDTO>();
        dto->KindCode = L"SG";
        dto->MaterialName = L"Birch Plywood";
        dto->Thickness = Inches(0.75);
        dto->Width = Inches(96);
        dto->Height = Inches(48);
        dto->Count = 1;
        dto->CaptionLines = std::vector<CString>(7, CString(L"Caption"));
        // Columns are 12 in apart and rows 9.6 in, which divides the 96 by 48 in sheet into 8 by 5
        // cells. Each part is 11 by 9 in, so the last one (x = 7, y = 4) spans 84 to 95 and 38.4
        // to 47.4.
        for (int x = 0; x < PartsAcross; ++x)
            for (int y = 0; y < PartsUp; ++y)
            {
                PartGeometryRecord part;
                part.Left = Inches(x * 12);
                part.Bottom = Inches(y * 9.6);
                part.Right = Inches(x * 12 + 11);
                part.Top = Inches(y * 9.6 + 9);
                part.Label = L"P";
                // Counts the parts column by column from 0 to 39 and outlines the multiples of 4,
                // 10 parts a sheet. For x = 1, y = 3 the number is 8, so that part gets the
                // outline.
                if ((x * PartsUp + y) % OutlineEvery == 0)
                {
                    part.Part = &outlined;
                    part.UsesOutline = true;
                }
                dto->PartGeometries.push_back(part);
            }
        diagrams.push_back(dto);
    }

    BenchPrefs prefs;
    prefs.texts[PrefId::DxfExportFolder] = CString((folder.wstring() + L"/").c_str());
    prefs.texts[PrefId::DxfPartsLayer] = L"Parts";
    prefs.texts[PrefId::DxfPartsColor] = L"7";
    for (int id : {PrefId::DxfUseImportedPartsDXF, PrefId::DxfIncludeLabels, PrefId::DxfIncludeSummary,
                   PrefId::DxfIncludeSubstrate})
        prefs.switches[id] = true;
    SilentHost host;
    DxfExporter exporter(host, prefs, L"/p/Bench.pkd", diagrams, {L"Bench", L"Client", L"Street", L"Date"});
    // Both clocks start after the layouts and the exporter are built, so only Run is timed.
    const auto start = std::chrono::steady_clock::now();
    const std::clock_t cpuStart = std::clock();
    exporter.Run();
    const double ms =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    // Each file is written whole and synced before it replaces the old one: on a busy disk the
    // waits for the syncs outweigh the work, which the processor time shows apart.
    const double cpuMs =
        MillisecondsPerSecond * static_cast<double>(std::clock() - cpuStart) / CLOCKS_PER_SEC;
    // The count comes from the exporter, not from the folder, so the folder can go before the
    // check and a failed run leaves no files behind either.
    const size_t written = exporter.GetWrittenFiles().size();
    std::filesystem::remove_all(folder);
    if (written != static_cast<size_t>(sheets))
    {
        std::fprintf(stderr, "dxf_bench: %zu of %ld files written\n", written, sheets);
        return 1;
    }
    std::printf("dxf_bench: %ld sheets, %d parts each: %.1f ms (processor %.1f ms)\n", sheets,
                PartsAcross * PartsUp, ms, cpuMs);
    return 0;
}
