// The seeds of the imports and the grid state file.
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
// Import: parts lists as text in each delimiter and encoding, stored formats of the current and
// the oldest version, the grids' clipboard rows, and part lines with their mapping bytes.
void ImportSeeds()
{
    // Each list stresses one thing: a quoted comma and a doubled quote that stands for an inch
    // mark; a line break inside quotes and a row of nothing but a delimiter; a marked UTF-8 file
    // with tabs; marked UTF-16 with its length given because of the zeros; and code page 1252
    // quotes with a lone CR at the end. The marks are split from the text since the letter after
    // them is a hex digit and would be taken into the escape.
    const std::string lists[] = {
        "Description,Copies,Thick,Width,Length\r\nSide,2,3/4,12,30\r\n\"Top, front\",1,3/4,20,\"30\"\"\"\r\n",
        "Desc;Qty\n\"two\nlines\";3\n;\n",
        "\xEF\xBB\xBF"
        "A\tB\r\n'x'\t\"y\ty\"\r\n",
        std::string("\xFF\xFE"
                    "a\0,\0b\0\r\0\n\0",
                    12),
        "name@12|18mm MDF|\x93w\x94\r",
    };
    // Every list is paired with four choice bytes, which makes 20 seeds. The byte goes in front of
    // the text, and its number ends the file name.
    for (size_t i = 0; i < std::size(lists); ++i)
        for (const char choice : {'\0', '\1', '\2', '\7'})
            Seed("import_lines", "list" + std::to_string(i) + "-" + std::to_string(choice),
                 choice + lists[i]);

    // The format is changed away from its defaults before it is stored, so the seed holds more
    // than a new object would.
    PartsImportFormat format(BuildMilledTargetFields());
    ImportOptions options{L"\t", true, L"", L"", true};
    format.SetOptions(options);
    PartsImportAdvancedOptions advanced;
    advanced.bandingInFourColumns = advanced.extractThickness = true;
    format.SetAdvancedOptions(advanced);
    // A lookup with at throws when the field is not in the map, so a target field that goes
    // missing stops the tool here instead of quietly yielding a poorer seed.
    format.GetFieldMap().at(PartsTargetField::Width)->SetUseDefault(false);
    format.GetFieldMap().at(PartsTargetField::Notes)->SetDefaultText(L"none");
    // The version in the name is only a label. Store writes whatever the current version is, so
    // the name has to be changed by hand when that moves on.
    Seed("import_format_file", "version8.pkf", Stored([&](CArchive& ar) { format.Store(ar); }));
    // No writer makes this version any more, so its fields are put down one by one: version 0, the
    // delimiter, a 1, then 13 columns of four values each. The C++ type of each value sets its
    // width in the archive, so changing the type of the loop variable, for instance, could change
    // the layout.
    Seed("import_format_file", "version0.pkf", Stored([](CArchive& ar) {
             ar << 0 << CString(L",") << 1;
             for (unsigned column = 0; column < 13; ++column)
                 ar << 0 << column << 0 << CString();
         }));

    // The same options as for the parts format are used again, so the two format files differ in
    // what is particular to materials.
    MaterialsImportFormat materials(MaterialImportFields::BuildDefaultFormatFields());
    materials.SetOptions(options);
    MaterialsImportOptions materialsOptions;
    // Replacing and the limit to one vendor are set together with a vendor name, so the stored
    // options form a complete case.
    materialsOptions.method = MaterialsImportOptions::Replace;
    materialsOptions.onlyThisVendor = true;
    materialsOptions.vendor = L"Acme";
    materials.SetMaterialsOptions(materialsOptions);
    materials.GetFieldMap().at(MaterialTargetField::UnitCost)->SetColumn(3);
    Seed("materials_format_file", "version1.pkv", Stored([&](CArchive& ar) { materials.Store(ar); }));

    // Two rows of unequal length: the first has two text fields, and the second grows to five
    // below.
    std::vector<ParsedFieldRecord> rows;
    AppendTwoTextRow(rows, L"Part #", L"Description");
    // Quotes and a line break inside a cell, which must not be taken for the end of the field or
    // the row.
    AppendTwoTextRow(rows, L"1", L"Side \"left\"\nnote");
    // Adds to the row appended last, so these calls have to stay after it. They put a flag, a
    // number and a further text behind its two texts.
    rows.back().AddBool(true);
    rows.back().AddDouble(2.5);
    rows.back().AddText(L"typed");
    // The same rows are built with the flag off and on, so the two seeds differ only through it.
    for (const bool skip : {false, true})
    {
        const std::vector<uint8_t> block = CClipboardParser::BuildRowBlock(rows, skip);
        Seed("clipboard_records", skip ? "rows-skipped" : "rows", std::string(block.begin(), block.end()));
    }

    // Delimiter, header and "@" flags, the option bits, then a column per target field (24 and
    // more: not imported): description, copies, sizes, material type and name, rotation, banding.
    std::string mapping("\1\0\0\0", 4);
    // One byte per target field, in the target's order. The first two fields are not imported; the
    // next nine take columns 0 to 8 of the text.
    for (const int column : {24, 24, 0, 1, 2, 3, 4, 5, 6, 7, 8})
        mapping += static_cast<char>(column);
    // 0x18 is 24, so the last 12 fields are not imported. With the 11 above, that makes 23 mapping
    // bytes, and the text starts after 4 + 23 = 27 bytes.
    mapping += std::string(12, '\x18');
    // The first line fills all nine columns. An empty line follows, then a line that stops after
    // the length and has a letter where the copies belong.
    Seed("part_lines", "milled", mapping + "Side,2,3/4,12,30,SG,Oak,1,1-1-0-0\r\n\r\nTop,x,3/4,20,30\r\n");
    // Lines of the other part kinds, which leave the sizes empty. The labor line has a fractional
    // quantity.
    Seed("part_lines", "kinds", mapping + "Hinge,4,,,,Other,Blum\r\nSand,1.5,,,,Labor,Finish\r\n");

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
    // Filled from the program's own field list, so it has one byte for each field, however many
    // there are.
    std::string materialMapping;
    for (const auto& [id, field] : MaterialImportFields::BuildDefaultFormatFields())
    {
        // Fields missing from the table above get 24, so a field added to the program later counts
        // as not imported and the bytes behind it stay in step.
        const auto column = columns.find(id);
        materialMapping += static_cast<char>(column == columns.end() ? 24 : column->second);
    }
    // One line for each kind of material, with long and short type names. The second line repeats
    // a name in other letter case and has a bare LF in its notes. Others give a length in feet, a
    // thickness in quarters, and a fractional stock. The last line is wrong nearly throughout: an
    // unknown type, letters as thickness, a negative width, a zero length, a word as cost and a
    // negative stock.
    const std::string priceList = "Sheet Goods,Birch Ply,3/4,48,96,52.50,Acme,*,,,\r\n"
                                  "SG,birch ply,1/2,48,96,41,Acme,3,,,two\nlines\r\n"
                                  "DL,Oak,3/4,3 1/2,8',4.10,Bolt,,,,\r\n"
                                  "Rough Lumber,Walnut,4/4,,,9.75,,12.5,,,\r\n"
                                  "Other Items,Hinge,,,,2.10,Blum,,Hardware,Each,\r\n"
                                  "Labor,Assembly,,,,35,,,,,\r\n"
                                  "Banding,Oak Edge,,,,0.45,Acme,,,,\r\n"
                                  "Plywood?,x,abc,-1,0,free,,-3,,,\r\n";
    // Seven bytes of settings come before the mapping. The length is given because several of them
    // are zero, which would otherwise cut the string short.
    Seed("material_lines", "merge", std::string("\1\0\0\x06\x05\0\1", 7) + materialMapping + priceList);
    // The same mapping and price list as above, so only the settings bytes lead to a different
    // result.
    Seed("material_lines", "replace-vendor",
         std::string("\1\0\0\xC1\0\x3F\1", 7) + materialMapping + priceList);
    // The last settings byte, the confirmation, is 0 here and 1 in the other two. The header flag
    // is on as well, so the first line of the list counts as a header.
    Seed("material_lines", "declined", std::string("\1\1\0\0\0\0\0", 7) + materialMapping + priceList);
}

// Grid state files of four-column grids: the first byte is the width the fuzz target reads with.
void GridStateSeeds()
{
    // Stands in for the real grids: Write asks its source for each grid's state, and this one
    // answers with fixed values, so no window is needed.
    struct Arranged : GridState::ISource
    {
        // The same four records for whichever grid is asked. The third differs from the rest, with
        // its first flag set and -1 as its last value.
        GridState::ColumnStateRecord CaptureColumnState(GridState::Grid) override
        {
            return {{false, true, 0, 0}, {false, true, 1, 2}, {true, true, 2, -1}, {false, true, 3, 1}};
        }
        std::vector<int> GetBOMColumnOrder(int grid) override
        {
            // Odd grids keep the natural order and even ones get a mixed one. Both name each of
            // the columns 0 to 3 exactly once.
            return grid % 2 ? std::vector<int>{0, 1, 2, 3} : std::vector<int>{3, 0, 2, 1};
        }
    } arranged;
    // The width comes first, as a little-endian word.
    const std::string width = {'\x04', '\0'};
    // The width in front must agree with the four records and the four-entry orders above; change
    // them together.
    Seed("grid_state", "version7", width + Stored([&](CArchive& ar) { GridState::Write(ar, arranged); }));
}
} // namespace seeds
