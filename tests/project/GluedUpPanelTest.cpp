/*
 * Checks how a panel glued up from strips is worked out, stored and turned into a part. A spec
 * holds the finished size, quantity, trims and widest allowed piece, and derives the number and
 * size of the pieces from them. A panel part takes its copies and sizes from its spec, except when
 * read from an older body without one, where it keeps the stored numbers. The later tests follow
 * panels through archives, copies, pasted fields, preferences and the commands that add or convert
 * them.
 */
#include "PartsTestSupport.h"
#include "commands/CompoundCommand.h"
#include "foundation/CParseField.h"
#include "foundation/UserPrefsBase.h"
#include "project/PanelCommands.h"
#include "project/PanelGlueupPart.h"
#include "tests/common/FoundationTestSupport.h"

namespace
{
// Lengths are in inches. The spec used most, Spec(23, 36, 3, 1, 2, 5), has a total width of 23 + 1
// = 24. Pieces of at most 5 make that 5 strips of 4.8 by 36 + 2 = 38, and three panels need 15 of
// them.
GluedUpPanelSpec Spec(double width, double length, int quantity, double widthTrim, double lengthTrim,
                      double maxPiece)
{
    GluedUpPanelSpec spec;
    spec.SetFinishedWidth(Inches(width));
    spec.SetFinishedLength(Inches(length));
    spec.SetQuantity(quantity);
    spec.SetWidthTrim(Inches(widthTrim));
    spec.SetLengthTrim(Inches(lengthTrim));
    spec.SetMaxPieceWidth(Inches(maxPiece));
    return spec;
}

struct CheckCase
{
    const char* name;
    GluedUpPanelSpec spec;
    // 0 means valid. The others are 1 for a missing width or length, 2 for a missing maximum piece
    // width, 3 for too many pieces by width, 4 for a quantity out of range, 5 for a quantity of
    // zero and 6 for no total width left after the trim.
    int result;
};

class PanelCheck : public PartsTest, public ::testing::WithParamInterface<CheckCase>
{
};

class GluedUpPanel : public PartsTest
{
};

// A command that records that it ran.
class RecordingCommand : public CommandBase
{
public:
    // The log is held by reference, so it has to outlive the command. Several commands share one
    // log, which shows the order in which they ran.
    RecordingCommand(std::vector<std::string>& log, std::string name)
        : CommandBase(0, 0, 0, 0), m_log(log), m_name(std::move(name))
    {
    }
    // Empty, so a description seen in the history cannot come from this command.
    CString GetDescription() const override { return CString(); }
    void Do() override { m_log.push_back("do " + m_name); }
    void Undo() override { m_log.push_back("undo " + m_name); }

private:
    std::vector<std::string>& m_log;
    std::string m_name;
};
} // namespace

// Some cases break several rules at once: a zero width together with quantity 9000 and no maximum
// gives 1, and with a proper size it gives 2. Reordering the rules in Check changes these results.
TEST_P(PanelCheck, FirstFailingRuleDecides)
{
    EXPECT_EQ(GetParam().spec.Check(), GetParam().result) << GetParam().name;
}

// The limits themselves are still valid. A width of 199 plus 1 trim over a piece width of 1 is a
// ratio of exactly 200 and passes, while 200 plus 0.5 gives 200.5 and fails. Likewise 5000 panels
// pass and 5001 do not.
INSTANTIATE_TEST_SUITE_P(
    GluedUpPanels, PanelCheck,
    ::testing::Values(CheckCase{"valid", Spec(23, 36, 3, 1, 2, 5), 0},
                      CheckCase{"quantity 5000", Spec(23, 36, 5000, 1, 2, 5), 0},
                      CheckCase{"quantity 5001", Spec(23, 36, 5001, 1, 2, 5), 4},
                      CheckCase{"ratio exactly 200", Spec(199, 36, 1, 1, 0, 1), 0},
                      CheckCase{"ratio 200.5", Spec(200, 36, 1, 0.5, 0, 1), 3},
                      CheckCase{"zero width", Spec(0, 36, 9000, 1, 0, 0), 1},
                      CheckCase{"zero length", Spec(10, 0, 1, 0, 0, 5), 1},
                      CheckCase{"zero maximum before quantity", Spec(10, 36, 9000, 0, 0, 0), 2},
                      // A panel of no copies, and a negative quantity, which reads as too many.
                      CheckCase{"zero quantity", Spec(10, 36, 0, 0, 0, 5), 5},
                      CheckCase{"negative quantity", Spec(10, 36, -1, 0, 0, 5), 4},
                      // A trim that leaves no width would divide by zero pieces.
                      CheckCase{"no total width", Spec(2, 36, 1, -2, 0, 5), 6},
                      CheckCase{"negative total width", Spec(2, 36, 1, -3, 0, 5), 6}));

// The pieces are worked out when first asked for, and a setter makes the result stale again. After
// SetQuantity(4) the next getter calculates anew: 5 pieces for each of 4 panels, 20 in all.
TEST_F(GluedUpPanel, WorkedExample)
{
    GluedUpPanelSpec spec = Spec(23, 36, 3, 1, 2, 5);
    EXPECT_FALSE(spec.IsCalculated());
    EXPECT_EQ(spec.GetPiecesPerPanel(), 5);
    EXPECT_TRUE(spec.IsCalculated());
    EXPECT_TRUE(spec.GetPieceWidth().IsEqual(Inches(4.8)));
    EXPECT_TRUE(spec.GetPieceLength().IsEqual(Inches(38)));
    EXPECT_EQ(spec.GetTotalPieces(), 15);
    spec.SetQuantity(4);
    EXPECT_FALSE(spec.IsCalculated());
    EXPECT_EQ(spec.GetTotalPieces(), 20);
}

// 24 divided by 6 is exactly 4, so rounding up must not turn it into 5 narrower pieces.
TEST_F(GluedUpPanel, ExactDivisionNeedsNoExtraPiece)
{
    GluedUpPanelSpec spec = Spec(24, 30, 1, 0, 0, 6);
    EXPECT_EQ(spec.GetPiecesPerPanel(), 4);
    EXPECT_TRUE(spec.GetPieceWidth().IsEqual(Inches(6)));
}

// The three specs fail for a missing width, a zero quantity, and a trim of -2 that uses up the
// whole width of 2. Each getter then gives zero instead of dividing.
TEST_F(GluedUpPanel, FailingPanelSettingsGivesNoPieces)
{
    for (GluedUpPanelSpec spec :
         {Spec(0, 30, 1, 0, 0, 6), Spec(10, 30, 0, 0, 0, 6), Spec(2, 30, 1, -2, 0, 6)})
    {
        EXPECT_EQ(spec.GetPiecesPerPanel(), 0);
        EXPECT_EQ(spec.GetTotalPieces(), 0);
        EXPECT_EQ(spec.GetPieceWidth().GetFixedValue(), 0);
        EXPECT_EQ(spec.GetPieceLength().GetFixedValue(), 0);
    }
}

TEST_F(GluedUpPanel, BodyIsVersionQuantityAndFiveLengths)
{
    // The stored order is version 1, quantity, finished width, finished length, width trim, length
    // trim and maximum piece width. The derived pieces are not stored, but a spec that has been
    // read is already calculated.
    GluedUpPanelSpec spec = Spec(23, 36, 3, 1, 2, 5);
    const auto bytes = StoreBytes([&](ArchiveWrapper& ar) { spec.Serialize(ar); });
    EXPECT_EQ(bytes, Bytes().Int(1).Int(3).Dim(23).Dim(36).Dim(1).Dim(2).Dim(5).data);
    GluedUpPanelSpec read;
    LoadBytes(bytes, [&](ArchiveWrapper& ar) { read.Serialize(ar); });
    EXPECT_TRUE(read.IsCalculated());
    EXPECT_EQ(read.GetTotalPieces(), 15);
    auto wrong = bytes;
    // Changes the leading version number from 1 to 2, which the reader must refuse as an unknown
    // schema.
    wrong[0] = 2;
    EXPECT_BAD_SCHEMA(LoadBytes(wrong, [&](ArchiveWrapper& ar) { read.Serialize(ar); }));
}

// Copies, width and length come from the spec, so setting or swapping them has no effect, and the
// part reports them as read-only.
TEST_F(GluedUpPanel, PanelPartFollowsItsPanelSettings)
{
    PanelGlueupPart panel(Spec(23, 36, 3, 1, 2, 5));
    EXPECT_EQ(panel.GetCopies(), 15);
    EXPECT_TRUE(panel.GetWidth().IsEqual(Inches(4.8)));
    EXPECT_TRUE(panel.GetLength().IsEqual(Inches(38)));
    panel.SetCopies(2);
    panel.SetWidth(Inches(1));
    panel.SwapWidthAndLength();
    EXPECT_EQ(panel.GetCopies(), 15);
    EXPECT_TRUE(panel.GetWidth().IsEqual(Inches(4.8)));
    EXPECT_TRUE(panel.IsCopiesReadOnly());
    EXPECT_TRUE(panel.IsWidthReadOnly() && panel.IsLengthReadOnly() && panel.IsGluedUpPanel());
    EXPECT_FALSE(panel.IsPlainPart());
    EXPECT_EQ(panel.GetTypeCode(), PartType::GluedUpPanel);

    // The own banding can be set but does not count for a panel. The final cut width stays 4.8 and
    // is not reduced by the 0.125 band.
    panel.GetOwnBanding().SetEdge(BandingSide::Front, OwnEdge(MakeBanding(L"Oak", 0.125)));
    EXPECT_FALSE(panel.GetBanding().HasBandedEdge());
    EXPECT_FALSE(panel.TakesBanding());
    EXPECT_TRUE(panel.GetFinalCutWidth().IsEqual(Inches(4.8)));

    // The prefix is added on reading; GetOwnDescription gives the text without it. The notes
    // likewise start with the finished panel size and the number of panels, not with the size and
    // number of the pieces.
    panel.SetDescription(L"Table top");
    EXPECT_EQ(panel.GetDescription(), CString(L"[Panel] Table top"));
    panel.SetNotes(L"Glue with care");
    EXPECT_EQ(panel.GetNotesText(), CString(L"[Glued-Up Panel: ") + FormatSizePair(Inches(23), Inches(36)) +
                                        L" (finished). Qty: 3.] Glue with care");

    // Clone hands over a new object as a CPartEx. The cast checks that it is still a panel and did
    // not become a plain milled part.
    const std::unique_ptr<CPartEx> clone(panel.Clone());
    const auto* copy = dynamic_cast<const PanelGlueupPart*>(clone.get());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->GetCopies(), 15);
    EXPECT_EQ(copy->GetSpec().GetQuantity(), 3);
}

TEST_F(GluedUpPanel, PanelBodyRoundTripsAndOlderMilledBodiesCarryNoPanelSettings)
{
    PanelGlueupPart panel(Spec(23, 36, 3, 1, 2, 5));
    const auto bytes = StoreMapped([&](ArchiveWrapper& ar, const std::shared_ptr<IdentityMapper>& mapper) {
        panel.SerializeBody(ar, mapper);
    });
    // The panel settings come last in the body, so the bytes are compared from the end backwards
    // and the milled part's data before them need not be spelled out.
    const Bytes specBytes = Bytes().Int(2).Int(1).Int(3).Dim(23).Dim(36).Dim(1).Dim(2).Dim(5);
    EXPECT_TRUE(std::equal(specBytes.data.rbegin(), specBytes.data.rend(), bytes.rbegin()));
    std::unique_ptr<CMilledPart> read(CreateMilledPartOfType(PartType::GluedUpPanel));
    LoadMapped(bytes, [&](ArchiveWrapper& ar, const std::shared_ptr<IdentityMapper>& mapper) {
        read->SerializeBody(ar, mapper);
    });
    ASSERT_TRUE(read->IsGluedUpPanel());
    EXPECT_EQ(read->GetCopies(), 15);
    EXPECT_TRUE(read->GetLength().IsEqual(Inches(38)));
    // Neither the milled type nor an unknown type code such as 77 gives a panel.
    EXPECT_FALSE(std::unique_ptr<CMilledPart>(CreateMilledPartOfType(PartType::Milled))->IsGluedUpPanel());
    EXPECT_FALSE(std::unique_ptr<CMilledPart>(CreateMilledPartOfType(77))->IsGluedUpPanel());

    // A milled body of version 7 carries no panel settings: what follows is not read as one.
    CMilledPart plain;
    plain.SetWidth(Inches(5));
    plain.SetLength(Inches(30));
    auto oldBytes = StoreMapped([&](ArchiveWrapper& ar, const std::shared_ptr<IdentityMapper>& mapper) {
        plain.SerializeBody(ar, mapper);
    });
    // The milled version number follows the base part's data, so the size of a default CPartEx
    // body is its offset. This holds only while the plain part's base data takes as many bytes as
    // the default's; a value of varying length set there would shift it.
    const size_t baseEnd = StoreMapped([](ArchiveWrapper& ar, const std::shared_ptr<IdentityMapper>& mapper) {
                               CPartEx().SerializeBody(ar, mapper);
                           }).size();
    // Version 7 has neither the user fields (12 bytes) nor the outline (32 bytes).
    oldBytes.erase(oldBytes.end() - 44, oldBytes.end());
    // Overwrites the low byte of the stored version, after the data that version 7 did not have
    // has been cut off.
    oldBytes[baseEnd] = 7;
    // Trailing data that belongs to something else. A reader that took it for panel settings would
    // fail on it.
    const Bytes garbage = Bytes().Int(12345);
    oldBytes.insert(oldBytes.end(), garbage.data.begin(), garbage.data.end());
    PanelGlueupPart olderPanel;
    int version = 0;
    LoadMapped(oldBytes, [&](ArchiveWrapper& ar, const std::shared_ptr<IdentityMapper>& mapper) {
        version = olderPanel.SerializeBody(ar, mapper);
    });
    EXPECT_EQ(version, 7);
    // The spec keeps its default quantity of 1, as nothing was read into it.
    EXPECT_EQ(olderPanel.GetSpec().GetQuantity(), 1);
    // The same bytes now claim version 8 and so promise data beyond version 7. The reader goes on
    // into what follows and must throw.
    oldBytes[baseEnd] = 8;
    EXPECT_THROW(LoadMapped(oldBytes,
                            [&](ArchiveWrapper& ar, const std::shared_ptr<IdentityMapper>& mapper) {
                                olderPanel.SerializeBody(ar, mapper);
                            }),
                 CArchiveException);
}

namespace
{
// A glued-up panel's body whose milled part is of version 7, which holds no panel settings.
std::vector<BYTE> OlderPanelBody(int copies, double width, double length)
{
    // Writes a plain milled body in the present format and cuts it back: the last 44 bytes go,
    // then the version at the end of the base data becomes 7. The cut relies on those fields being
    // the last ones, so a field added to the milled body changes this number.
    CMilledPart plain;
    plain.SetCopies(copies);
    plain.SetWidth(Inches(width));
    plain.SetLength(Inches(length));
    auto bytes = StoreMapped([&](ArchiveWrapper& ar, const std::shared_ptr<IdentityMapper>& mapper) {
        plain.SerializeBody(ar, mapper);
    });
    const size_t baseEnd = StoreMapped([](ArchiveWrapper& ar, const std::shared_ptr<IdentityMapper>& mapper) {
                               CPartEx().SerializeBody(ar, mapper);
                           }).size();
    // Version 7 has neither the user fields (12 bytes) nor the outline (32 bytes).
    bytes.erase(bytes.end() - 44, bytes.end());
    bytes[baseEnd] = 7;
    return bytes;
}

// Reads through the base class, so panels and other parts go the same way. A damaged body shows as
// an exception.
void ReadBody(const std::vector<BYTE>& bytes, CPartEx& part)
{
    LoadMapped(bytes, [&](ArchiveWrapper& ar, const std::shared_ptr<IdentityMapper>& mapper) {
        part.SerializeBody(ar, mapper);
    });
}
} // namespace

// A panel from an older body keeps the copies and sizes it was read with through every copy and a
// save; pieces no panel can give fail the read as damaged.
TEST_F(GluedUpPanel, AnOlderPanelBodyKeepsItsCopiesAndSizeThroughCopiesAndSaving)
{
    PanelGlueupPart read;
    ReadBody(OlderPanelBody(6, 5.5, 30), read);
    // Takes a CPartEx because Clone returns one while Duplicate returns a milled part. Sizes are
    // compared as exact fixed values, so a width worked out again with slight rounding would be
    // noticed.
    const auto expectKept = [](const CPartEx& part, const char* how) {
        const auto& milled = dynamic_cast<const CMilledPart&>(part);
        EXPECT_EQ(milled.GetCopies(), 6) << how;
        EXPECT_EQ(milled.GetWidth().GetFixedValue(), Inches(5.5).GetFixedValue()) << how;
        EXPECT_EQ(milled.GetLength().GetFixedValue(), Inches(30).GetFixedValue()) << how;
    };
    expectKept(read, "read");
    expectKept(*std::unique_ptr<CPartEx>(read.Clone()), "clone");
    expectKept(*std::unique_ptr<CMilledPart>(read.Duplicate()), "duplicate");
    PanelGlueupPart copied;
    // The cast picks the overload for milled parts. The source is really a panel with kept
    // numbers, and these must come along.
    copied.CopyFrom(static_cast<const CMilledPart&>(read));
    expectKept(copied, "copy");
    // The body is now written in the present format, which includes panel settings. Reading it
    // back must still give 6 copies of 5.5 by 30 and not pieces worked out from the default
    // settings.
    const auto saved = StoreMapped([&](ArchiveWrapper& ar, const std::shared_ptr<IdentityMapper>& mapper) {
        read.SerializeBody(ar, mapper);
    });
    PanelGlueupPart reread;
    ReadBody(saved, reread);
    expectKept(reread, "saved and read");

    struct Case
    {
        int copies;
        double width;
        double length;
    };
    // Each case spoils one value: no copies, negative copies, no width, a negative length, and one
    // copy more than the 5000 allowed.
    for (const Case& bad : {Case{0, 5.5, 30}, Case{-2, 5.5, 30}, Case{6, 0, 30}, Case{6, 5.5, -1},
                            Case{static_cast<int>(GluedUpPanelSpec::MaxQuantity) + 1, 5.5, 30}})
    {
        PanelGlueupPart damaged;
        EXPECT_THROW(ReadBody(OlderPanelBody(bad.copies, bad.width, bad.length), damaged), CArchiveException)
            << bad.copies << ' ' << bad.width << ' ' << bad.length;
    }
}

// The settings travel as six fields. A successful read moves the position past all six, so the
// caller can go on with what follows.
TEST_F(GluedUpPanel, FieldFormCarriesThePanelSettingsThroughCopyAndPaste)
{
    PanelGlueupPart panel(Spec(23, 36, 3, 1, 2, 5));
    std::vector<CParseField> fields;
    panel.WriteExtraFields(fields);
    ASSERT_EQ(fields.size(), 6u);
    PanelGlueupPart pasted;
    size_t position = 0;
    ASSERT_TRUE(pasted.ReadExtraFields(fields, position));
    EXPECT_EQ(position, 6u);
    EXPECT_EQ(pasted.GetCopies(), 15);

    // Empties one field at a time. The read must be all or nothing: the position stays at 0 and
    // the target keeps its quantity of 1, where the fields carry 3 and would show a partial read.
    for (size_t broken = 0; broken < fields.size(); ++broken)
    {
        auto bad = fields;
        bad[broken] = CParseField();
        PanelGlueupPart target(Spec(10, 10, 1, 0, 0, 5));
        size_t at = 0;
        EXPECT_FALSE(target.ReadExtraFields(bad, at)) << broken;
        EXPECT_EQ(at, 0u);
        EXPECT_EQ(target.GetSpec().GetQuantity(), 1);
    }
    // One field short, so the read is refused instead of running past the end.
    std::vector<CParseField> shortList(fields.begin(), fields.begin() + 5);
    size_t at = 0;
    EXPECT_FALSE(pasted.ReadExtraFields(shortList, at));
}

// Rows count from 0 and part numbers from 1, so row 4 becomes part 5.
TEST_F(GluedUpPanel, AddPanelPartIsNumberedForItsRowOnDimensionedLumber)
{
    auto root = std::make_shared<CComponent>();
    const auto panel = MakeAddPanelPart(4, Spec(23, 36, 3, 1, 2, 5), root);
    EXPECT_EQ(panel->GetPartID().GetNumber(), 5);
    EXPECT_EQ(panel->GetComponent(), root);
    EXPECT_EQ(panel->GetOwnMaterial(), GetDefaultDimLumber());
    EXPECT_EQ(panel->GetCopies(), 15);
}

// The part to convert carries both data that must survive, its description and custom text, and
// placements that must not, because they belong to the whole panel and not to its pieces.
TEST_F(GluedUpPanel, ConvertedPartKeepsItsDataButNoPlacementsOrOutline)
{
    CMilledPart part;
    part.SetDescription(L"Top");
    part.SetWidth(Inches(23));
    part.SetLength(Inches(36));
    part.SetCopies(3);
    part.SetPlacedCopies(2);
    part.AddPinnedCopies(1);
    part.SetDraggedOffCopies(1);
    part.SetCustomText(62, L"x");
    auto* prefs = new FakePrefs;
    // 4014 is the width trim, 4015 the length trim and 4016 the maximum piece width, all in
    // inches. The fake preferences are installed only while the spec is made, since it takes the
    // trims and maximum from them and the size and quantity from the part.
    prefs->reals[4014] = 1;
    prefs->reals[4015] = 2;
    prefs->reals[4016] = 5;
    UserPrefsBase::SetInstance(prefs);
    const GluedUpPanelSpec spec = MakeConvertToPanelSpec(part);
    UserPrefsBase::SetInstance(nullptr);
    EXPECT_EQ(spec.GetQuantity(), 3);
    EXPECT_TRUE(spec.GetMaxPieceWidth().IsEqual(Inches(5)));
    const auto panel = MakeConvertToPanelPart(spec, part);
    EXPECT_EQ(panel->GetOwnDescription(), CString(L"Top"));
    EXPECT_EQ(panel->GetCustomText(62), CString(L"x"));
    EXPECT_EQ(panel->GetPlacedCopies() + panel->GetPinnedCopies() + panel->GetDraggedOffCopies(), 0);
    // The part's 3 copies were panels and became the spec's quantity. The new part's copies are
    // pieces: 5 for each panel, 15 in all.
    EXPECT_EQ(panel->GetCopies(), 15);
}

// The caller supplies both commands: one lambda makes the deletion of a part, the other the
// insertion of the panel at a row. ConvertToPanel joins them into a single history entry.
TEST_F(GluedUpPanel, ConversionDeletesOnlyTheConvertedPartInOneUndoStep)
{
    FakePartsDoc doc;
    CreateCmdHistory(&doc);
    CMilledPart converted;
    converted.SetWidth(Inches(23));
    converted.SetLength(Inches(36));
    std::vector<std::string> log;
    std::vector<CMilledPart*> deleted;
    int insertedRow = -1;
    ConvertToPanel(
        GetCmdHistory(), converted, 2, Spec(23, 36, 3, 1, 2, 5),
        [&](CMilledPart& part) {
            deleted.push_back(&part);
            return std::make_shared<RecordingCommand>(log, "delete");
        },
        [&](std::unique_ptr<PanelGlueupPart> panel, int row) {
            insertedRow = row;
            EXPECT_EQ(panel->GetCopies(), 15);
            return std::make_shared<RecordingCommand>(log, "insert");
        });
    ASSERT_EQ(deleted.size(), 1u);
    // Compares addresses: the deletion is asked for the converted part itself, not for a copy of
    // it.
    EXPECT_EQ(deleted[0], &converted);
    EXPECT_EQ(insertedRow, 2);
    EXPECT_EQ(GetCmdHistory().GetEntries().size(), 1u);
    // The recording commands have no description, so this one belongs to the entry that joins
    // them.
    EXPECT_EQ(GetCmdHistory().GetEntries().front()->GetDescription(), CString(L"Convert to Glued-Up Panel"));
    GetCmdHistory().Undo();
    // Undo runs backwards: the panel goes first, then the deleted part comes back.
    EXPECT_EQ(log, (std::vector<std::string>{"do delete", "do insert", "undo insert", "undo delete"}));
    // The recorded commands refer to the local log and the history was made for the local
    // document, so the history is replaced before either goes out of scope.
    CreateCmdHistory(nullptr);
}

// Only the trims and the maximum piece width are checked here. The values 0.5, 0.25 and 4 differ
// from each other, so a mix-up between the three preferences would show.
TEST_F(GluedUpPanel, PanelPreferencesAreRememberedInInches)
{
    auto* prefs = new FakePrefs;
    UserPrefsBase::SetInstance(prefs);
    SavePanelPrefs(Spec(1, 1, 1, 0.5, 0.25, 4));
    EXPECT_DOUBLE_EQ(prefs->reals[4014], 0.5);
    EXPECT_DOUBLE_EQ(prefs->reals[4015], 0.25);
    EXPECT_DOUBLE_EQ(prefs->reals[4016], 4.0);
    GluedUpPanelSpec spec;
    LoadPanelPrefs(spec);
    EXPECT_TRUE(spec.GetLengthTrim().IsEqual(Inches(0.25)));
    UserPrefsBase::SetInstance(nullptr);
}

TEST_F(GluedUpPanel, AddPanelCommandWrapsTheNewPanelInTheDocumentsInsert)
{
    std::vector<std::string> log;
    std::unique_ptr<PanelGlueupPart> inserted;
    int insertedRow = -1;
    const auto command = MakeAddPanelCommand(3, Spec(24, 30, 2, 0, 0, 6), std::make_shared<CComponent>(),
                                             [&](std::unique_ptr<PanelGlueupPart> panel, int row) {
                                                 // The panel is moved out so that it can be examined
                                                 // after the call; the command returned here does not
                                                 // hold it.
                                                 inserted = std::move(panel);
                                                 insertedRow = row;
                                                 return std::make_shared<RecordingCommand>(log, "insert");
                                             });
    ASSERT_NE(command, nullptr);
    ASSERT_NE(inserted, nullptr);
    EXPECT_EQ(insertedRow, 3);
    EXPECT_EQ(inserted->GetPartID().GetNumber(), 4);
    // 24 wide in pieces of at most 6 makes 4 pieces, and two panels need 8.
    EXPECT_EQ(inserted->GetCopies(), 8);
}

TEST_F(GluedUpPanel, CopyingAnotherPartsDataKeepsThePanelsCopies)
{
    PanelGlueupPart panel(Spec(23, 36, 3, 1, 2, 5));
    CNonMilledPart item;
    item.SetCopies(99);
    item.SetDescription(L"From an item");
    // The cast picks the overload for any part. The description is taken over, but the item's 99
    // copies are not.
    panel.CopyFrom(static_cast<const CPartEx&>(item));
    EXPECT_EQ(panel.GetOwnDescription(), CString(L"From an item"));
    EXPECT_EQ(panel.GetCopies(), 15);
    CMilledPart plain;
    plain.SetCopies(7);
    plain.SetWidth(Inches(3));
    // This is the overload for milled parts. The source has no panel settings, so its 7 copies and
    // width of 3 are ignored and the panel keeps its 15 pieces of 4.8.
    panel.CopyFrom(plain);
    EXPECT_EQ(panel.GetCopies(), 15);
    EXPECT_TRUE(panel.GetWidth().IsEqual(Inches(4.8)));
}
