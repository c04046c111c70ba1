/*
 * Exports one sheet with DxfExporter and gives the file to two independent programs, to show that
 * it is valid DXF beyond this code's own reader. SetUp prepares a part with a drawn outline,
 * Export lays it out beside a plain part under a chosen display style and returns the file's path,
 * and each test then runs an outside program on that file. The program's exit status is checked
 * before its output, and the output is attached to the assertions so that a failure explains
 * itself. Python with ezdxf and an installed LibreCAD are needed.
 */
#include "ExportTestSupport.h"
#include "diagrams/LayoutGeometry.h"
#include "export/DxfEntities.h"
#include "export/DxfExporter.h"
#include "project/CMilledPart.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace fs = std::filesystem;

// Files the export writes, opened by outside readers: ezdxf audits them and reports what it
// found, LibreCAD prints them.
namespace
{
// Accepts the proposed folder and opens no dialogs, so an export runs through unattended.
class QuietHost : public IDxfExportHost
{
public:
    FolderAnswer ConfirmFolder(const CString&, const CString&, const CString&, bool&) override
    {
        return FolderAnswer::Ok;
    }
    void EditSettings() override {}
    void ShowMessage(const CString& text) override { messages.push_back(text); }
    std::vector<CString> messages;
};

// Follows the shared opening script, which has to supply doc, msp and extents. Types and layers
// are printed sorted, so the test can compare whole lines. Text is left out of the extents, which
// then measure the sheet and the parts alone.
const std::string AuditScript = EzdxfAuditedOpen + R"PY(
counts = {}
layers = set()
for e in msp:
    counts[e.dxftype()] = counts.get(e.dxftype(), 0) + 1
    layers.add(e.dxf.layer)
print('UNITS', doc.header.get('$INSUNITS', 0))
print('COUNTS', ' '.join('%s=%d' % kv for kv in sorted(counts.items())))
print('LAYERS', ' '.join(sorted(layers)))
box = extents(e for e in msp if e.dxftype() != 'TEXT')
print('EXTENTS %.3f %.3f %.3f %.3f' % (box.extmin.x, box.extmin.y, box.extmax.x, box.extmax.y))
for e in msp.query('POLYLINE'):
    print('CLOSED', int(e.is_closed), len(list(e.vertices)))
)PY";

bool Contains(const std::string& text, const std::string& part)
{
    return text.find(part) != std::string::npos;
}

class OutsideReaders : public ::testing::Test
{
protected:
    void SetUp() override
    {
        prefs.texts[PrefId::DxfExportFolder] = folder.Folder("out");
        prefs.switches[PrefId::ExportDXFExportConfirm] = false;
        fs::create_directories(folder.Path() / "out");
        // The part is 10 wide and 20 long, and its outline below is drawn with the length along x.
        part.SetWidth(Inches(10));
        part.SetLength(Inches(20));
        DxfDrawing outline;
        auto hole = std::make_shared<Dxf::CircleEntity>(L"Holes");
        hole->Center = {Inches(5), Inches(5), Inches(0)};
        hole->Radius = Inches(1);
        outline.AddEntity(hole);
        auto edge = std::make_shared<Dxf::PolylineEntity>(L"Edge");
        // Flag 1 closes a polyline in DXF, so four corners are enough and the first is not
        // repeated.
        edge->Flags = L"1";
        const double corners[][2] = {{0, 0}, {20, 0}, {20, 10}, {0, 10}};
        for (const auto& c : corners)
            edge->Vertices.emplace_back(L"Edge", Dxf::DxfPoint3D{Inches(c[0]), Inches(c[1]), Inches(0)});
        // A bulge belongs to the edge that starts at its vertex, here the one from (20, 0) to (20,
        // 10). It swells outward by 0.2 times half the edge, or 1 inch.
        edge->Vertices[1].Bulge = 0.2;
        outline.AddEntity(edge);
        // This header names millimetres (4), yet the layout must follow the display style: the
        // test expects unit 1 for decimal inches from the same part.
        outline.SetHeaderText(L"9\n$ACADVER\n1\nAC1009\n9\n$INSUNITS\n70\n4\n");
        part.SetDxfOutline(outline);
    }

    // A 96 x 48 sheet with an outlined part and a plain one, exported under the display style.
    fs::path Export(int style)
    {
        // Has to last until Run is done, since both the numbers and the unit in the file depend on
        // it.
        ScopedDisplayStyle display(style);
        auto dto = std::make_shared<LayoutGeometryDTO>();
        dto->KindCode = L"SG";
        dto->MaterialName = L"Birch";
        dto->Thickness = Inches(0.75);
        dto->Width = Inches(96);
        dto->Height = Inches(48);
        dto->Count = 1;
        dto->CaptionLines = {L"Birch 3/4", L"Grain", L"Vendor", L"Bin", L"Trim", L"Kerf", L"Padding"};
        PartGeometryRecord outlined;
        // 20 by 10, the size of the outline's corners.
        outlined.Left = Inches(2);
        outlined.Bottom = Inches(3);
        outlined.Right = Inches(22);
        outlined.Top = Inches(13);
        outlined.Label = L"A";
        // Points at the fixture's part, which outlives the export.
        outlined.Part = &part;
        outlined.UsesOutline = true;
        PartGeometryRecord plain;
        // Clear of the outlined part and inside the sheet, so the overall extents remain those of
        // the stock.
        plain.Left = Inches(30);
        plain.Bottom = Inches(0);
        plain.Right = Inches(90);
        plain.Top = Inches(40);
        plain.Label = L"B";
        dto->PartGeometries = {outlined, plain};
        QuietHost host;
        DxfExporter exporter(host, prefs, L"/p/Job.pkd", std::vector{dto},
                             {L"Job", L"Client", L"Street", L"Date"});
        exporter.Run();
        // One diagram must give exactly one file. Otherwise the path is empty, and the callers
        // stop on that before starting an outside program.
        if (exporter.GetWrittenFiles().size() != 1)
            return fs::path();
        return fs::path(exporter.GetWrittenFiles()[0].str());
    }

    TempFolder folder;
    MemoryPrefs prefs;
    CMilledPart part;
};
} // namespace

TEST_F(OutsideReaders, EzdxfOpensTheLayoutWithoutAuditErrorsAndFindsWhatWeDrew)
{
    struct Case
    {
        int style;
        const char* units;
        const char* extents;
    };
    // Extents of stock and parts: the stock from (0, 0) to (96, 48); 2.54 cm and 25.4 mm an inch.
    const Case cases[] = {
        {DimensionDisplayFormat::DecimalInches, "UNITS 1", "EXTENTS 0.000 0.000 96.000 48.000"},
        {DimensionDisplayFormat::Millimetres, "UNITS 4", "EXTENTS 0.000 0.000 2438.400 1219.200"},
        {DimensionDisplayFormat::Centimetres, "UNITS 5", "EXTENTS 0.000 0.000 243.840 121.920"}};
    for (const auto& c : cases)
    {
        const fs::path file = Export(c.style);
        ASSERT_FALSE(file.empty());
        const auto run = RunPython(folder, AuditScript, {file.string()});
        ASSERT_EQ(run.status, 0) << run.output;
        EXPECT_TRUE(Contains(run.output, c.units)) << run.output;
        // Stock, the outline's edge and the plain part; the hole; two labels and ten summary lines.
        EXPECT_TRUE(Contains(run.output, "COUNTS CIRCLE=1 POLYLINE=3 TEXT=12")) << run.output;
        EXPECT_TRUE(Contains(run.output, "LAYERS Edge Holes Labels Parts Substrate Summary")) << run.output;
        EXPECT_TRUE(Contains(run.output, c.extents)) << run.output;
        // One CLOSED line is printed for each polyline, so this rejects a file in which the stock,
        // the edge or the plain part is left open.
        EXPECT_FALSE(Contains(run.output, "CLOSED 0")) << run.output;
    }
}

TEST_F(OutsideReaders, LibreCadPrintsTheLayout)
{
    ASSERT_TRUE(fs::exists("/usr/bin/librecad")) << "scripts/bootstrap installs LibreCAD";
    const fs::path file = Export(DimensionDisplayFormat::DecimalInches);
    ASSERT_FALSE(file.empty());
    const fs::path target = folder.Path() / "pdf";
    fs::create_directories(target);
    // The offscreen platform lets LibreCAD run without a display, and the time limit turns a hang
    // into a failing status. Changing into the temporary folder first puts the log there.
    const std::string command = "cd '" + folder.Path().string() +
                                "' && QT_QPA_PLATFORM=offscreen XDG_RUNTIME_DIR='" + folder.Path().string() +
                                "' timeout 120 librecad dxf2pdf -a -t '" + target.string() + "' '" +
                                file.string() + "' > librecad.log 2>&1";
    const int status = std::system(command.c_str());
    // Read before the status is checked, so that a failure can show it.
    const std::string log = ReadBytes(folder.Path() / "librecad.log");
    ASSERT_EQ(status, 0) << log;
    EXPECT_TRUE(Contains(log, "DONE")) << log;
    // The PDF takes its name from the DXF file.
    const fs::path pdf = target / (file.stem().string() + ".pdf");
    ASSERT_TRUE(fs::exists(pdf)) << log;
    EXPECT_TRUE(ReadBytes(pdf).starts_with("%PDF"));
    // A lower bound on the size, so that a file with little more than the PDF marker does not
    // pass.
    EXPECT_GT(fs::file_size(pdf), 1000u);
}
