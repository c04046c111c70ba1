/*
 * Runs whole parts imports on a small project and checks what reaches the project, the materials
 * database, the undo history, the report and the log file. Most tests take a format from
 * ImportFixture, map further columns to it, run a few lines and compare. The recurring rules are
 * that an import is a single undo step, that a refused line leaves nothing behind, and that equal
 * lines merge into one part. Some tests call the hydrator, the reporting tool or the field
 * builders directly.
 */
#include "ImportTestSupport.h"

#include "commands/CmdHistory.h"
#include "foundation/CDimension.h"
#include "import/MilledPartHydrator.h"
#include "project/CSubAssembly.h"

#include <gtest/gtest.h>

namespace
{
// The log lands in the fixture's temporary folder, so it can be read only after a run and before
// the fixture is gone.
std::string LogText(const ImportFixture& fixture)
{
    return ReadBytes(fixture.folder.Path() / "IMPLOG.TXT");
}
} // namespace

TEST(PartsImportEngine, ImportsLinesAsOneUndoableStep)
{
    ImportFixture fixture;
    // The simple format already reads description, copies, thickness, width and length from
    // columns 0 to 4, so fields mapped by the tests start at 5. Passing true makes the first line
    // a header.
    auto format = ImportFixture::SimpleFormat(true);
    ImportFixture::Map(*format, PartsTargetField::SubAssembly, 5);
    const int result = fixture.Run({L"Desc,Copies,T,W,L,Sub", L"Side,2,3/4,12,30,Base", L"",
                                    L"Top,1,3/4,20,30,Base", L"Side,3,3/4,12,30,Base"},
                                   format);
    EXPECT_EQ(result, IImportEngine::Imported);
    const auto parts = fixture.doc->GetMilledParts().GetParts();
    ASSERT_EQ(parts.size(), 2u);
    EXPECT_EQ(parts[0]->GetOwnDescription(), L"Side");
    EXPECT_EQ(parts[0]->GetCopies(), 5); // the duplicate line was added in
    // The merged line used up no part number, so Top gets 2, not 3.
    EXPECT_EQ(parts[1]->GetPartID().GetNumber(), 2);
    EXPECT_NEAR(parts[1]->GetWidth().GetInches(), 20.0, 1e-9);
    ASSERT_EQ(fixture.doc->GetSubAssemblies().size(), 1u);
    // Both lines name Base, but only the first creates it; the second refers to the same
    // subassembly.
    EXPECT_EQ(parts[0]->GetSubAssemblyRef(), parts[1]->GetSubAssemblyRef());

    // A single undo must take away both parts and the subassembly. That nothing is left to undo
    // proves the import was recorded as one step.
    GetCmdHistory().Undo();
    EXPECT_TRUE(fixture.doc->GetMilledParts().GetParts().empty());
    EXPECT_TRUE(fixture.doc->GetSubAssemblies().empty());
    EXPECT_FALSE(GetCmdHistory().CanUndo());

    const std::string log = LogText(fixture);
    EXPECT_NE(log.find("\xEF\xBB\xBF:: PLANKORA IMPORT LOG"), std::string::npos);
    // Log numbers count every line of the source: the header is 1, Side is 2 and the blank line is
    // 3.
    EXPECT_NE(log.find("3>> (blank line)\r\n"), std::string::npos);
}

TEST(PartsImportEngine, ARefusedLineLeavesNothingBehindAndIsLoggedWithItsField)
{
    ImportFixture fixture;
    auto format = ImportFixture::SimpleFormat(false);
    ImportFixture::Map(*format, PartsTargetField::SubAssembly, 5);
    ImportFixture::Map(*format, PartsTargetField::MaterialName, 6);
    // Counted before the run, because the fixture's database need not be empty.
    const size_t materialsBefore = GetMaterialsDatabase()->GetSheetGoodList().size();
    // The width is not a number, so the line fails, yet it also names a new subassembly and a new
    // material. The checks below make sure that neither outlives the refusal and that no empty
    // undo step is recorded.
    const int result = fixture.Run({L"Side,2,3/4,wide,30,Stray,New Ply"}, format);
    EXPECT_EQ(result, IImportEngine::NothingImported);
    EXPECT_TRUE(fixture.doc->GetMilledParts().GetParts().empty());
    EXPECT_TRUE(fixture.doc->GetSubAssemblies().empty());
    EXPECT_EQ(GetMaterialsDatabase()->GetSheetGoodList().size(), materialsBefore);
    EXPECT_FALSE(GetCmdHistory().CanUndo());
    EXPECT_EQ(fixture.report->GetErrorCount(), 1);
    const std::string log = LogText(fixture);
    EXPECT_NE(log.find("1>> [Side] [2] [3/4] [wide]"), std::string::npos);
    EXPECT_NE(log.find("^^Error: (Column=>Width)  'wide' is not a valid entry for this column."),
              std::string::npos)
        << log;
}

TEST(PartsImportEngine, NewMaterialsOfSucceedingLinesJoinTheImportStep)
{
    ImportFixture fixture;
    auto format = ImportFixture::SimpleFormat(false);
    ImportFixture::Map(*format, PartsTargetField::MaterialName, 5);
    // Shop Birch is not yet in the database, so the line has to create it. Undo must then remove
    // it along with the part, which shows that both belong to the same step.
    ASSERT_EQ(fixture.Run({L"Side,2,3/4,12,30,Shop Birch"}, format), IImportEngine::Imported);
    ASSERT_TRUE(GetMaterialsDatabase()->FindSheetGood(L"Shop Birch"));
    GetCmdHistory().Undo();
    EXPECT_FALSE(GetMaterialsDatabase()->FindSheetGood(L"Shop Birch"));
}

TEST(PartsImportEngine, CombinesWithEqualProjectPartsWhenAsked)
{
    ImportFixture fixture;
    auto format = ImportFixture::SimpleFormat(false);
    // The first run puts a part with 2 copies in the project for the second one to meet.
    ASSERT_EQ(fixture.Run({L"Side,2,3/4,12,30"}, format), IImportEngine::Imported);
    PartsImportAdvancedOptions advanced;
    advanced.combineWithCurrent = true;
    format->SetAdvancedOptions(advanced);
    // Side equals the project's part, so its 3 copies make 2 + 3 = 5 there, while Top becomes a
    // new part.
    ASSERT_EQ(fixture.Run({L"Side,3,3/4,12,30", L"Top,1,3/4,20,30"}, format), IImportEngine::Imported);
    const auto parts = fixture.doc->GetMilledParts().GetParts();
    ASSERT_EQ(parts.size(), 2u);
    EXPECT_EQ(parts[0]->GetCopies(), 5);
    EXPECT_NE(fixture.report->GetSummary().Find(L"1 of the Milled Parts are duplicates"), -1);
    // Undo takes back the second import only: Top goes, and Side returns to 2 copies instead of
    // being removed.
    GetCmdHistory().Undo();
    EXPECT_EQ(fixture.doc->GetMilledParts().GetParts().size(), 1u);
    EXPECT_EQ(fixture.doc->GetMilledParts().GetParts()[0]->GetCopies(), 2);
}

TEST(PartsImportEngine, ThicknessAtTheFrontOfAMaterialNameKeepsItsUnit)
{
    struct Case
    {
        const wchar_t* name;
        bool splits;
        const wchar_t* thickness;
        const wchar_t* rest;
    };
    // A split needs a thickness at the front and a name after it. In 2x4 the number runs on into
    // another one, in Birch 3/4 it comes last, and 18 leaves no name. The thickness part keeps its
    // trailing space.
    const Case cases[] = {{L"18mm MDF", true, L"18mm ", L"MDF"},
                          {L"3/4 Birch ply", true, L"3/4 ", L"Birch ply"},
                          {L"2x4 Pine", false, L"", L""},
                          {L"Birch 3/4", false, L"", L""},
                          {L"18", false, L"", L""}};
    for (const Case& c : cases)
    {
        CString thickness;
        CString rest;
        EXPECT_EQ(MilledPartHydrator::SplitLeadingThickness(c.name, thickness, rest), c.splits) << c.name;
        if (c.splits)
        {
            EXPECT_EQ(thickness, c.thickness);
            EXPECT_EQ(rest, c.rest);
        }
    }

    ImportFixture fixture;
    // Built from the bare milled fields, not from SimpleFormat, so that no thickness column is
    // mapped and the value can come only from the material name.
    auto format = std::make_shared<PartsImportFormat>(BuildMilledTargetFields());
    ImportOptions options;
    options.delimiter = L",";
    format->SetOptions(options);
    for (auto [id, column] : {std::pair{PartsTargetField::Width, 0u}, std::pair{PartsTargetField::Length, 1u},
                              std::pair{PartsTargetField::MaterialName, 2u}})
        ImportFixture::Map(*format, id, column);
    PartsImportAdvancedOptions advanced;
    advanced.extractThickness = true;
    format->SetAdvancedOptions(advanced);
    ASSERT_EQ(fixture.Run({L"12,30,18mm MDF"}, format), IImportEngine::Imported);
    const CMilledPart& part = *fixture.doc->GetMilledParts().GetParts().at(0);
    // The unit goes with the number: 18 mm is 18 / 25.4, about 0.7087 inches, not 18 inches. The
    // material is then named by what remains, MDF.
    EXPECT_NEAR(part.GetThickness().GetInches(), 18.0 / 25.4, 1e-6);
    EXPECT_EQ(part.GetMaterialName(), L"MDF");
}

TEST(PartsImportEngine, EmptyAndGarbageSourcesImportNothing)
{
    // The sources are no lines at all, a blank line, nothing but separators, stray quotes with
    // control characters, and a single cell of 10,000 letters. None of them makes a part, and none
    // may throw.
    const std::vector<std::vector<CString>> sources = {
        {}, {L""}, {L",,,"}, {L"\"", L"\"\"\"", L"\x01\x02,\xFFFD"}, {CString(L'x', 10000)}};
    for (const auto& lines : sources)
    {
        // A new fixture for each source keeps one run from affecting the next.
        ImportFixture fixture;
        EXPECT_EQ(fixture.Run(lines, ImportFixture::SimpleFormat(false)), IImportEngine::NothingImported);
        EXPECT_TRUE(fixture.doc->GetMilledParts().GetParts().empty());
        EXPECT_FALSE(GetCmdHistory().CanUndo());
    }
}

TEST(PartsImportReport, WithoutALogFolderNothingIsWrittenWhereTheProgramStarted)
{
    TempFolder started;
    const std::filesystem::path previous = std::filesystem::current_path();
    // The working directory belongs to the whole process, so it is changed only around WriteLog.
    // It is put back before the checks and before the temporary folder is removed, since some
    // platforms can't delete the current directory.
    std::filesystem::current_path(started.Path());
    PartsImportReportingTool report;
    const bool written = report.WriteLog();
    std::filesystem::current_path(previous);
    EXPECT_FALSE(written);
    EXPECT_FALSE(std::filesystem::exists(started.Path() / "IMPLOG.TXT"));
}

TEST(PartsImportEngine, TheMaterialTypeDecidesWhichKindALineBecomes)
{
    ImportFixture fixture;
    auto format = ImportFixture::SimpleFormat(false);
    ImportFixture::Map(*format, PartsTargetField::MaterialKind, 5);
    ImportFixture::Map(*format, PartsTargetField::MaterialName, 6);
    // The copies column serves each kind in its own way: 1.5 becomes the hours of the labor part
    // and 4 the quantity of the other item, whose blank sizes don't matter. The run still counts
    // as Imported although two of the four lines fail.
    const int result = fixture.Run({L"Sanding,1.5,,,,Labor,Finish sanding", L"Hinge,4,,,,Other,Blum 110",
                                    L"Shelf,2,3/4,wide,30,SG,Birch", L"Nothing,1,,,,,"},
                                   format);
    EXPECT_EQ(result, IImportEngine::Imported);
    ASSERT_EQ(fixture.doc->GetLaborParts().GetParts().size(), 1u);
    EXPECT_DOUBLE_EQ(fixture.doc->GetLaborParts().GetParts()[0]->GetAmount(), 1.5);
    EXPECT_EQ(fixture.doc->GetLaborParts().GetParts()[0]->GetMaterialName(), L"Finish sanding");
    ASSERT_EQ(fixture.doc->GetOtherItems().GetParts().size(), 1u);
    EXPECT_DOUBLE_EQ(fixture.doc->GetOtherItems().GetParts()[0]->GetAmount(), 4.0);
    EXPECT_TRUE(fixture.doc->GetMilledParts().GetParts().empty());
    // The sheet-good line claims its kind, so its width is what is reported; the last line fits no
    // kind and is reported with the milled part's failure (its blank thickness).
    EXPECT_EQ(fixture.report->GetErrorCount(), 2);
    const std::string log = LogText(fixture);
    EXPECT_NE(log.find("(Column=>Width)  'wide'"), std::string::npos) << log;
    EXPECT_NE(log.find("(Column=>Thick) This column is blank in the imported row."), std::string::npos)
        << log;
}

TEST(PartsImportEngine, LaborLinesTakeTheFieldsTheLaborListOffers)
{
    ImportFixture fixture;
    auto format = ImportFixture::SimpleFormat(false);
    ImportFixture::Map(*format, PartsTargetField::MaterialKind, 5);
    ImportFixture::Map(*format, PartsTargetField::MaterialName, 6);
    const std::vector<CString> lines = {L"Sanding,1.5,,,,Labor,Finish sanding"};
    // A list without an hours column: the line's hours are not its to take.
    fixture.laborFields = BuildListTargetFields(
        {{PartsTargetField::Description, L"Task"}, {PartsTargetField::MaterialName, L"Labor Type"}});
    // The labor list offers just a task and a labor type. The description and material name are
    // taken over, but the 1.5 in the copies column has no field to go to, so the amount is not
    // 1.5.
    ASSERT_EQ(fixture.Run(lines, format), IImportEngine::Imported);
    ASSERT_EQ(fixture.doc->GetLaborParts().GetParts().size(), 1u);
    const CLaborPart* labor = fixture.doc->GetLaborParts().GetParts()[0];
    EXPECT_EQ(labor->GetOwnDescription(), L"Sanding");
    EXPECT_EQ(labor->GetMaterialName(), L"Finish sanding");
    EXPECT_NE(labor->GetAmount(), 1.5);
    EXPECT_EQ(fixture.laborFields.at(PartsTargetField::Description)->GetColumn(), 0u)
        << "the list's own fields are left as they were; the engine maps a copy";
    EXPECT_TRUE(fixture.laborFields.at(PartsTargetField::Description)->UsesDefault());
}

TEST(PartsTargetFields, AListsColumnsEndWithTheKindOnlyMaterialType)
{
    const ImportFieldMap fields = BuildListTargetFields({{1, L"Item ID"}, {6, L"Hours"}});
    // Two columns are passed in and the third field is the material kind, which the builder adds
    // itself. It is disabled and has no caption, while the list's own columns are enabled and use
    // their defaults until they are mapped.
    ASSERT_EQ(fields.size(), 3u);
    EXPECT_EQ(fields.at(6)->GetCaption(), CString(L"Hours"));
    EXPECT_TRUE(fields.at(6)->IsEnabled());
    EXPECT_TRUE(fields.at(6)->UsesDefault());
    EXPECT_FALSE(fields.at(PartsTargetField::MaterialKind)->IsEnabled());
    EXPECT_TRUE(fields.at(PartsTargetField::MaterialKind)->GetCaption().IsEmpty());
    // The built-in labor fields are the same shape.
    const ImportFieldMap builtIn = BuildLaborTargetFields();
    EXPECT_EQ(builtIn.at(6)->GetCaption(), CString(L"Hours"));
    EXPECT_FALSE(builtIn.at(PartsTargetField::MaterialKind)->IsEnabled());
}

TEST(PartsImportEngine, FourBandingColumnsAndZeroCopiesFollowTheirOptions)
{
    ImportFixture fixture;
    auto format = ImportFixture::SimpleFormat(false);
    for (auto [id, column] :
         {std::pair{PartsTargetField::BandingFront, 5u}, std::pair{PartsTargetField::BandingBack, 6u},
          std::pair{PartsTargetField::BandingLeft, 7u}, std::pair{PartsTargetField::BandingRight, 8u}})
        ImportFixture::Map(*format, id, column);
    PartsImportAdvancedOptions advanced;
    advanced.bandingInFourColumns = true;
    advanced.skipZeroCopies = true;
    format->SetAdvancedOptions(advanced);
    // The four last cells are front, back, left and right. Front is blank and back is 0, so the
    // banded edges come from p and the unknown name. The Spare line has 0 copies and is counted as
    // skipped.
    ASSERT_EQ(fixture.Run({L"Side,2,3/4,12,30,,0,p,Unknown edge", L"Spare,0,3/4,12,30,,,,"}, format),
              IImportEngine::Imported);
    ASSERT_EQ(fixture.doc->GetMilledParts().GetParts().size(), 1u);
    EXPECT_TRUE(fixture.doc->GetMilledParts().GetParts()[0]->GetBanding().HasBandedEdge());
    EXPECT_EQ(fixture.report->GetZeroCopiesSkipped(), 1);
    EXPECT_NE(fixture.report->GetSummary().Find(L"Skipped 1 parts that had copies equal to zero."), -1);

    PartsImportContext context(*fixture.doc, nullptr);
    // The hydrator is called directly to see the code each cell text turns into: blank gives 0, p
    // stays p, and a name it doesn't know gives 1.
    MilledPartHydrator hydrator(context, advanced, format->GetFieldMap());
    EXPECT_EQ(hydrator.NormalizeEdgeBanding(L""), L"0");
    EXPECT_EQ(hydrator.NormalizeEdgeBanding(L"p"), L"p");
    EXPECT_EQ(hydrator.NormalizeEdgeBanding(L"Unknown edge"), L"1");
}

// Equal lines merge only while the sum stays within what a part holds; the line that would pass it
// is refused with the copies column's error, and an amount beyond it is refused as it is read.
TEST(PartsImportEngine, MergedCopiesAndAmountsStayWithinWhatAPartHolds)
{
    ImportFixture fixture;
    auto format = ImportFixture::SimpleFormat(false);
    ImportFixture::Map(*format, PartsTargetField::MaterialKind, 5);
    // The first two Side lines merge to 1,999,999,998; the third would make 2,999,999,997, above
    // the largest 32-bit int, 2,147,483,647. The second Hinge would bring the amount to
    // 4,000,000,000. The values 1e308 and inf are refused on their own.
    const int result =
        fixture.Run({L"Side,999999999,3/4,12,30", L"Side,999999999,3/4,12,30", L"Side,999999999,3/4,12,30",
                     L"Hinge,2000000000,,,,Other", L"Hinge,2000000000,,,,Other", L"Sand,1e308,,,,Labor",
                     L"Pull,inf,,,,Other"},
                    format);
    EXPECT_EQ(result, IImportEngine::Imported);
    const auto milled = fixture.doc->GetMilledParts().GetParts();
    ASSERT_EQ(milled.size(), 1u);
    EXPECT_EQ(milled[0]->GetCopies(), 1999999998);
    const auto other = fixture.doc->GetOtherItems().GetParts();
    ASSERT_EQ(other.size(), 1u);
    EXPECT_DOUBLE_EQ(other[0]->GetAmount(), 2000000000.0);
    EXPECT_TRUE(fixture.doc->GetLaborParts().GetParts().empty());
    EXPECT_EQ(fixture.report->GetImportedLineCount(), 3);
    EXPECT_EQ(fixture.report->GetErrorCount(), 4);
    const std::string log = LogText(fixture);
    // The refused line is logged under its own number, 3, and with its own copies, not with the
    // sum that was too large.
    EXPECT_NE(log.find("3>> [Side] [999999999]"), std::string::npos) << log;
    EXPECT_NE(log.find("(Column=>Copies)  '999999999' is not a valid entry"), std::string::npos) << log;
    EXPECT_NE(log.find("(Column=>Quantity)  '2000000000' is not a valid entry"), std::string::npos) << log;
    EXPECT_NE(log.find("(Column=>Hours)  '1e308' is not a valid entry"), std::string::npos) << log;

    // Merged into the project's part, a sum beyond the limit leaves the new part apart.
    PartsImportAdvancedOptions advanced;
    advanced.combineWithCurrent = true;
    format->SetAdvancedOptions(advanced);
    // This run meets the parts left by the first one. Side would again reach 2,999,999,997, so it
    // is kept as a second part with its own 999,999,999 copies; Hinge fits, and 2,000,000,000 + 5
    // is merged.
    ASSERT_EQ(fixture.Run({L"Side,999999999,3/4,12,30", L"Hinge,5,,,,Other"}, format),
              IImportEngine::Imported);
    const auto after = fixture.doc->GetMilledParts().GetParts();
    ASSERT_EQ(after.size(), 2u);
    EXPECT_EQ(after[0]->GetCopies(), 1999999998);
    EXPECT_EQ(after[1]->GetCopies(), 999999999);
    EXPECT_DOUBLE_EQ(fixture.doc->GetOtherItems().GetParts()[0]->GetAmount(), 2000000005.0);
}

// Without a Part # column every part keeps no ID text of its own and shows its number; a mapped
// column's text is kept, a blank cell gives no text either.
TEST(PartsImportEngine, AnUnmappedPartNumberLeavesTheIdTextEmpty)
{
    ImportFixture fixture;
    auto format = ImportFixture::SimpleFormat(false);
    ImportFixture::Map(*format, PartsTargetField::MaterialKind, 5);
    // Only the third line has a material kind cell. The first two stop before column 5 and still
    // become milled parts.
    ASSERT_EQ(fixture.Run({L"Side,2,3/4,12,30", L"Top,1,3/4,20,30", L"Hinge,4,,,,Other"}, format),
              IImportEngine::Imported);
    const auto milled = fixture.doc->GetMilledParts().GetParts();
    ASSERT_EQ(milled.size(), 2u);
    EXPECT_EQ(milled[0]->GetPartID().GetText(), CString());
    EXPECT_EQ(milled[1]->GetPartID().GetText(), CString());
    // An empty ID text doesn't mean an unnumbered part: Top still has number 2.
    EXPECT_EQ(milled[1]->GetPartID().GetNumber(), 2);
    ASSERT_EQ(fixture.doc->GetOtherItems().GetParts().size(), 1u);
    EXPECT_EQ(fixture.doc->GetOtherItems().GetParts()[0]->GetPartID().GetText(), CString());

    ImportFixture::Map(*format, PartsTargetField::PartId, 6);
    // The second run adds to the same project, so its parts are at indexes 2 and 3. Column 5 is
    // still the material kind and is left blank in both lines, which puts A-7 in column 6.
    ASSERT_EQ(fixture.Run({L"Back,1,1/4,30,30,,A-7", L"Shelf,1,3/4,11,30,,"}, format),
              IImportEngine::Imported);
    const auto after = fixture.doc->GetMilledParts().GetParts();
    ASSERT_EQ(after.size(), 4u);
    EXPECT_EQ(after[2]->GetPartID().GetText(), CString(L"A-7"));
    EXPECT_EQ(after[3]->GetPartID().GetText(), CString());
}

// A relative DXF path in an import file names a file beside that file; an absolute one is kept.
TEST(PartsImportEngine, ARelativeDxfPathIsTakenBesideTheImportFile)
{
    ImportFixture fixture;
    // The import file sits one level below the temporary folder, so a path resolved against the
    // wrong folder would give a different result.
    const std::filesystem::path folder = fixture.folder.Path() / "job";
    std::filesystem::create_directories(folder);
    const std::filesystem::path list = folder / "parts.csv";
    const std::string absolute = (fixture.folder.Path() / "other" / "top.dxf").string();
    WriteBytes(list, "Side,2,3/4,12,30,outlines/side.dxf\r\nTop,1,3/4,20,30," + absolute + "\r\n");
    auto format = ImportFixture::SimpleFormat(false);
    ImportFixture::Map(*format, PartsTargetField::DxfFilename, 5);
    PartsImportAdvancedOptions advanced;
    advanced.dxfAllowed = true;
    format->SetAdvancedOptions(advanced);
    std::vector<std::filesystem::path> asked;
    // Stands in for the DXF reader: it notes each path it is asked for and returns false, so no
    // drawing files need to exist. Both lines are imported all the same.
    fixture.dxfReader = [&](const CString& path, DxfDrawing&) {
        asked.emplace_back(path.str());
        return false;
    };
    // A source read from a real file has a folder of its own, against which a relative path can be
    // resolved. Read has to succeed before the source is passed to the run.
    auto source = std::make_shared<TextFileImportSource>(CString(list.wstring()));
    ASSERT_TRUE(source->Read());
    ASSERT_EQ(fixture.Run(source, format), IImportEngine::Imported);
    // One request for each line, in line order: outlines/side.dxf becomes job/outlines/side.dxf,
    // and the absolute path arrives unchanged.
    ASSERT_EQ(asked.size(), 2u);
    EXPECT_EQ(asked[0], folder / "outlines" / "side.dxf");
    EXPECT_EQ(asked[1], std::filesystem::path(absolute));
}
