// The seeds of the text and small binary formats: stored objects, INI and language files, text
// files, lengths and money, check-out records, engine instances and jobs.
#include "SeedWriter.h"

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

namespace fs = std::filesystem;

namespace seeds
{
// Every persisted class as WriteObject stores a new one, and stock-row lists as older files hold
// them, one record repeated.
void ArchiveSeeds()
{
    // Each name serves twice, as the key for the runtime class lookup and as the seed's file name,
    // so it must match the registered class name exactly.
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
        // The class is looked up by name, which works only for classes linked into this tool and
        // registered. The unique_ptr owns the new object, and WriteObject merely borrows it.
        std::unique_ptr<CObject> object(CRuntimeClass::CreateObject(name));
        // A name that finds no class is reported and passed over, so the remaining seeds are still
        // written. The tool's exit code does not show it; only stderr does.
        if (!object)
        {
            std::fprintf(stderr, "no class %s\n", name);
            continue;
        }
        // Stored runs while the arguments of Seed are built, so a class that throws while storing
        // leaves no file at all, not a truncated one.
        try
        {
            // The leading zero byte picks the object reader, the same choice as reader 0 in the
            // list helper below. WriteObject puts the class in front of the body, so the reader
            // learns from the stream what to create.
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
        // Builds one seed from borrowed pointers: the choice byte, then the rows in the form that
        // reader expects. The same pointer may appear more than once, and null is allowed as a
        // row.
        return std::string(1, reader) + Stored([&](CArchive& ar) {
                   CObList rows;
                   for (CObject* object : objects)
                       rows.AddTail(object);
                   // Reader 0 expects a whole object, so the list goes in with its own class in
                   // front. The other readers already know they face a list and get just its body.
                   if (reader == 0)
                       ar.WriteObject(&rows);
                   else
                       rows.Serialize(ar);
                   // The rows are locals of ArchiveSeeds, so the list must let go of them and not
                   // delete them.
                   rows.RemoveAll();
               });
    };
    // Plain stack objects, shared by the four lists below. They have to outlive each call of the
    // helper, which keeps no copies.
    CSGSizeCost sheet(CDimension::FromInches(0.75), CMoney(30));
    CDimLumberSizeCost board(CDimension::FromInches(96), CMoney(12.5));
    CRoughLumberSizeCost rough(CDimension::FromInches(1), CMoney(4.25));
    // The sheet comes first and last. An MFC archive stores an object it has already written as a
    // reference to the first one, so this seed holds a back reference across another class.
    Seed("archive_objects", "row-objects", list(0, {&sheet, &board, &sheet}));
    Seed("archive_objects", "sheet-rows", list(1, {&sheet, &sheet}));
    // A null between two equal rows covers the empty entry in a row list.
    Seed("archive_objects", "board-rows", list(2, {&board, nullptr, &board}));
    // The middle row is of a class that does not belong in a rough lumber list, so the reader
    // meets a valid object of the wrong kind.
    Seed("archive_objects", "rough-rows", list(3, {&rough, &sheet, &rough}));
}

// Settings files as the private-profile layer writes them, each in its encoding.
void IniSeeds()
{
    // One scratch file serves all six rounds. Each round truncates it when it writes the start, so
    // nothing is carried over from the encoding before.
    const fs::path scratch = fs::temp_directory_path() / "pk_fuzz_seed.ini";
    const std::wstring path = FromUtf8(scratch.string()).str();
    // Runs in parallel with names, so the two arrays must keep the same length and order. The
    // first four entries are real prefixes; the last two are only labels that choose a start
    // below.
    const std::string marks[] = {"", "\xEF\xBB\xBF", "\xFF\xFE", "\xFE\xFF", "utf16-unmarked", "\xE9"};
    const char* names[] = {"utf8", "utf8-marked", "utf16le", "utf16be", "utf16le-unmarked", "cp1252"};
    for (size_t i = 0; i < std::size(marks); ++i)
    {
        // A start in the encoding, so the layer keeps it.
        std::string start;
        // The UTF-16 starts hold zero bytes, so the length is passed explicitly; a bare literal
        // would end at the first zero. "[S]" with CR and LF is 5 characters of 2 bytes, hence 10.
        // The big-endian form has the zero first in each pair. In the last special case, E9
        // followed by CR is not valid UTF-8, so the file can only be read as a single-byte code
        // page.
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
        // The temporary stream is closed at the end of the statement, so the bytes are on disk
        // before the profile calls below open the file.
        std::ofstream(scratch, std::ios::binary | std::ios::trunc) << start;
        WritePrivateProfileStringW(L"Window", L"Left", L"120", path.c_str());
        // The value carries its own quotes, which the Win32 profile functions strip when reading.
        // The en dash exists in code page 1252 too, so this line suits all six encodings.
        WritePrivateProfileStringW(L"Window", L"Title", L"\"Plankora \u2013 shop\"", path.c_str());
        WritePrivateProfileStringW(L"Recent", L"File1", L"/home/shop/Kitchen.pkp", path.c_str());
        // Round 5 is the code page 1252 file, which cannot hold U+65E5, so it gets a value with
        // just an e-acute. The others get a character outside that code page.
        WritePrivateProfileStringW(L"Recent", L"File2", i == 5 ? L"caf\u00e9" : L"Bad\u00e9 \u65e5",
                                   path.c_str());
        // The first byte is the round's index, 0 to 5, followed by the file exactly as the profile
        // layer left it.
        Seed("ini_file", names[i], std::string(1, static_cast<char>(i)) + FileBytes(scratch));
    }
    fs::remove(scratch);
}

// A language file and its abbreviations, as translators keep them.
void LanguageSeeds()
{
    const fs::path scratch = fs::temp_directory_path() / "pk_fuzz_seed_lang.ini";
    const std::wstring path = FromUtf8(scratch.string()).str();
    // The profile calls update a file that exists, so one left by an interrupted run would mix its
    // keys into the seed.
    fs::remove(scratch);
    WritePrivateProfileStringW(L"Language", L"Name", L"Fran\u00e7ais", path.c_str());
    WritePrivateProfileStringW(L"MaterialsTree", L"Banding", L"Bande de chant", path.c_str());
    // The doubled backslash puts a backslash and a letter t into the file, not a tab. A value
    // takes up one line, so the line break in the proposal title below is written as an escape as
    // well.
    WritePrivateProfileStringW(L"Menu", L"Copy", L"&Copier\\tCtrl+C", path.c_str());
    WritePrivateProfileStringW(L"Proposal", L"Title", L"Devis\\nligne deux", path.c_str());
    // Unlike the INI seeds, this one has no choice byte in front; the seed is the file itself.
    Seed("language_file", "french", FileBytes(scratch));
    fs::remove(scratch);
}

// Text files as CStdioFile writes them in each encoding and mode.
void TextSeeds()
{
    const fs::path scratch = fs::temp_directory_path() / "pk_fuzz_seed.txt";
    const std::wstring path = FromUtf8(scratch.string()).str();
    // Zero sets no encoding flag, which leaves the single-byte text form. The order counts, since
    // the index becomes part of the choice byte.
    const UINT encodings[] = {0, CFile::typeUtf8, CFile::typeUnicode};
    const UINT modes[] = {CFile::typeText, CFile::typeBinary};
    for (int m = 0; m < 2; ++m)
        for (int e = 0; e < 3; ++e)
        {
            fs::remove(scratch);
            {
                // The inner block ends the file's life before the bytes are read back and before
                // the next round removes it.
                CStdioFile file(path.c_str(), CFile::modeCreate | CFile::modeWrite | encodings[e] | modes[m]);
                file.WriteString(L"Part,Width,Length\n");
                // The single-byte round uses the one-half sign, which code page 1252 has. The
                // other two use characters that need a real Unicode encoding.
                file.WriteString(e == 0 ? L"Side,11 3/4\",30\u00bd\n" : L"Side,11 3/4\",30 \u65e5\u00e9\n");
                file.WriteString(L"last line without an end");
                file.Close();
            }
            // Encoding and mode folded into one number from 0 to 5: typeUnicode (2) in binary mode
            // (1) gives 2 + 3 * 1 = 5.
            const int choice = e + 3 * m;
            Seed("text_file", "encoding-" + std::to_string(choice),
                 std::string(1, static_cast<char>(choice)) + FileBytes(scratch));
        }
    fs::remove(scratch);
    // Read with the mark detected (choice + 6) and lone CRs as line ends (choice + 12): a marked
    // file under each encoding flag, and lines ended in every way.
    const std::string marked = "\xEF\xBB\xBFPart,Width\r\nSide,30 \xC3\xA9\rBack\r";
    // With lone CRs as line ends this reads as a, b, c, two empty lines and a last line without an
    // end.
    const std::string mixed = "a\rb\r\nc\n\r\rlast";
    for (int e = 0; e < 3; ++e)
    {
        // Choices 6 to 8 are the text-mode encodings 0 to 2 with detection added. The file always
        // has the UTF-8 mark, so under two of the three flags mark and flag disagree.
        Seed("text_file", "detect-" + std::to_string(e), std::string(1, static_cast<char>(e + 6)) + marked);
        // 18 is 6 + 12, so both extras are on: choices 18 to 20. This text has no mark to detect.
        Seed("text_file", "lone-cr-" + std::to_string(e), std::string(1, static_cast<char>(e + 18)) + mixed);
    }
}

// Length texts as each display style shows them: the display and flag bytes the target reads,
// then the text.
void LengthSeeds()
{
    // Inches, picked for their edges: 66.5 is 5 feet 6 1/2, 275.5906 is very nearly 7000 mm,
    // 1234.5625 ends in 9/16, and 143.999 becomes 144.00, a full 12 feet, when rounded to two
    // decimals.
    const double lengths[] = {0.5, 5.5, 66.5, 275.5906, 1234.5625, 143.999};
    for (int style = 1; style <= 5; ++style)
        for (const bool cad : {false, true})
        {
            DimensionDisplayFormat display;
            display.style = style;
            display.cadStyle = cad;
            display.decimals = style == 5 ? 1 : 2;
            // Format takes no arguments and works from this shared setting, so it must be set
            // before any text is made. The end of the function puts the default back for the seeds
            // that follow.
            DimensionDisplayFormat::SetCurrent(display);
            std::string bytes;
            // Range(1..5) of a word, Range(1..4), Range(0..max), then four one-byte switches.
            bytes += static_cast<char>(style - 1);
            // High byte of the little-endian word. A range that starts at 1 is stored less 1, so
            // style 5 is stored as 4 and the 3 below stands for 4.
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
                // The text matches the style and CAD flag in the bytes before it. Five styles, two
                // CAD settings and six lengths make 60 seeds, each with a 10-byte head.
                const std::string text = ToUtf8(CDimension::FromInches(lengths[i]).Format());
                Seed("length_text",
                     "style" + std::to_string(style) + (cad ? "-cad-" : "-") + std::to_string(i),
                     bytes + text);
            }
        }
    // Later seeds format lengths as well, so the last style of the loop must not stay in force.
    DimensionDisplayFormat::SetCurrent(DimensionDisplayFormat());
}

// Amounts as the program shows them, behind a two-byte word. The word's length is given explicitly
// because its second byte is zero.
void MoneySeeds()
{
    // Zero, more decimals than cents, an amount in the millions and a negative one. The position
    // gives the file its number, so new amounts belong at the end.
    const double amounts[] = {0, 12.3456, 1234567.89, -45.5};
    int n = 0;
    for (const double amount : amounts)
        Seed("money_text", "amount-" + std::to_string(n++),
             std::string("\3\0", 2) + ToUtf8(CMoney(amount).FormatText()));
}

// Each record is written by its own Store, with no choice byte in front.
void CheckoutSeeds()
{
    // A fully filled record, one with every field empty, and one with text outside ASCII.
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
    // Built by count, because a literal holding a zero byte would come out as an empty string.
    const std::string zero(1, '\0');
    // All three sections with their optional columns, so sizes, copies, costs and parameters are
    // all present.
    Seed("instance_reader", "cabinet",
         "ID,WIDTH,HEIGHT,COPIES,ORIENTED\nside,23.25,30,2,1\nshelf,22.5,11.25,4,0\n" + zero +
             "ID,WIDTH,HEIGHT,COPIES,COST\nply,96,48,3,60.5\n" + zero +
             "NAME,VALUE\nKERF,0.125\nTRIM,0.25\nFIRSTCUT,1\n");
    // The smallest form: only the required-looking columns and a single separator, so there is no
    // parameter section.
    Seed("instance_reader", "plain",
         "ID,WIDTH,HEIGHT\n1,10,20\n2,5,5\n" + zero + "ID,WIDTH,HEIGHT\nA,100,100\n");
}

// Small jobs in the byte form the engine target reads (words little-endian, as FuzzInput takes them).
void EngineSeeds()
{
    // Low byte first: 752 is 0x2F0 and becomes F0 02. Values must lie between 0 and 65535, as
    // higher bits are lost without notice.
    const auto word = [](int v) {
        return std::string{static_cast<char>(v & 0xFF), static_cast<char>(v >> 8)};
    };
    const auto byte = [](int v) { return std::string(1, static_cast<char>(v)); };
    // The fields have no names or tags in the bytes, so their order here must follow the order in
    // which the target reads them. One field too many or too few shifts everything behind it.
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
        // Runs once for each stock announced above: one for even jobs, two for odd jobs.
        for (int s = 0; s <= job % 2; ++s)
        {
            // Sixteenths of an inch, less the 1 inch minimum. The first stock stores 752 for 48
            // inches; the second stores 592 for 38 inches, 10 inches narrower.
            bytes += word(48 * 16 - 16 - 16 * s * 10); // width - 1 inch
            bytes += word(96 * 16 - 16);               // length - 1 inch
            bytes += word(4) + word(8);                // trims
            bytes += byte(s == 0) + word(2) + byte(1) + byte(1);
        }
        // Must stay one less than the number of rows in sizes, or the target reads a different
        // number of parts than are written.
        bytes += word(2); // parts - 1
        // Two sides in sixteenths and a count: 23 by 30, 11 1/4 by 22 1/2, and 3 by 40 inches.
        const int sizes[][3] = {{23 * 16, 30 * 16, 2}, {11 * 16 + 4, 22 * 16 + 8, 4}, {3 * 16, 40 * 16, 6}};
        // The sides are stored less 8 sixteenths, half an inch, and the count less 1, so 23 inches
        // goes in as 368 - 8 = 360.
        for (const auto& size : sizes)
            bytes += word(size[0] - 8) + word(size[1] - 8) + word(size[2] - 1) + word(job % 3);
        Seed("engine_job", "job-" + std::to_string(job), bytes);
    }
}
} // namespace seeds
