// Writes the seed corpora of the fuzz targets with the program's own writers:
//   fuzz_seed_writer <corpus folder>
// Each target's seeds go to <corpus folder>/<target>/; the files are kept in the tree.
#include "FuzzLineItem.h"
#include "Vaultkeep/CheckoutDescriptor.h"
#include "commands/CmdHistory.h"
#include "diagrams/GeometryBasedStats.h"
#include "diagrams/IdenticalDiagramStack.h"
#include "diagrams/PinDiagramCmd.h"
#include "diagrams/SpawningDiagramCmdBase.h"
#include "diagrams/StockSpec.h"
#include "document/CPKRDoc.h"
#include "document/LockProjectCmd.h"
#include "document/PartKinds.h"
#include "document/PartListCommands.h"
#include "document/SubAssemblyCommands.h"
#include "foundation/CDimension.h"
#include "foundation/CMarkup.h"
#include "foundation/CMoney.h"
#include "foundation/DimensionDisplayFormat.h"
#include "foundation/IdentityMapper.h"
#include "foundation/RealArchive.h"
#include "foundation/TrimmedSize.h"
#include "grids/GridStateFile.h"
#include "import/CClipboardParser.h"
#include "import/MaterialImportFields.h"
#include "import/MaterialsImportFormat.h"
#include "import/PartsImportFormat.h"
#include "import/PartsTargetFields.h"
#include "materials/CDimLumberSizeCost.h"
#include "materials/CLaborMaterial.h"
#include "materials/CMaterials.h"
#include "materials/CNominalSize.h"
#include "materials/CRoughLumber.h"
#include "materials/CRoughLumberSizeCost.h"
#include "materials/CSGSizeCost.h"
#include "materials/CSawSetupEx.h"
#include "materials/CSheetGoodEx.h"
#include "materials/CVendor.h"
#include "materials/NMCategory.h"
#include "materials/PinnedItemsRegistry.h"
#include "materials/RoughLumberSizeCost.h"
#include "materials/SheetGoodSizeCost.h"
#include "materials/SimpleBanding.h"
#include "optimize/OptimizationOptions.h"
#include "optimize/ThicknessBasedOptTarget.h"
#include "optimize_bom/BOMOptMgr.h"
#include "optimize_bom/BOMOptMgrBlock.h"
#include "optimize_bom/IOptimizationProgress.h"
#include "optimize_bom/OptTargetsMgr.h"
#include "optimize_bom/OptimizationRun.h"
#include "optimize_manager/OptimizationResults.h"
#include "optimize_manager/OptimizationTarget.h"
#include "platform/concurrency/event.h"
#include "platform/core/CArchive.h"
#include "platform/core/CException.h"
#include "platform/core/CFile.h"
#include "platform/core/CObList.h"
#include "platform/core/CStdioFile.h"
#include "platform/core/PrivateProfile.h"
#include "platform/core/TextEncoding.h"
#include "project/CComponent.h"
#include "project/CLaborPart.h"
#include "project/CMilledPart.h"
#include "project/CNonMilledPart.h"
#include "project/CPartID.h"
#include "project/CSubAssembly.h"
#include "project/PanelGlueupPart.h"
#include "reports/BOM.h"
#include "reports/BandingBOM.h"
#include "reports/DimLumberBOM.h"
#include "reports/IOptimizedMaterialBOM.h"
#include "reports/LaborBOM.h"
#include "reports/NonMilledBOM.h"
#include "reports/RoughLumberBOM.h"
#include "reports/SheetGoodsBOM.h"
#include "tests/common/ArchiveBytes.h"
#include "tests/common/BandingBodyBytes.h"
#include "tests/common/FoundationTestSupport.h"
#include "tests/common/LegacyDatabaseWriter.h"
#include "tests/common/LegacyLayoutFiles.h"

#include <condition_variable>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace
{
namespace fs = std::filesystem;

fs::path g_corpus;

void Seed(const std::string& target, const std::string& name, const std::string& bytes)
{
    const fs::path folder = g_corpus / target;
    fs::create_directories(folder);
    std::ofstream(folder / name, std::ios::binary | std::ios::trunc) << bytes;
}

std::string FileBytes(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

std::string Stored(const std::function<void(CArchive&)>& write)
{
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        write(ar);
        ar.Close();
    }
    const std::vector<BYTE>& data = file.GetData();
    return std::string(data.begin(), data.end());
}

// Every persisted class as WriteObject stores a new one, and stock-row lists as older files hold
// them, one record repeated.
void ArchiveSeeds()
{
    const char* classes[] = {
        "CNonMilledMaterial",
        "CSheetGoodPS",
        "CSGPSSheet",
        "CSGPSSquareFoot",
        "CSGPSSquareMeter",
        "CSGPSBoard",
        "CSGPSLinealMeter",
        "CPricingScheme",
        "CDimLumberSizeCost",
        "CSGSizeCost",
        "CRoughLumberPS",
        "CRLPSBoardFoot",
        "CRLPSCubicFoot",
        "CRLPSSquareFoot",
        "CRLPSCubicMeter",
        "CRLPSSquareMeter",
        "CRoughLumberSizeCost",
        "CMaterialEx",
        "CSheetGoodEx",
        "CRoughLumber",
        "CNominalSize",
        "CDimLumberPS",
        "CDLPSBoardFoot",
        "CDLPSCubicFoot",
        "CDLPSBoard",
        "CDLPSLinealMeter",
        "CDLPSSquareFoot",
        "CDLPSLinealFoot",
        "CDLPSSquareMeter",
        "CDLPSCubicMeter",
        "CDLPSLinealInch",
        "CMilledMaterial",
        "CNMBanding",
        "CLaborMaterial",
        "CMaterialSizeCost",
        "CDimLumber",
        "CLumberEx",
        "CObList",
        "CStringList",
        "CStringArray",
    };
    for (const char* name : classes)
    {
        std::unique_ptr<CObject> object(CRuntimeClass::CreateObject(name));
        if (!object)
        {
            std::fprintf(stderr, "no class %s\n", name);
            continue;
        }
        try
        {
            Seed("archive_objects", name,
                 std::string(1, '\0') + Stored([&](CArchive& ar) { ar.WriteObject(object.get()); }));
        }
        catch (const CException&)
        {
            // Kinds that are only ever read in their older form have no writer of it.
        }
    }
    // The first byte picks the reader of the target: 0 objects, 1 to 3 the three row lists.
    const auto list = [](char reader, std::vector<CObject*> objects) {
        return std::string(1, reader) + Stored([&](CArchive& ar) {
                   CObList rows;
                   for (CObject* object : objects)
                       rows.AddTail(object);
                   if (reader == 0)
                       ar.WriteObject(&rows);
                   else
                       rows.Serialize(ar);
                   rows.RemoveAll();
               });
    };
    CSGSizeCost sheet(CDimension::FromInches(0.75), CMoney(30));
    CDimLumberSizeCost board(CDimension::FromInches(96), CMoney(12.5));
    CRoughLumberSizeCost rough(CDimension::FromInches(1), CMoney(4.25));
    Seed("archive_objects", "row-objects", list(0, {&sheet, &board, &sheet}));
    Seed("archive_objects", "sheet-rows", list(1, {&sheet, &sheet}));
    Seed("archive_objects", "board-rows", list(2, {&board, nullptr, &board}));
    Seed("archive_objects", "rough-rows", list(3, {&rough, &sheet, &rough}));
}

// Settings files as the private-profile layer writes them, each in its encoding.
void IniSeeds()
{
    const fs::path scratch = fs::temp_directory_path() / "pk_fuzz_seed.ini";
    const std::wstring path = FromUtf8(scratch.string()).str();
    const std::string marks[] = {"", "\xEF\xBB\xBF", "\xFF\xFE", "\xFE\xFF", "utf16-unmarked", "\xE9"};
    const char* names[] = {"utf8", "utf8-marked", "utf16le", "utf16be", "utf16le-unmarked", "cp1252"};
    for (size_t i = 0; i < std::size(marks); ++i)
    {
        // A start in the encoding, so the layer keeps it.
        std::string start;
        if (marks[i] == "utf16-unmarked")
            start = std::string("[\0S\0]\0\r\0\n\0", 10);
        else if (marks[i] == "\xFE\xFF")
            start = marks[i] + std::string("\0[\0S\0]\0\r\0\n", 10);
        else if (marks[i] == "\xFF\xFE")
            start = marks[i] + std::string("[\0S\0]\0\r\0\n\0", 10);
        else if (marks[i] == "\xE9")
            start = "; caf\xE9\r\n";
        else
            start = marks[i] + "[S]\r\n";
        std::ofstream(scratch, std::ios::binary | std::ios::trunc) << start;
        WritePrivateProfileStringW(L"Window", L"Left", L"120", path.c_str());
        WritePrivateProfileStringW(L"Window", L"Title", L"\"Plankora \u2013 shop\"", path.c_str());
        WritePrivateProfileStringW(L"Recent", L"File1", L"/home/shop/Kitchen.pkp", path.c_str());
        WritePrivateProfileStringW(L"Recent", L"File2", i == 5 ? L"caf\u00e9" : L"Bad\u00e9 \u65e5",
                                   path.c_str());
        Seed("ini_file", names[i], std::string(1, static_cast<char>(i)) + FileBytes(scratch));
    }
    fs::remove(scratch);
}

// A language file and its abbreviations, as translators keep them.
void LanguageSeeds()
{
    const fs::path scratch = fs::temp_directory_path() / "pk_fuzz_seed_lang.ini";
    const std::wstring path = FromUtf8(scratch.string()).str();
    fs::remove(scratch);
    WritePrivateProfileStringW(L"Language", L"Name", L"Fran\u00e7ais", path.c_str());
    WritePrivateProfileStringW(L"MaterialsTree", L"Banding", L"Bande de chant", path.c_str());
    WritePrivateProfileStringW(L"Menu", L"Copy", L"&Copier\\tCtrl+C", path.c_str());
    WritePrivateProfileStringW(L"Proposal", L"Title", L"Devis\\nligne deux", path.c_str());
    Seed("language_file", "french", FileBytes(scratch));
    fs::remove(scratch);
}

// Text files as CStdioFile writes them in each encoding and mode.
void TextSeeds()
{
    const fs::path scratch = fs::temp_directory_path() / "pk_fuzz_seed.txt";
    const std::wstring path = FromUtf8(scratch.string()).str();
    const UINT encodings[] = {0, CFile::typeUtf8, CFile::typeUnicode};
    const UINT modes[] = {CFile::typeText, CFile::typeBinary};
    for (int m = 0; m < 2; ++m)
        for (int e = 0; e < 3; ++e)
        {
            fs::remove(scratch);
            {
                CStdioFile file(path.c_str(), CFile::modeCreate | CFile::modeWrite | encodings[e] | modes[m]);
                file.WriteString(L"Part,Width,Length\n");
                file.WriteString(e == 0 ? L"Side,11 3/4\",30\u00bd\n" : L"Side,11 3/4\",30 \u65e5\u00e9\n");
                file.WriteString(L"last line without an end");
                file.Close();
            }
            const int choice = e + 3 * m;
            Seed("text_file", "encoding-" + std::to_string(choice),
                 std::string(1, static_cast<char>(choice)) + FileBytes(scratch));
        }
    fs::remove(scratch);
    // Read with the mark detected (choice + 6) and lone CRs as line ends (choice + 12): a marked
    // file under each encoding flag, and lines ended in every way.
    const std::string marked = "\xEF\xBB\xBFPart,Width\r\nSide,30 \xC3\xA9\rBack\r";
    const std::string mixed = "a\rb\r\nc\n\r\rlast";
    for (int e = 0; e < 3; ++e)
    {
        Seed("text_file", "detect-" + std::to_string(e), std::string(1, static_cast<char>(e + 6)) + marked);
        Seed("text_file", "lone-cr-" + std::to_string(e), std::string(1, static_cast<char>(e + 18)) + mixed);
    }
}

// Length texts as each display style shows them: the display and flag bytes the target reads,
// then the text.
void LengthSeeds()
{
    const double lengths[] = {0.5, 5.5, 66.5, 275.5906, 1234.5625, 143.999};
    for (int style = 1; style <= 5; ++style)
        for (const bool cad : {false, true})
        {
            DimensionDisplayFormat display;
            display.style = style;
            display.cadStyle = cad;
            display.decimals = style == 5 ? 1 : 2;
            DimensionDisplayFormat::SetCurrent(display);
            std::string bytes;
            // Range(1..5) of a word, Range(1..4), Range(0..max), then four one-byte switches.
            bytes += static_cast<char>(style - 1);
            bytes += '\0';
            bytes += static_cast<char>(3);
            bytes += '\0';
            bytes += static_cast<char>(display.decimals);
            bytes += '\0';
            bytes += '\0';                   // units shown
            bytes += static_cast<char>(cad); // CAD style
            bytes += '\1';                   // zero allowed
            bytes += '\1';                   // negatives allowed
            for (size_t i = 0; i < std::size(lengths); ++i)
            {
                const std::string text = ToUtf8(CDimension::FromInches(lengths[i]).Format());
                Seed("length_text",
                     "style" + std::to_string(style) + (cad ? "-cad-" : "-") + std::to_string(i),
                     bytes + text);
            }
        }
    DimensionDisplayFormat::SetCurrent(DimensionDisplayFormat());
}

void MoneySeeds()
{
    const double amounts[] = {0, 12.3456, 1234567.89, -45.5};
    int n = 0;
    for (const double amount : amounts)
        Seed("money_text", "amount-" + std::to_string(n++),
             std::string("\3\0", 2) + ToUtf8(CMoney(amount).FormatText()));
}

void CheckoutSeeds()
{
    const vaultkeep::CheckoutDescriptor records[] = {
        {L"ann", L"4a7d1ed4-1a2b-4c3d-9e8f-001122334455", L"PC-1234", L"front office"},
        {L"", L"", L"", L""},
        {L"J\u00f6rg M\u00fcller", L"uid", L"\u65e5\u672c", L"pop"},
    };
    int n = 0;
    for (const auto& record : records)
        Seed("checkout_record", "record-" + std::to_string(n++),
             Stored([&](CArchive& ar) { record.Store(ar); }));
}

// Instances as the bench folders hold them: items, bins and parameters split by zero bytes.
void InstanceSeeds()
{
    const std::string zero(1, '\0');
    Seed("instance_reader", "cabinet",
         "ID,WIDTH,HEIGHT,COPIES,ORIENTED\nside,23.25,30,2,1\nshelf,22.5,11.25,4,0\n" + zero +
             "ID,WIDTH,HEIGHT,COPIES,COST\nply,96,48,3,60.5\n" + zero +
             "NAME,VALUE\nKERF,0.125\nTRIM,0.25\nFIRSTCUT,1\n");
    Seed("instance_reader", "plain",
         "ID,WIDTH,HEIGHT\n1,10,20\n2,5,5\n" + zero + "ID,WIDTH,HEIGHT\nA,100,100\n");
}

// Small jobs in the byte form the engine target reads (words little-endian, as FuzzInput takes them).
void EngineSeeds()
{
    const auto word = [](int v) {
        return std::string{static_cast<char>(v & 0xFF), static_cast<char>(v >> 8)};
    };
    const auto byte = [](int v) { return std::string(1, static_cast<char>(v)); };
    for (int job = 0; job < 4; ++job)
    {
        std::string bytes;
        bytes += word(job == 0 ? 2 : 3); // kerf in sixteenths
        bytes += word(job % 3);          // first cut
        bytes += byte(job & 1);          // grain
        bytes += word(1);                // no padding
        bytes += word(job % 3);          // preferred style
        bytes += word(job);              // local optimization mode
        bytes += byte(1);                // its flag
        bytes += word(0);                // stock comparer
        bytes += byte(0);                // inventory first
        bytes += word(job % 2);          // stocks - 1
        for (int s = 0; s <= job % 2; ++s)
        {
            bytes += word(48 * 16 - 16 - 16 * s * 10); // width - 1 inch
            bytes += word(96 * 16 - 16);               // length - 1 inch
            bytes += word(4) + word(8);                // trims
            bytes += byte(s == 0) + word(2) + byte(1) + byte(1);
        }
        bytes += word(2); // parts - 1
        const int sizes[][3] = {{23 * 16, 30 * 16, 2}, {11 * 16 + 4, 22 * 16 + 8, 4}, {3 * 16, 40 * 16, 6}};
        for (const auto& size : sizes)
            bytes += word(size[0] - 8) + word(size[1] - 8) + word(size[2] - 1) + word(job % 3);
        Seed("engine_job", "job-" + std::to_string(job), bytes);
    }
}
// The database file as stored today, full and reduced, empty and with one item of most lists.
void MaterialsSeeds()
{
    for (bool filled : {false, true})
    {
        CMaterials database(true);
        database.ResetUnitNames();
        if (filled)
        {
            auto acme = std::make_shared<CVendor>(L"Acme");
            auto fourQuarter = NewNominalSize();
            fourQuarter->SetActualThickness(CDimension::FromInches(0.8125));
            fourQuarter->SetPureFractionName(L"4/4");
            auto birch = std::make_shared<CSheetGoodEx>(L"Birch");
            auto sheet = std::make_shared<SheetGoodSizeCost>();
            sheet->SetVendor(acme);
            birch->GetStockRows().push_back(sheet);
            database.GetCategoryList() = {NMCategoryUnspecified::GetInstance()};
            database.GetNominalSizeList() = {fourQuarter};
            database.GetSheetGoodList() = {birch};
            database.GetLaborList() = {std::make_shared<CLaborMaterial>(L"Sanding")};
            database.GetBandingList() = {std::make_shared<SimpleBanding>(L"Oak tape")};
            database.GetVendorList().push_back(acme);
            database.RefreshChoices();
        }
        const std::string suffix = filled ? "filled" : "empty";
        Seed("materials_file", "full-" + suffix, Stored([&](CArchive& ar) { database.Serialize(ar); }));
        Seed("materials_file", "reduced-" + suffix,
             Stored([&](CArchive& ar) { database.WriteReducedDatabase(ar); }));
    }
}

template <class Part>
Part* AddPart(CPKRDoc& doc, const wchar_t* description)
{
    auto* part = new Part();
    part->SetDescription(description);
    part->SetComponent(doc.GetRootComponent());
    GetCmdHistory().Execute(std::make_shared<CPartInsert<Part>>(std::vector<Part*>{part}));
    return part;
}

// Project files as the document saves them: empty, with parts of every kind, and locked.
void ProjectSeeds()
{
    const fs::path scratch = fs::temp_directory_path() / "pk_seed_project.pkd";
    const CString path(scratch.wstring());
    {
        CPKRDoc doc;
        doc.Save(path);
        Seed("project_file", "empty", FileBytes(scratch));
    }
    CPKRDoc doc;
    auto carcass = std::make_shared<CSubAssembly>(L"Carcass");
    GetCmdHistory().Execute(std::make_shared<CSANew>(carcass));
    AddPart<CMilledPart>(doc, L"Side")->SetSubAssembly(carcass);
    auto* panel = CreateMilledPartOfType(PartType::GluedUpPanel);
    panel->SetDescription(L"Top");
    panel->SetComponent(doc.GetRootComponent());
    GetCmdHistory().Execute(std::make_shared<CPartInsert<CMilledPart>>(std::vector<CMilledPart*>{panel}));
    AddPart<CNonMilledPart>(doc, L"Hinge");
    AddPart<CLaborPart>(doc, L"Assembly");
    auto component = std::make_shared<CComponent>(L"C1");
    component->SetQuantity(2);
    component->SetFilePath(L"/jobs/C1.pkd");
    auto* shelf = new CMilledPart();
    shelf->SetDescription(L"C1 shelf");
    shelf->SetComponent(component);
    shelf->SetFromComponent(true);
    component->SetMilledParts({shelf});
    doc.AddComponent(component);
    doc.SetCustomColumnCaptions({{62, L"Grain"}});
    doc.Save(path);
    Seed("project_file", "parts", FileBytes(scratch));
    GetCmdHistory().Execute(std::make_shared<LockProjectCmd>(false));
    doc.Save(path);
    Seed("project_file", "locked", FileBytes(scratch));
    fs::remove(scratch);
}
// A seed that cannot be made as described would seed nothing of what it is meant to.
[[noreturn]] void SeedFailed(const char* why)
{
    std::fprintf(stderr, "fuzz_seed_writer: %s\n", why);
    std::exit(1);
}

// A run's progress without a window: up at once, closed when the run says it has finished.
class SeedProgress : public IOptimizationProgress
{
public:
    bool RunModal(const Rows&, concurrency::event& ready) override
    {
        ready.set();
        std::unique_lock lock(m_mutex);
        m_done.wait(lock, [this] { return m_finished; });
        return true;
    }
    void RunFinished() override
    {
        std::lock_guard lock(m_mutex);
        m_finished = true;
        m_done.notify_all();
    }
    bool IsCancelRequested() override { return false; }
    void OnTargetStarted(std::uint32_t) override {}
    void OnTargetFinished(std::uint32_t) override {}

private:
    std::mutex m_mutex;
    std::condition_variable m_done;
    bool m_finished = false;
};

// A project over the optimization manager, optimized, with its sheet-good diagrams pinned, on a
// sheet good the session's database lacks (an open adds it there).
void PinnedProjectSeed()
{
    const fs::path scratch = fs::temp_directory_path() / "pk_seed_pinned.pkd";
    auto* prefs = new FakePrefs;
    prefs->switches[SpawningDiagramCmdBase::HideLayoutDupesPref] = true;
    UserPrefsBase::SetInstance(prefs);
    SetMaterialsDatabase(new CMaterials(false));
    {
        ProjectServices services;
        services.makeOptimization = [] { return std::make_unique<BOMOptMgrBlock>(); };
        CPKRDoc doc(std::move(services));
        const CDimension thickness = CDimension::FromInches(0.75);
        auto ply = std::make_shared<CSheetGoodEx>(L"Birch ply");
        CSawSetupEx saw;
        saw.SetKerf(CDimension::FromInches(0.125));
        ply->SetSawSetup(saw);
        auto sheet = std::make_shared<SheetGoodSizeCost>(thickness);
        sheet->SetTrimmedSize(
            TrimmedSize(CDimension::FromInches(48), CDimension::FromInches(96), CDimension(), CDimension()));
        sheet->SetUnitCost(CMoney(50.0));
        ply->GetStockRows().push_back(sheet);
        const struct
        {
            const wchar_t* description;
            double width, length;
            int copies;
        } parts[] = {{L"Side", 23.25, 34.5, 2}, {L"Shelf", 11.5, 33, 4}, {L"Door", 17.5, 30, 2}};
        // Each part whole before it goes in, so that the targets are made from what it is.
        std::vector<CMilledPart*> milled;
        for (const auto& row : parts)
        {
            auto* part = new CMilledPart();
            part->SetDescription(row.description);
            part->SetComponent(doc.GetRootComponent());
            part->SetOwnMaterial(ply);
            part->SetThickness(thickness);
            part->SetWidth(CDimension::FromInches(row.width));
            part->SetLength(CDimension::FromInches(row.length));
            part->SetCopies(row.copies);
            milled.push_back(part);
        }
        GetCmdHistory().Execute(std::make_shared<CPartInsert<CMilledPart>>(milled));
        SeedProgress progress;
        if (!OptimizeTargets(doc, TargetKindMask::All, progress))
            SeedFailed("the pinned project's parts could not be optimized");
        const auto manager = GetBOMOptMgr(doc.GetOptMgr());
        for (const auto& results : manager->GetResults(false))
            for (const auto& stack : std::vector(results->GetDiagramStacks()))
                GetCmdHistory().Execute(std::make_shared<PinDiagramCmd>(stack, 0));
        int pinned = 0;
        for (const auto& results : manager->GetResults(false))
            for (const auto& stack : results->GetDiagramStacks())
                pinned += stack->IsPinned() ? 1 : 0;
        if (pinned == 0)
            SeedFailed("the pinned project has no pinned diagram");
        doc.Save(CString(scratch.wstring()));
        GetCmdHistory().Clear();
    }
    Seed("project_file", "pinned", FileBytes(scratch));
    SetMaterialsDatabase(nullptr);
    UserPrefsBase::SetInstance(new FakePrefs);
    fs::remove(scratch);
}
// The project settings bodies of older project files, which no writer of today makes: each version
// with its own fields, attached and detached, over sheet goods by name and the names of the defaults.
void LegacySettingsSeeds()
{
    for (int version = 2; version <= 7; ++version)
        for (bool detached : {false, true})
        {
            const std::string body = Stored([&](CArchive& ar) {
                RealArchive w(ar);
                w.WriteInt(version).WriteUnsigned(0).WriteUnsigned(3).WriteString(L"Birch");
                w.WriteUnsigned(3)
                    .WriteString(L"Not Specified")
                    .WriteString(L"Kitchen")
                    .WriteString(L"Notes");
                if (version >= 3)
                {
                    w.WriteString(L"Oak Edge").WriteString(L"");
                    if (version < 6)
                        w.WriteUnsigned(0).WriteUnsigned(0).WriteUnsigned(0);
                    if (version == 4 || version == 5)
                        w.WriteUnsigned(0);
                }
                if (version == 5 || version == 6)
                    w.WriteUnsigned(1);
                if (version < 7)
                    w.WriteInt(0);
                else
                    OptimizationOptions().Serialize(w);
            });
            Seed("legacy_settings", "v" + std::to_string(version) + (detached ? "-detached" : ""),
                 std::string(1, static_cast<char>(detached ? 1 : 0)) + body);
        }
}
// Older project files, option blocks and databases, written byte by byte from their stored layouts.
void LegacySeeds()
{
    using namespace legacy_files;
    const auto text = [](const archive_bytes::Bytes& bytes) {
        return std::string(bytes.begin(), bytes.end());
    };
    struct Form
    {
        const char* name;
        uint32_t version;
        int settingsVersion;
        int optionsVersion;
        uint32_t schema;
    };
    for (const Form& f : {Form{"v4", 4, 3, 0, NewestSchema}, Form{"v5", 5, 4, 1, NewestSchema},
                          Form{"v6", 6, 5, 2, NewestSchema}, Form{"v7", 7, 6, 2, NewestSchema},
                          Form{"v7-object-lists", 7, 6, 2, ObjectListSchema}})
    {
        Project p;
        p.version = f.version;
        p.settingsVersion = f.settingsVersion;
        p.options.version = f.optionsVersion;
        p.schema = f.schema;
        Seed("legacy_project", f.name, text(File(p)));
        ClassTags tags;
        Seed("legacy_options", f.name, text(OptionsBlock(p.options, tags)));
    }
    Seed("legacy_materials", "schema-form", text(SchemaFormFile()));
    Seed("legacy_materials", "v1", text(VersionFormFile(1)));
    Seed("legacy_materials", "v2", text(VersionFormFile(2)));
    Seed("legacy_materials", "v1-stock", text(VersionFormFile(1, 0, StockLists())));
    Seed("legacy_materials", "v2-stock", text(VersionFormFile(2, 0, StockLists())));
}
// Locked older projects with their pick lists and layouts, written byte by byte from their stored
// layouts: every version, the object-list schema, older layout bodies and a stored banding bill.
void LegacyLayoutSeeds()
{
    using namespace legacy_layout_files;
    const auto text = [](const archive_bytes::Bytes& bytes) {
        return std::string(bytes.begin(), bytes.end());
    };
    for (uint32_t version : {4u, 5u, 6u, 7u})
        Seed("legacy_layouts", "v" + std::to_string(version), text(LockedFile(KitchenProject(version))));
    Seed("legacy_layouts", "v7-object-lists",
         text(LockedFile(KitchenProject(7, legacy_files::ObjectListSchema))));
    for (int body : {2, 3})
    {
        LockedProject locked = KitchenProject(6);
        locked.sheetGoods = {[body](Builder& b, ClassTags& tags) {
            SheetItem item;
            TopLevel layout = ThreePartSheet(2);
            layout.version = body;
            TopLevel repeat = ThreePartSheet();
            repeat.id = 2;
            repeat.duplicateId = 1;
            item.layouts = {layout, repeat};
            item.partNumbers = {1, 2};
            WriteSheetAggregate(b, tags, L"Birch Plywood", {item, item});
        }};
        Seed("legacy_layouts", "v6-body" + std::to_string(body), text(LockedFile(locked)));
    }
    LockedProject banded = KitchenProject(7);
    banded.bandingRows = {{L"Cherry Edge", 4}, {L"Not Specified", 2}};
    Seed("legacy_layouts", "v7-banding-bill", text(LockedFile(banded)));
    // A part off its sheet (damage) and a layout stored at the coordinates' lowest end.
    for (const bool offSheet : {true, false})
    {
        LockedProject locked = KitchenProject(7);
        locked.sheetGoods = {[offSheet](Builder& b, ClassTags& tags) {
            SheetItem item;
            TopLevel layout = ThreePartSheet();
            if (offSheet)
                layout.root.second->x = 500;
            else
                layout.root.x = static_cast<double>(INT32_MIN) / FixedPerInch;
            item.layouts = {layout};
            item.partNumbers = {1, 2};
            WriteSheetAggregate(b, tags, L"Birch Plywood", {item});
        }};
        Seed("legacy_layouts", offSheet ? "v7-part-off-sheet" : "v7-layout-at-lowest-x",
             text(LockedFile(locked)));
    }
}
// Each part class's current body, plain and filled in.
void PartSeeds()
{
    const std::vector<std::pair<std::string, unsigned>> kinds = {{"milled", PartType::Milled},
                                                                 {"other", PartType::OtherItem},
                                                                 {"labor", PartType::Labor},
                                                                 {"panel", PartType::GluedUpPanel}};
    for (size_t k = 0; k < kinds.size(); ++k)
        for (bool filled : {false, true})
        {
            std::unique_ptr<CPartEx> part;
            if (kinds[k].second == PartType::OtherItem)
                part = std::make_unique<CNonMilledPart>();
            else if (kinds[k].second == PartType::Labor)
                part = std::make_unique<CLaborPart>();
            else
                part.reset(CreateMilledPartOfType(kinds[k].second));
            if (filled)
            {
                part->SetDescription(L"Side \u00e9");
                part->SetCopies(3);
            }
            const std::string bytes = Stored([&](CArchive& ar) {
                RealArchive wrapper(ar);
                auto mapper = std::make_shared<IdentityMapper>(wrapper);
                part->SerializeBody(wrapper, mapper);
            });
            Seed("part_bodies", kinds[k].first + (filled ? "-filled" : "-plain"),
                 std::string(1, static_cast<char>(k)) + bytes);
        }
}
// Three stacks as a project file holds them, over parts numbered 1 and 2: two styles of one sheet
// layout in three copies, the same layout again, and one of a single copy.
void DiagramSeeds()
{
    CMilledPart first{CPartID(1)};
    CMilledPart second{CPartID(2)};
    IdentityMapper::PartList parts{&first, &second};
    auto birch = std::make_shared<CSheetGoodEx>(L"Birch");
    auto row = std::make_shared<SheetGoodSizeCost>(CDimension::FromInches(0.75));
    row->SetTrimmedSize(TrimmedSize(CDimension::FromInches(48), CDimension::FromInches(96),
                                    CDimension::FromInches(0.25), CDimension::FromInches(0.5)));
    birch->GetStockRows().push_back(row);
    const auto at = [](double inches) { return CDimension::FromInches(inches).GetFixedValue(); };
    auto geometries = std::make_shared<Diagram::Geometries>();
    (*geometries)[Diagram::StdLayout] = {
        std::make_shared<DrawnPart>(&first, CRect(at(0.5), at(0.25), at(10.5), at(5.25)), false),
        std::make_shared<DrawnPart>(&second, CRect(at(11), at(0.25), at(31), at(12.25)), true)};
    (*geometries)[3] = {
        std::make_shared<DrawnPart>(&second, CRect(at(0.5), at(0.25), at(20.5), at(12.25)), false)};
    Diagram::GeoStatsMap stats;
    stats[Diagram::StdLayout] = GeometryBasedStats(2, 20.0, 3, 21.0);
    stats[3] = GeometryBasedStats(1, 10.0, 2, 11.0);
    auto diagram = std::make_shared<Diagram>(StockSpec(birch, row, false), geometries, stats);
    auto stack = std::make_shared<IdenticalDiagramStack>(diagram, 3, PresentationState(), 3);
    PresentationState odd;
    odd.IsChecked = true;
    odd.IsFancyAnnotationStyle = true;
    stack->SetPresentationState(1, odd);
    auto single =
        std::make_shared<IdenticalDiagramStack>(diagram, 1, PresentationState(), Diagram::StdLayout);
    const std::string bytes = Stored([&](CArchive& ar) {
        RealArchive wrapper(ar);
        auto mapper =
            std::make_shared<IdentityMapper>(std::make_shared<IdentityMapper::PartList>(parts), wrapper);
        for (const auto& each : {stack, stack, single})
            IdentityMapper::SerializeRef(wrapper, mapper, each);
    });
    Seed("diagram_stacks", "stacks", bytes);
}
// A sheet-good target of parts 1 and 2 with a pinned stack, then its results: that stack and a new
// one on another row, each row counted by a bill row.
void ResultsSeeds()
{
    CMilledPart first{CPartID(1)};
    CMilledPart second{CPartID(2)};
    IdentityMapper::PartList parts{&first, &second};
    auto birch = std::make_shared<CSheetGoodEx>(L"Birch");
    std::vector<std::shared_ptr<SheetGoodSizeCost>> rows;
    for (double length : {96.0, 48.0})
    {
        auto row = std::make_shared<SheetGoodSizeCost>(CDimension::FromInches(0.75));
        row->SetTrimmedSize(TrimmedSize(CDimension::FromInches(48), CDimension::FromInches(length),
                                        CDimension(), CDimension()));
        birch->GetStockRows().push_back(row);
        rows.push_back(row);
    }
    PinnedItemsRegistry registry;
    auto target = std::make_shared<OptimizationTarget>(
        std::make_shared<ThicknessBasedOptTarget>(birch, CDimension::FromInches(0.75)), registry);
    target->AddPart(&first);
    target->AddPart(&second);
    const auto at = [](double inches) { return CDimension::FromInches(inches).GetFixedValue(); };
    OptimizationResults::Stacks stacks;
    OptimizationResults::LineItems items;
    for (const auto& row : rows)
    {
        auto geometries = std::make_shared<Diagram::Geometries>();
        (*geometries)[Diagram::StdLayout] = {
            std::make_shared<DrawnPart>(&first, CRect(0, 0, at(10), at(10)), false),
            std::make_shared<DrawnPart>(&second, CRect(at(11), 0, at(21), at(10)), true)};
        Diagram::GeoStatsMap stats;
        stats[Diagram::StdLayout] = GeometryBasedStats(2, 20.0, 3, 21.0);
        auto diagram = std::make_shared<Diagram>(StockSpec(birch, row, false), geometries, stats);
        stacks.push_back(
            std::make_shared<IdenticalDiagramStack>(diagram, 2, PresentationState(), Diagram::StdLayout));
        items.push_back(std::make_shared<FuzzLineItem>(row));
        items.back()->AddStack(stacks.back());
    }
    stacks.front()->Pin(registry);
    target->AddStack(stacks.front());
    target->SetOptimized(true);
    OptimizationResults results(target, stacks, items);
    Seed("optimization_results", "target-and-results", Stored([&](CArchive& ar) {
             RealArchive wrapper(ar);
             auto mapper =
                 std::make_shared<IdentityMapper>(std::make_shared<IdentityMapper::PartList>(parts), wrapper);
             IdentityMapper::SerializeRef(wrapper, mapper, target);
             results.Serialize(wrapper, mapper, FuzzLineItem::Make);
         }));
}
// Each of the six bills of a new project's bills of materials; a sheet-goods bill with the results
// of one target, its row and its stack over the two parts numbered 1 and 2; and a banding bill in
// the sectioned form of older project files.
void BillSeeds()
{
    BOM bom;
    const std::vector<std::pair<std::string, std::shared_ptr<BOMBase>>> bills = {
        {"sheet-goods", bom.GetSheetGoodsBOM()},
        {"dim-lumber", bom.GetDimLumberBOM()},
        {"rough-lumber", bom.GetRoughLumberBOM()},
        {"banding", bom.GetBandingBOM()},
        {"labor", bom.GetLaborBOM()},
        {"other-items", bom.GetNonMilledBOM()}};
    for (size_t i = 0; i < bills.size(); ++i)
        Seed("bills", bills[i].first,
             std::string(1, static_cast<char>(i)) + Stored([&](CArchive& ar) {
                 RealArchive wrapper(ar);
                 bills[i].second->Serialize(wrapper, std::make_shared<IdentityMapper>(wrapper));
             }));

    CMilledPart first{CPartID(1)};
    CMilledPart second{CPartID(2)};
    auto parts = std::make_shared<IdentityMapper::PartList>(IdentityMapper::PartList{&first, &second});
    auto birch = std::make_shared<CSheetGoodEx>(L"Birch");
    auto row = std::make_shared<SheetGoodSizeCost>(CDimension::FromInches(0.75));
    row->SetTrimmedSize(
        TrimmedSize(CDimension::FromInches(48), CDimension::FromInches(96), CDimension(), CDimension()));
    row->SetInventory(1);
    birch->GetStockRows().push_back(row);
    const auto at = [](double inches) { return CDimension::FromInches(inches).GetFixedValue(); };
    auto geometries = std::make_shared<Diagram::Geometries>();
    (*geometries)[Diagram::StdLayout] = {
        std::make_shared<DrawnPart>(&first, CRect(at(0), at(0), at(48), at(24)), false),
        std::make_shared<DrawnPart>(&second, CRect(at(0), at(24.125), at(30), at(36.125)), true)};
    Diagram::GeoStatsMap stats{{Diagram::StdLayout, GeometryBasedStats(2, 20.0, 3, 21.0)}};
    auto stack = std::make_shared<IdenticalDiagramStack>(
        std::make_shared<Diagram>(StockSpec(birch, row, false), geometries, stats), 2, PresentationState(),
        Diagram::StdLayout);
    PinnedItemsRegistry registry;
    auto target = std::make_shared<OptimizationTarget>(
        std::make_shared<ThicknessBasedOptTarget>(birch, CDimension::FromInches(0.75)), registry);
    target->AddPart(&first);
    target->AddPart(&second);
    SheetGoodsBOM sheets;
    auto entry = std::dynamic_pointer_cast<IOptimizedMaterialBOM>(sheets.FindOrAddLineItem(birch));
    auto item = entry->CreateLineItem(row);
    item->AddStack(stack);
    entry->AddResults(std::make_shared<OptimizationResults>(target, OptimizationResults::Stacks{stack},
                                                            OptimizationResults::LineItems{item}));
    sheets.RecalculateTotals();
    Seed("bills", "sheet-goods-results",
         std::string(1, '\0') + Stored([&](CArchive& ar) {
             RealArchive wrapper(ar);
             sheets.Serialize(wrapper, std::make_shared<IdentityMapper>(parts, wrapper));
         }));

    // Bill version, rows version and count, then one row: version, length and the banding's
    // older body (feet, half-inch overhang, 0.25 a foot marked up 10 %, vendor Woodline).
    const archive_bytes::Bytes older =
        archive_bytes::Builder().Int(1).Int(0).UInt(1).Int(1).Double(10.5).Append(
            SimpleBandingBody(L"Cherry", false, BandingInfo::Feet, L"Pre-glued"));
    Seed("bills", "banding-sections", std::string(1, '\6') + std::string(older.begin(), older.end()));
}
// The optimization manager's record: a rough-lumber target of two parts and a labor entry,
// stored for a locked project and for an open one.
void OptimizationBlockSeeds()
{
    std::deque<CMilledPart> parts;
    auto list = std::make_shared<IdentityMapper::PartList>();
    auto oak = std::make_shared<CRoughLumber>(CString(L"Red oak"));
    oak->AddSizeCost(std::make_shared<RoughLumberSizeCost>(CDimension::FromInches(0.875)));
    BOMOptMgr manager;
    for (int i = 1; i <= 3; ++i)
    {
        CMilledPart& part = parts.emplace_back(CPartID(i));
        part.SetOwnMaterial(oak);
        part.SetThickness(CDimension::FromInches(0.875));
        part.SetCopies(i);
        list->push_back(&part);
        if (i < 3)
            manager.AddMilledPart(part);
    }
    CLaborPart labor;
    labor.SetMaterial(std::make_shared<CLaborMaterial>(CString(L"Assembly")));
    labor.SetAmount(2.5);
    manager.AddLaborPart(labor);
    for (const bool locked : {false, true})
        Seed("optimization_block", locked ? "locked" : "open",
             std::string(1, static_cast<char>(locked ? 1 : 0)) + Stored([&](CArchive& ar) {
                 RealArchive wrapper(ar);
                 manager.Serialize(wrapper, locked, std::make_shared<IdentityMapper>(list, wrapper));
             }));
}
// Import: parts lists as text in each delimiter and encoding, stored formats of the current and
// the oldest version, the grids' clipboard rows, and part lines with their mapping bytes.
void ImportSeeds()
{
    const std::string lists[] = {
        "Description,Copies,Thick,Width,Length\r\nSide,2,3/4,12,30\r\n\"Top, front\",1,3/4,20,\"30\"\"\"\r\n",
        "Desc;Qty\n\"two\nlines\";3\n;\n",
        "\xEF\xBB\xBF"
        "A\tB\r\n'x'\t\"y\ty\"\r\n",
        std::string("\xFF\xFE"
                    "a\0,\0b\0\r\0\n\0",
                    12),
        "name@12|18mm MDF|\x93w\x94\r",
        // A quote left open before a later field's inch mark, and lone CR line ends with empty pieces.
        "1,\"Toe kick,4\r\n2,Door 24\" wide,2\r\n3,\"two\nlines\",1\r\n",
        "a,1\r\rb,2\r\r\rc,3\r",
    };
    for (size_t i = 0; i < std::size(lists); ++i)
        for (const char choice : {'\0', '\1', '\2', '\7'})
            Seed("import_lines", "list" + std::to_string(i) + "-" + std::to_string(choice),
                 choice + lists[i]);

    PartsImportFormat format(BuildMilledTargetFields());
    ImportOptions options{L"\t", true, L"", L"", true};
    format.SetOptions(options);
    PartsImportAdvancedOptions advanced;
    advanced.bandingInFourColumns = advanced.extractThickness = true;
    format.SetAdvancedOptions(advanced);
    format.GetFieldMap().at(PartsTargetField::Width)->SetUseDefault(false);
    format.GetFieldMap().at(PartsTargetField::Notes)->SetDefaultText(L"none");
    Seed("import_format_file", "version8.pkf", Stored([&](CArchive& ar) { format.Store(ar); }));
    Seed("import_format_file", "version0.pkf", Stored([](CArchive& ar) {
             ar << 0 << CString(L",") << 1;
             for (unsigned column = 0; column < 13; ++column)
                 ar << 0 << column << 0 << CString();
         }));

    MaterialsImportFormat materials(MaterialImportFields::BuildDefaultFormatFields());
    materials.SetOptions(options);
    MaterialsImportOptions materialsOptions;
    materialsOptions.method = MaterialsImportOptions::Replace;
    materialsOptions.onlyThisVendor = true;
    materialsOptions.vendor = L"Acme";
    materials.SetMaterialsOptions(materialsOptions);
    materials.GetFieldMap().at(MaterialTargetField::UnitCost)->SetColumn(3);
    Seed("materials_format_file", "version1.pkv", Stored([&](CArchive& ar) { materials.Store(ar); }));

    std::vector<ParsedFieldRecord> rows;
    AppendTwoTextRow(rows, L"Part #", L"Description");
    AppendTwoTextRow(rows, L"1", L"Side \"left\"\nnote");
    rows.back().AddBool(true);
    rows.back().AddDouble(2.5);
    rows.back().AddText(L"typed");
    for (const bool skip : {false, true})
    {
        const std::vector<uint8_t> block = CClipboardParser::BuildRowBlock(rows, skip);
        Seed("clipboard_records", skip ? "rows-skipped" : "rows", std::string(block.begin(), block.end()));
    }

    // Delimiter, header and "@" flags, the option bits, then a column per target field (24 and
    // more: not imported): description, copies, sizes, material type and name, rotation, banding.
    std::string mapping("\1\0\0\0", 4);
    for (const int column : {24, 24, 0, 1, 2, 3, 4, 5, 6, 7, 8})
        mapping += static_cast<char>(column);
    mapping += std::string(12, '\x18');
    Seed("part_lines", "milled", mapping + "Side,2,3/4,12,30,SG,Oak,1,1-1-0-0\r\n\r\nTop,x,3/4,20,30\r\n");
    Seed("part_lines", "kinds", mapping + "Hinge,4,,,,Other,Blum\r\nSand,1.5,,,,Labor,Finish\r\n");
    Seed("part_lines", "merge-beyond",
         mapping + "Side,999999999,3/4,12,30\r\nSide,999999999,3/4,12,30\r\nSide,999999999,3/4,12,30\r\n"
                   "Hinge,2000000000,,,,Other\r\nHinge,2000000000,,,,Other\r\nSand,1e308,,,,Labor\r\n");

    // Comma, no header, no "@"; option bits, behaviours, kinds, the confirmation, then a column per
    // materials field in ascending id (24: not imported): type, name, thickness, width, length,
    // cost, vendor, inventory, category, units, notes.
    const std::map<int, int> columns = {
        {MaterialTargetField::MaterialType, 0},    {MaterialTargetField::MaterialName, 1},
        {MaterialTargetField::ActualThickness, 2}, {MaterialTargetField::Width, 3},
        {MaterialTargetField::Length, 4},          {MaterialTargetField::UnitCost, 5},
        {MaterialTargetField::Vendor, 6},          {MaterialTargetField::Inventory, 7},
        {MaterialTargetField::Category, 8},        {MaterialTargetField::Units, 9},
        {MaterialTargetField::Notes, 10}};
    std::string materialMapping;
    for (const auto& [id, field] : MaterialImportFields::BuildDefaultFormatFields())
    {
        const auto column = columns.find(id);
        materialMapping += static_cast<char>(column == columns.end() ? 24 : column->second);
    }
    const std::string priceList = "Sheet Goods,Birch Ply,3/4,48,96,52.50,Acme,*,,,\r\n"
                                  "SG,birch ply,1/2,48,96,41,Acme,3,,,two\nlines\r\n"
                                  "DL,Oak,3/4,3 1/2,8',4.10,Bolt,,,,\r\n"
                                  "Rough Lumber,Walnut,4/4,,,9.75,,12.5,,,\r\n"
                                  "Other Items,Hinge,,,,2.10,Blum,,Hardware,Each,\r\n"
                                  "Labor,Assembly,,,,35,,,,,\r\n"
                                  "Banding,Oak Edge,,,,0.45,Acme,,,,\r\n"
                                  "Plywood?,x,abc,-1,0,free,,-3,,,\r\n";
    Seed("material_lines", "merge", std::string("\1\0\0\x06\x05\0\1", 7) + materialMapping + priceList);
    Seed("material_lines", "replace-vendor",
         std::string("\1\0\0\xC1\0\x3F\1", 7) + materialMapping + priceList);
    Seed("material_lines", "declined", std::string("\1\1\0\0\0\0\0", 7) + materialMapping + priceList);
}

// Grid state files of four-column grids: the first byte is the width the fuzz target reads with.
void GridStateSeeds()
{
    struct Arranged : GridState::ISource
    {
        GridState::ColumnStateRecord CaptureColumnState(GridState::Grid) override
        {
            return {{false, true, 0, 0}, {false, true, 1, 2}, {true, true, 2, -1}, {false, true, 3, 1}};
        }
        std::vector<int> GetBOMColumnOrder(int grid) override
        {
            return grid % 2 ? std::vector<int>{0, 1, 2, 3} : std::vector<int>{3, 0, 2, 1};
        }
    } arranged;
    // The width comes first, as a little-endian word.
    const std::string width = {'\x04', '\0'};
    Seed("grid_state", "version7", width + Stored([&](CArchive& ar) { GridState::Write(ar, arranged); }));
    // A column stored as outside the column set, and order keys that put a hidden column first.
    struct Odd : GridState::ISource
    {
        GridState::ColumnStateRecord CaptureColumnState(GridState::Grid) override
        {
            return {{false, true, 5, 0}, {false, false, 1, -1}, {true, true, 0, -1}, {false, true, 5, 1}};
        }
        std::vector<int> GetBOMColumnOrder(int) override { return {0, 1, 2, 3}; }
    } odd;
    Seed("grid_state", "version7-odd-orders",
         width + Stored([&](CArchive& ar) { GridState::Write(ar, odd); }));
}
} // namespace

int main(int argc, char** argv)
{
    if (argc != 2)
    {
        std::fprintf(stderr, "usage: fuzz_seed_writer <corpus folder>\n");
        return 2;
    }
    g_corpus = argv[1];
    ArchiveSeeds();
    IniSeeds();
    LanguageSeeds();
    TextSeeds();
    LengthSeeds();
    MoneySeeds();
    CheckoutSeeds();
    InstanceSeeds();
    EngineSeeds();
    // The preferences take over the object.
    UserPrefsBase::SetInstance(new FakePrefs);
    MaterialsSeeds();
    ProjectSeeds();
    PinnedProjectSeed();
    PartSeeds();
    LegacySettingsSeeds();
    LegacySeeds();
    LegacyLayoutSeeds();
    DiagramSeeds();
    ResultsSeeds();
    BillSeeds();
    OptimizationBlockSeeds();
    ImportSeeds();
    GridStateSeeds();
    UserPrefsBase::SetInstance(nullptr);
    return 0;
}
