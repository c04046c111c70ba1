/*
 * Sends hand-filled packages through DeviceExportWriter and checks the XML that comes out. An
 * empty package is compared byte for byte, which pins the skeleton, the indentation and the line
 * ends. A filled one goes through xmllint, then through a Python parser that prints it as an
 * outline, which pins the order of elements and attributes and shows which values are left out. No
 * project is needed, so the records can hold whatever values an edge case calls for. The last test
 * covers paths that cannot be written.
 */
#include "export/DeviceExportWriter.h"
#include "ExportTestSupport.h"

#include <gtest/gtest.h>

using namespace iDeviceExport;

namespace
{
// Leaves many fields at their defaults, and the expected outline shows that these mostly give no
// attribute: the second target's empty name, for instance, disappears. A change to any value here
// has to be matched in that outline.
XPackage FilledPackage()
{
    XPackage package;
    package.OptTargets.push_back({101, 7, 12288, L"Birch 3/4"});
    package.OptTargets.push_back({102, 8, 16384, L""});
    XMaterialWithSizes sheet;
    sheet.ID = 7;
    sheet.MatType = 3;
    // Quotes, an ampersand and angle brackets would break an attribute if written as they are, so
    // this name tests the escaping.
    sheet.Name = L"Birch \"B\" & <C>";
    sheet.HasGrain = true;
    sheet.EncKerf = 2048;
    sheet.FCD = 1;
    // Yield is not set on this row, yet the outline shows Yield=1, so an untouched field is not
    // left out in every case.
    XSizeCost row;
    row.ID = 70;
    row.MatID = 7;
    row.EncActualT = 12288;
    row.EncActualW = 786432;
    row.EncL = 1572864;
    row.UnitCost = 45.5;
    row.Units = 14;
    // 0.1 has no exact binary form and is written as 0.10000000000000001, which reads back to the
    // same double. 45.5 is exact and stays short.
    row.Inv = 0.1;
    row.CBM = true;
    row.Vendor = L"<Deleted>";
    row.Markup = L"12.5%";
    row.Notes = L"keep dry < 40% & flat";
    // The row goes in before the sheet is added to the package, because push_back copies the sheet
    // as it is at that moment.
    sheet.SizeCosts.push_back(row);
    package.MaterialsWithSizes.push_back(sheet);
    // A material without sizes still gets an empty SizeCosts element, while its unset grain flag
    // and kerf give no attributes.
    XMaterialWithSizes bare;
    bare.ID = 8;
    bare.MatType = 1;
    bare.Name = L"Oak";
    package.MaterialsWithSizes.push_back(bare);
    XMaterialWithCost labor;
    labor.ID = 9;
    labor.MatType = 6;
    labor.Name = L"Assembly";
    labor.UnitCost = 30;
    labor.Units = 4;
    labor.Notes = L"say \"hi\"";
    package.MaterialsWithCosts.push_back(labor);
    XBomLineItemDTO bom;
    bom.ID = 500;
    // The values are MatType, MaterialID and SCID in this order, although the element writes
    // MatType last.
    bom.StockSpec = {3, 7, 70};
    bom.Qty = 2;
    bom.OptTgtID = 101;
    bom.CostPrice.TotalCost = 91;
    bom.CostPrice.TotalPrice = 100.25;
    package.BomLineItems.push_back(bom);
    XPart part;
    part.Ord = 1;
    part.OptTgtID = 101;
    part.UserID = L"A1";
    part.Description = L"Side";
    part.ExtQty = 4;
    part.Copies = 2;
    part.T = 12288;
    part.FinishedW = 196608;
    part.FinishedL = 491520;
    part.MatID = 7;
    part.CR = true;
    // Each pair is a status and a material id. Slot 0 comes out as the Front element and slot 3 as
    // Right; slots 1 and 2 are left alone and give no element.
    part.Edges[0] = {1, 11};
    part.Edges[3] = {3, 12};
    package.Parts.push_back(part);
    // This part sets PartType and gets the attribute; the part above leaves it at its default and
    // gets none.
    XPart item;
    item.PartType = 3;
    item.Ord = 2;
    item.Qty = 1.5;
    package.Parts.push_back(item);
    package.Components.push_back({L"", L"/p/Kitchen.pkd", L"Kitchen.pkd", L"Kitchen", 1});
    package.ProjectSettings.Name = L"Kitchen";
    package.ProjectSettings.PrimaryMat = 7;
    package.ProjectSettings.PackingStratOther = 2;
    package.ProjectSettings.UseInvFirst = true;
    package.ProjectSettings.Notes = L"first";
    return package;
}

class DeviceExportWriterTest : public ::testing::Test
{
protected:
    // GoogleTest builds a new fixture object for each test, so no test sees the files of another.
    TempFolder folder;
};
} // namespace

TEST_F(DeviceExportWriterTest, AnEmptyPackageStillHasEveryList)
{
    ASSERT_TRUE(DeviceExportWriter::Write(XPackage(), folder.File("empty.ipkd")));
    const std::string bytes = ReadBytes(folder.Path() / "empty.ipkd");
    // A list without records is written as a self-closed element instead of being dropped. The
    // file opens with the UTF-8 byte order mark and uses CR LF throughout.
    EXPECT_EQ(bytes, "\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n"
                     "<KvPackage Schema=\"1\">\r\n"
                     "    <NomSizes/>\r\n    <OptTargets/>\r\n    <MaterialsWithSizes/>\r\n"
                     "    <MaterialsWithCosts/>\r\n    <BomLineItems/>\r\n    <Parts/>\r\n    <Diagrams/>\r\n"
                     "    <Components/>\r\n    <ProjectSettings/>\r\n    <Proposal>TBD</Proposal>\r\n"
                     "</KvPackage>\r\n");
}

TEST_F(DeviceExportWriterTest, APackagePassesXmllintAndReadsBackToItsRecords)
{
    ASSERT_TRUE(DeviceExportWriter::Write(FilledPackage(), folder.File("job.ipkd")));
    const std::string path = folder.Native("job.ipkd");
    // Any status other than 0 fails, including the one the shell gives when xmllint is not
    // installed.
    EXPECT_EQ(std::system(("xmllint --noout '" + path + "'").c_str()), 0);
    // Prints one line for each element, indented two spaces per level: the tag, the attributes in
    // file order, then the trimmed text in square brackets. Parsing undoes the escapes and drops
    // the layout white space, so the comparison is about content and order only.
    const char* script = R"PY(
import sys
import xml.etree.ElementTree as ET
root = ET.parse(sys.argv[1]).getroot()
def show(e, depth=0):
    attrs = ' '.join('%s=%s' % kv for kv in e.attrib.items())
    text = (e.text or '').strip()
    print('  ' * depth + e.tag + (' ' + attrs if attrs else '') + (' [' + text + ']' if text else ''))
    for c in e:
        show(c, depth + 1)
show(root)
)PY";
    const auto run = RunPython(folder, script, {path});
    ASSERT_EQ(run.status, 0) << run.output;
    // True flags are written as 1. The settings attribute is spelled PackaingStratOther, unlike
    // the field PackingStratOther, so the name in the file does not follow from the name in the
    // code.
    EXPECT_EQ(
        run.output,
        "KvPackage Schema=1\n"
        "  NomSizes\n"
        "  OptTargets\n"
        "    OptTgt ID=101 MaterialID=7 EncStockThick=12288 DisplayName=Birch 3/4\n"
        "    OptTgt ID=102 MaterialID=8 EncStockThick=16384\n"
        "  MaterialsWithSizes\n"
        "    MaterialWithSizes ID=7 MatType=3 Name=Birch \"B\" & <C> HasGrain=1 EncKerf=2048 FCD=1\n"
        "      SizeCosts\n"
        "        SizeCost ID=70 MatID=7 EncActualT=12288 EncActualW=786432 EncL=1572864 UnitCost=45.5 "
        "Units=14 Yield=1 Inv=0.10000000000000001 CBM=1 Vendor=<Deleted> Markup=12.5%\n"
        "          Notes [keep dry < 40% & flat]\n"
        "    MaterialWithSizes ID=8 MatType=1 Name=Oak\n"
        "      SizeCosts\n"
        "  MaterialsWithCosts\n"
        "    MaterialWithCost ID=9 MatType=6 Name=Assembly UnitCost=30 Units=4\n"
        "      Notes [say \"hi\"]\n"
        "  BomLineItems\n"
        "    BomLineItem ID=500 Qty=2 OptTgtID=101\n"
        "      StockSpec MaterialID=7 SCID=70 MatType=3\n"
        "      CostPrice TotalCost=91 TotalPrice=100.25\n"
        "  Parts\n"
        "    Part Ord=1 OptTgtID=101 UserID=A1 Description=Side ExtQty=4 Copies=2 T=12288 FinishedW=196608 "
        "FinishedL=491520 MatID=7 CR=1\n"
        "      Front Status=1 MatID=11\n"
        "      Right Status=3 MatID=12\n"
        "    Part PartType=3 Ord=2 Qty=1.5\n"
        "  Diagrams\n"
        "  Components\n"
        "    Component Filename=/p/Kitchen.pkd FileTitle=Kitchen.pkd ProjectName=Kitchen Qty=1\n"
        "  ProjectSettings Name=Kitchen PrimaryMat=7 PackaingStratOther=2 UseInvFirst=1\n"
        "    Notes [first]\n"
        "  Proposal [TBD]\n");
    // Texts escape only what they must; a double quote in notes stays as it is.
    const std::string bytes = ReadBytes(folder.Path() / "job.ipkd");
    // Searched in the raw bytes, because the parser above has already turned the escapes back into
    // characters.
    EXPECT_NE(bytes.find("<Notes>keep dry &lt; 40% &amp; flat</Notes>"), std::string::npos);
    EXPECT_NE(bytes.find("<Notes>say \"hi\"</Notes>"), std::string::npos);
}

TEST_F(DeviceExportWriterTest, AFileThatCannotBeMadeIsAFailure)
{
    EXPECT_FALSE(DeviceExportWriter::Write(FilledPackage(), folder.File("missing/job.ipkd")));
    // A folder now stands where the file should go. Its parent exists, so this is a different
    // failure from the missing folder above.
    std::filesystem::create_directories(folder.Path() / "dir.ipkd");
    EXPECT_FALSE(DeviceExportWriter::Write(FilledPackage(), folder.File("dir.ipkd")));
}
