/*
 * Checks how milled parts, other items and labor are stored, by comparing written bytes with
 * bodies built by hand and by reading such bodies back. A current body is a base body followed by
 * the fields of the part's kind, behind a preamble of the built-in objects' numbers, and one
 * identity mapper must serve the whole run so that shared materials stay shared. Older bodies are
 * read without a mapper and find or make materials by name. The helpers' default values agree with
 * each other, so a test changes just the field it is about.
 */
#include "PartsTestSupport.h"
#include "materials/CDimLumber.h"
#include "materials/CLaborMaterial.h"
#include "materials/CNonMilledMaterial.h"
#include "materials/CSheetGoodEx.h"
#include "materials/NMCategory.h"
#include "platform/core/CArchive.h"
#include "project/LegacyReadState.h"
#include "project/PanelGlueupPart.h"

namespace
{
class PartBodies : public PartsTest
{
};

// The defaults describe the same part as SampleMilledPart: ID 3, "Side", two copies. A change on
// one side needs the same change on the other, or the byte comparisons fail.
struct BaseFields
{
    int version = 6;
    std::wstring description = L"Side";
    int copies = 2;
    std::wstring subAssembly = L"";
    std::wstring componentId = L"";
    std::wstring suffix = L"";
    int multiplier = 1;
    // This flag takes a 32-bit number in the body, while locked below is written as a Bool.
    uint32_t fromComponent = 0;
    std::wstring notes = L"";
    std::wstring info = L"";
    bool locked = false;
    int number = 3;
    // The text form of ID 3, filled up with zeros to four digits.
    std::wstring text = L"0003";
};

Bytes BaseBody(const BaseFields& f)
{
    Bytes b;
    // The order of these calls is the file layout. It holds for version 6; version 7 is shorter
    // and is built by hand in its own test.
    b.Int(f.version).Str(f.description).Int(f.copies).Str(f.subAssembly).Str(f.componentId).Str(f.suffix);
    b.Int(f.multiplier).UInt(f.fromComponent).Str(f.notes).Str(f.info).Bool(f.locked);
    return b.Int(1).Int(f.number).Str(f.text);
}

Bytes UnbandedEdges()
{
    // Banding version 2, then four edges of version 2 and mode 0. No material reference follows an
    // edge of mode 0.
    Bytes b;
    b.Int(2);
    for (int i = 0; i < 4; ++i)
        b.Int(2).Int(0);
    return b;
}

// The number a file gives a built-in object.
uint64_t FileNumberOf(const std::shared_ptr<IManagedIdentity>& object)
{
    return FileNumberOfDefault(object);
}

// A milled body of the given version on the default sheet good, without banding, user fields or outline.
Bytes MilledBody(int version, int placed = 4, int dragged = 1, unsigned mode = MaterialMode::Own)
{
    Bytes b;
    // The rough-cut size is the part's 10 by 20 with a padding of 0.25 on both sides, giving 10.5
    // by 20.5. The 3 at the end is the skip reason.
    b.Int(version).Dim(0.75).Dim(10).Dim(20).Append(UnbandedEdges()).Dim(10.5).Dim(20.5).Int(0).Int(3);
    b.Bool(true).UInt64(FileNumberOf(GetDefaultSheetGood())).UInt(mode).UInt(1).UInt(1).UInt(1).Int(placed);
    // Later versions append fields at the end: dragged-off copies from 7, user fields from 10 and
    // the outline from 11. Older bodies simply stop sooner, and the reader must not look for more.
    if (version > 6)
        b.Int(dragged);
    if (version > 9)
        b.Int(1).Int(0).Int(0);
    if (version > 10)
        b.Int(1).Str(L"").Int(0).Int(1).Dim(0).Dim(0);
    return b;
}

CMilledPart SampleMilledPart()
{
    // The values repeat the defaults of BaseFields and MilledBody, so the part's bytes can be
    // compared with those.
    CMilledPart part(CPartID(3));
    part.SetDescription(L"Side");
    part.SetCopies(2);
    part.SetThickness(Inches(0.75));
    part.SetWidth(Inches(10));
    part.SetLength(Inches(20));
    part.SetCanRotate(1);
    part.SetPlacedCopies(4);
    part.SetDraggedOffCopies(1);
    return part;
}

template <class Part>
std::unique_ptr<Part> ReadPart(const std::vector<BYTE>& bytes, int* version = nullptr)
{
    // The part is held by a smart pointer while it loads, so a body that throws halfway doesn't
    // leak it.
    auto part = std::make_unique<Part>();
    LoadMapped(bytes, [&](ArchiveWrapper& ar, const std::shared_ptr<IdentityMapper>& mapper) {
        // SerializeBody returns the version it found in the file, which the caller can ask for
        // through the optional pointer.
        const int read = part->SerializeBody(ar, mapper);
        if (version)
            *version = read;
    });
    return part;
}

std::vector<BYTE> WithPreamble(const Bytes& body)
{
    // Bodies with material references need the built-in objects' numbers in front, as references
    // to defaults are resolved through them.
    return MapperPreamble().Append(body).data;
}
} // namespace

TEST_F(PartBodies, MilledPartWritesTheCurrentBodyByteForByte)
{
    CMilledPart part = SampleMilledPart();
    // The rough-cut cache is stored as it is.
    auto sheet = GetDefaultSheetGood();
    CSawSetupEx saw = sheet->GetSawSetup();
    // The padding is there just while the size is worked out: 10 + 2 * 0.25 = 10.5.
    saw.SetPadding(Inches(0.25));
    sheet->SetSawSetup(saw);
    part.UpdateRoughCutSize();
    // With the padding back at zero, a size worked out afresh while writing would be 10 by 20.
    // Finding 10.5 by 20.5 in the bytes proves that the stored value is used. The sheet good is a
    // shared default, so it also has to be restored.
    saw.SetPadding(CDimension());
    sheet->SetSawSetup(saw);
    // This locks the part, hence the true flag in the expected base. The default sheet good maps
    // to itself and is still written by its built-in number.
    part.RemapForLock(std::make_shared<IdentityMapper>(nullptr));
    part.SetSkipReason(CSkippedPartInfo::NoStockSize);
    BaseFields base;
    base.locked = true;
    int written = 0;
    const auto bytes = StoreMapped([&](ArchiveWrapper& ar, const std::shared_ptr<IdentityMapper>& mapper) {
        written = part.SerializeBody(ar, mapper);
    });
    // When storing, the returned version is the one just written.
    EXPECT_EQ(written, 11);
    EXPECT_EQ(bytes, WithPreamble(BaseBody(base).Append(MilledBody(11))));
}

TEST_F(PartBodies, MilledPartRoundTripsExceptPinnedCopiesAndAnUnlockedSkipReason)
{
    CMilledPart part = SampleMilledPart();
    part.SetInfo(L"info");
    part.SetNotes(L"notes");
    part.SetMaterialMode(MaterialMode::Secondary);
    // Pinned copies aren't part of the body, so they come back as 0.
    part.AddPinnedCopies(2);
    part.SetCustomText(63, L"walnut");
    part.SetCustomDimension(64, Inches(1.5));
    part.GetOwnBanding().SetEdge(BandingSide::Front, PrimaryEdge());
    part.GetOwnBanding().SetEdge(BandingSide::Right, OwnEdge(MakeBanding(L"Oak edge", 0.03125)));
    part.SetSubAssembly(std::make_shared<CSubAssembly>(L"Base"));
    part.SetComponent(std::make_shared<CComponent>(L"K7"));
    part.SetFromComponent(true);
    // The multiplier is kept apart from the copies: reading gives 2 copies and a multiplier of 3,
    // not 6 copies.
    part.MultiplyQuantity(3);
    // The prefix goes into the suffix field and leaves the component's own ID at K7.
    part.PrependComponentId(L"N");

    const auto bytes = StoreMapped([&](ArchiveWrapper& ar, const std::shared_ptr<IdentityMapper>& mapper) {
        part.SerializeBody(ar, mapper);
    });
    const auto read = ReadPart<CMilledPart>(bytes);
    EXPECT_EQ(read->GetDescription(), CString(L"Side"));
    EXPECT_EQ(read->GetInfo(), CString(L"info"));
    EXPECT_EQ(read->GetNotes(), CString(L"notes"));
    EXPECT_EQ(read->GetCopies(), 2);
    EXPECT_EQ(read->GetQuantityMultiplier(), 3);
    EXPECT_EQ(read->GetComponentSuffix(), CString(L"N"));
    EXPECT_TRUE(read->IsFromComponent());
    EXPECT_EQ(read->GetComponent()->GetComponentId(), CString(L"K7"));
    EXPECT_EQ(read->GetSubAssemblyRef()->GetName(), CString(L"Base"));
    EXPECT_EQ(read->GetMaterialMode(), MaterialMode::Secondary);
    EXPECT_EQ(read->GetCanRotateValue(), 1);
    EXPECT_EQ(read->GetPlacedCopies(), 4);
    EXPECT_EQ(read->GetDraggedOffCopies(), 1);
    EXPECT_EQ(read->GetPinnedCopies(), 0);
    // The dragged-off copy is cleared first, so that the next check is about the stored skip
    // reason alone.
    read->ClearDraggedOffCopies();
    EXPECT_FALSE(read->GetSkippedPartInfo().IsSkipped());
    EXPECT_EQ(read->GetCustomText(63), CString(L"walnut"));
    EXPECT_TRUE(read->GetCustomDimension(64).IsEqual(Inches(1.5)));
    EXPECT_TRUE(read->GetBanding().GetEdge(BandingSide::Front).IsPrimary());
    const auto& right = read->GetBanding().GetEdge(BandingSide::Right);
    ASSERT_EQ(right.GetMode(), EdgeBandingChoice::Other);
    EXPECT_EQ(right.GetOwnMaterial()->GetName(), CString(L"Oak edge"));
    EXPECT_TRUE(right.GetThicknessDecrement().IsEqual(Inches(0.03125)));
    EXPECT_EQ(read->GetOwnMaterial(), GetDefaultSheetGood());
    EXPECT_TRUE(read->GetPartID().HasSameText(part.GetPartID()));

    // Written again, the part gives a body of the same layout (a banding read from a file is a
    // new object of the run, with an identity of its own).
    const auto again = StoreMapped([&](ArchiveWrapper& ar, const std::shared_ptr<IdentityMapper>& mapper) {
        // Puts back the count cleared above, so the part is written from the same values as the
        // first time.
        read->SetDraggedOffCopies(1);
        read->SerializeBody(ar, mapper);
    });
    EXPECT_EQ(again.size(), bytes.size());
}

TEST_F(PartBodies, LockedPartKeepsItsSkipReason)
{
    BaseFields base;
    base.locked = true;
    // Dragged-off copies are 0 here, so the skip shown comes from the 3 in the body. It survives
    // because the base says locked; an unlocked part drops it.
    const auto read = ReadPart<CMilledPart>(WithPreamble(BaseBody(base).Append(MilledBody(11, 4, 0))));
    EXPECT_TRUE(read->IsLocked());
    EXPECT_EQ(read->GetSkippedPartInfo().GetReason(), 3);
}

TEST_F(PartBodies, OlderMilledVersionsLackTheLaterFields)
{
    for (int version = 1; version <= 11; ++version)
    {
        // Version 9 has a layout of its own without banding, which MilledBody can't build. The
        // next test covers it.
        if (version == 9)
            continue;
        int read = 0;
        const auto part =
            ReadPart<CMilledPart>(WithPreamble(BaseBody({}).Append(MilledBody(version))), &read);
        EXPECT_EQ(read, version);
        // Version 6 ends before this count and gives 0; version 7 is the first to hold it and
        // gives the stored 1.
        EXPECT_EQ(part->GetDraggedOffCopies(), version > 6 ? 1 : 0) << version;
        EXPECT_EQ(part->GetUserFields().IsEmpty(), true);
        EXPECT_TRUE(part->GetDxfOutline().IsEmpty());
        EXPECT_EQ(part->GetPlacedCopies(), 4);
        EXPECT_TRUE(part->GetWidth().IsEqual(Inches(10)));
        // An unlocked part read from a file has no skip reason.
        part->ClearDraggedOffCopies();
        EXPECT_FALSE(part->GetSkippedPartInfo().IsSkipped());
    }
}

TEST_F(PartBodies, ShortMilledBodyGivesOwnMaterialAndRotation)
{
    Bytes shortBody;
    // This layout goes from the three sizes nearly straight to the material. Banding, rough-cut
    // size, material mode and rotation have no place in it.
    shortBody.Int(9).Dim(0.75).Dim(10).Dim(20).Int(0).Int(2).Bool(true).UInt64(
        FileNumberOf(GetDefaultDimLumber()));
    // Placed copies, then dragged-off copies.
    shortBody.Int(5).Int(2);
    const auto part = ReadPart<CMilledPart>(WithPreamble(BaseBody({}).Append(shortBody)));
    // Mode and rotation aren't in the file, so the reader has to supply them: own material, and
    // rotation allowed as 1.
    EXPECT_EQ(part->GetMaterialMode(), MaterialMode::Own);
    EXPECT_EQ(part->GetCanRotateValue(), 1);
    EXPECT_EQ(part->GetOwnMaterial(), GetDefaultDimLumber());
    EXPECT_EQ(part->GetPlacedCopies(), 5);
    EXPECT_EQ(part->GetDraggedOffCopies(), 2);
    part->ClearDraggedOffCopies();
    EXPECT_FALSE(part->GetSkippedPartInfo().IsSkipped());
}

TEST_F(PartBodies, ShortBaseBodyHasNoComponentLinkAndNoSubAssembly)
{
    Bytes shortBase;
    // Description, copies, notes, info, lock and ID. The sub-assembly, component ID, suffix,
    // multiplier and component flag are left out.
    shortBase.Int(7).Str(L"Top").Int(5).Str(L"n").Str(L"i").Bool(false).Int(1).Int(9).Str(L"T9");
    CMilledPart part;
    auto component = std::make_shared<CComponent>(L"Kept");
    // The part is filled before loading to show what reading does with fields the body lacks.
    // Multiplier, component flag and sub-assembly go back to their neutral values, while the
    // component itself is kept.
    part.SetComponent(component);
    part.MultiplyQuantity(4);
    part.SetFromComponent(true);
    part.SetSubAssembly(std::make_shared<CSubAssembly>(L"Old"));
    LoadMapped(WithPreamble(shortBase.Append(MilledBody(11))),
               [&](ArchiveWrapper& ar, const std::shared_ptr<IdentityMapper>& mapper) {
                   part.SerializeBody(ar, mapper);
               });
    EXPECT_EQ(part.GetDescription(), CString(L"Top"));
    EXPECT_EQ(part.GetCopies(), 5);
    EXPECT_EQ(part.GetQuantityMultiplier(), 1);
    EXPECT_FALSE(part.IsFromComponent());
    EXPECT_EQ(part.GetSubAssemblyRef(), GetNoSubAssembly());
    EXPECT_EQ(part.GetComponent(), component);
    EXPECT_EQ(part.GetPartID().GetText(), CString(L"T9"));
}

TEST_F(PartBodies, BadVersionsFailWithTheFilePath)
{
    BaseFields bad;
    // The numbers on either side of the accepted range, 1 to 7 for the base. The milled body
    // behind it is good, so the failure can't come from there.
    for (int version : {0, 8})
    {
        bad.version = version;
        EXPECT_BAD_SCHEMA(ReadPart<CMilledPart>(WithPreamble(BaseBody(bad).Append(MilledBody(11)))));
    }
    // Here the base is good and the file ends with the kind's version, so that number has to be
    // refused before the next field is read. The current versions are 11, 3 and 1, and each list
    // holds 0 and the next one up.
    for (int version : {0, 12})
        EXPECT_BAD_SCHEMA(ReadPart<CMilledPart>(WithPreamble(BaseBody({}).Append(Bytes().Int(version)))));
    for (int version : {0, 4})
        EXPECT_BAD_SCHEMA(ReadPart<CNonMilledPart>(WithPreamble(BaseBody({}).Append(Bytes().Int(version)))));
    for (int version : {0, 2})
        EXPECT_BAD_SCHEMA(ReadPart<CLaborPart>(WithPreamble(BaseBody({}).Append(Bytes().Int(version)))));
}

TEST_F(PartBodies, TruncatedAndGarbageBodiesFailWithoutACrash)
{
    const auto full = WithPreamble(BaseBody({}).Append(MilledBody(11)));
    // The preamble is six numbers of 8 bytes, 48 in all, so the first cut leaves no body. Steps of
    // 3 also end inside fields, not just between them.
    for (size_t cut = 48; cut < full.size(); cut += 3)
    {
        const std::vector<BYTE> truncated(full.begin(), full.begin() + static_cast<long>(cut));
        // Which exception comes depends on where the cut falls, so the common base class is
        // expected.
        EXPECT_THROW(ReadPart<CMilledPart>(truncated), CException) << cut;
    }
    std::vector<BYTE> garbage = MapperPreamble().data;
    // A fixed formula rather than random bytes, so that a failure can be repeated.
    for (int i = 0; i < 64; ++i)
        garbage.push_back(static_cast<BYTE>(0xA5 ^ (i * 37)));
    EXPECT_THROW(ReadPart<CMilledPart>(garbage), CException);
    EXPECT_THROW(ReadPart<CNonMilledPart>(garbage), CException);
}

TEST_F(PartBodies, NegativeUserFieldCountIsADamagedFile)
{
    // Version 10 ends with the user fields: version, text count, length count.
    Bytes body = MilledBody(10);
    const Bytes negative = Bytes().Int(1).Int(-1).Int(0);
    // The last 12 bytes are three numbers of 4 bytes, so this turns the text count from 0 into -1
    // and leaves the other two as they were. A negative count must be refused before it is used as
    // a size.
    std::copy(negative.data.begin(), negative.data.end(), body.data.end() - 12);
    EXPECT_BAD_SCHEMA(ReadPart<CMilledPart>(WithPreamble(BaseBody({}).Append(body))));
}

TEST_F(PartBodies, MaterialModeOtherThanOwnPrimaryOrSecondaryIsADamagedFile)
{
    // A part of an unknown mode kept its file material through the open while the parts sharing
    // that material took the database's, so the project no longer saved the same.
    const auto oldBody = [](unsigned mode) {
        // Apart from the mode the body is good, so a failure can be put down to the mode.
        return Bytes()
            .Int(8)
            .Str(L"Leg")
            .Int(4)
            .Str(L"")
            .UInt(128)
            .UInt(256)
            .UInt(3840)
            .UInt(3)
            .Str(L"Oak")
            .UInt(mode)
            .UInt(0);
    };
    // 0x20000 would turn into the valid 0 if cut to 16 bits, and 0xFFFFFFFF into -1 if taken as
    // signed, which passes a check of the upper limit alone. The range has to be tested on the
    // full unsigned value.
    for (const unsigned mode : {0u, 1u, 2u, 3u, 0x20000u, 0xFFFFFFFFu})
    {
        const auto body = WithPreamble(BaseBody({}).Append(MilledBody(11, 4, 1, mode)));
        CMilledPart old;
        // Called in both branches below, it reads schema 4 into this round's part. The mode check
        // therefore has to be in the older reader as well as in the current one.
        const auto readOld = [&] {
            LoadBytes(
                oldBody(mode).data, [&](ArchiveWrapper& ar) { old.SerializeOldBody(ar); }, 4);
        };
        if (mode <= static_cast<unsigned>(MaterialMode::Secondary))
        {
            EXPECT_EQ(ReadPart<CMilledPart>(body)->GetMaterialMode(), static_cast<int>(mode));
            readOld();
            EXPECT_EQ(old.GetMaterialMode(), static_cast<int>(mode));
            continue;
        }
        SCOPED_TRACE(mode);
        EXPECT_BAD_SCHEMA(ReadPart<CMilledPart>(body));
        EXPECT_BAD_SCHEMA(readOld());
    }
}

TEST_F(PartBodies, SharedMaterialIsWrittenOnceAndReadAsOneObject)
{
    auto sheet = std::make_shared<CSheetGoodEx>(L"Cherry");
    CMilledPart a;
    CMilledPart b;
    a.SetOwnMaterial(sheet);
    b.SetOwnMaterial(sheet);
    std::vector<BYTE> bytes =
        StoreMapped([&](ArchiveWrapper& ar, const std::shared_ptr<IdentityMapper>& mapper) {
            // Both parts go through the same mapper, which is what lets the second write a
            // reference in place of the whole material.
            a.SerializeBody(ar, mapper);
            b.SerializeBody(ar, mapper);
        });
    // The second reference is the known flag and the file's number of the sheet good (its first
    // object), right before mode and rotation.
    Bytes knownRef;
    knownRef.Bool(true).UInt64(FileNumber()).UInt(0).UInt(0).UInt(1).UInt(1);
    // A search is needed because the place depends on the length of the sheet good's body in the
    // first part.
    EXPECT_NE(std::search(bytes.begin(), bytes.end(), knownRef.data.begin(), knownRef.data.end()),
              bytes.end());

    CMilledPart ra;
    CMilledPart rb;
    LoadMapped(bytes, [&](ArchiveWrapper& ar, const std::shared_ptr<IdentityMapper>& mapper) {
        ra.SerializeBody(ar, mapper);
        rb.SerializeBody(ar, mapper);
    });
    // Reading too must share one mapper: the parts get one common object, which is a new one and
    // not the sheet written.
    EXPECT_EQ(ra.GetOwnMaterial(), rb.GetOwnMaterial());
    EXPECT_NE(ra.GetOwnMaterial(), sheet);
    EXPECT_EQ(ra.GetOwnMaterial()->GetName(), CString(L"Cherry"));
    // The concrete kind of the material comes back as well, not just its name.
    EXPECT_EQ(ra.GetOwnMaterial()->GetTypeCode(), MaterialType::SheetGood);
}

TEST_F(PartBodies, OtherItemAndLaborBodiesByteForByte)
{
    CNonMilledPart item(CPartID(3));
    item.SetDescription(L"Side");
    item.SetCopies(2);
    item.SetAmount(1.5);
    const auto itemBytes =
        StoreMapped([&](ArchiveWrapper& ar, const std::shared_ptr<IdentityMapper>& mapper) {
            EXPECT_EQ(item.SerializeBody(ar, mapper), 3);
        });
    // The body after the base is the version, the amount and the material reference. Labor below
    // has the same shape with version 1.
    EXPECT_EQ(itemBytes, WithPreamble(BaseBody({}).Append(Bytes().Int(3).Double(1.5).Bool(true).UInt64(
                             FileNumberOf(GetDefaultNonMilledMaterial())))));
    // A reference to a default gives the built-in object itself, so comparing pointers is right
    // here.
    EXPECT_EQ(ReadPart<CNonMilledPart>(itemBytes)->GetMaterial(), GetDefaultNonMilledMaterial());

    CLaborPart labor(CPartID(3));
    labor.SetDescription(L"Side");
    labor.SetCopies(2);
    labor.SetAmount(4);
    const auto laborBytes =
        StoreMapped([&](ArchiveWrapper& ar, const std::shared_ptr<IdentityMapper>& mapper) {
            EXPECT_EQ(labor.SerializeBody(ar, mapper), 1);
        });
    EXPECT_EQ(laborBytes, WithPreamble(BaseBody({}).Append(Bytes().Int(1).Double(4).Bool(true).UInt64(
                              FileNumberOf(GetDefaultLaborMaterial())))));
    const auto readLabor = ReadPart<CLaborPart>(laborBytes);
    EXPECT_DOUBLE_EQ(readLabor->GetAmount(), 4.0);
    EXPECT_EQ(readLabor->GetMaterial(), GetDefaultLaborMaterial());
}

TEST_F(PartBodies, OtherItemMaterialRoundTripsIntoACopy)
{
    auto hinge = std::make_shared<CNonMilledMaterial>(L"Hinge");
    CNonMilledPart item;
    item.SetMaterial(hinge);
    for (int version : {1, 2, 3})
    {
        auto bytes = StoreMapped([&](ArchiveWrapper& ar, const std::shared_ptr<IdentityMapper>& mapper) {
            item.SerializeBody(ar, mapper);
        });
        // The versions share one layout; only the number differs.
        const size_t at = BaseBody({}).data.size() + MapperPreamble().data.size();
        bytes[at] = static_cast<BYTE>(version);
        const auto read = ReadPart<CNonMilledPart>(bytes);
        // Reading makes a new material of the same name. It must be neither the original nor the
        // built-in default.
        EXPECT_NE(read->GetMaterial(), hinge);
        EXPECT_EQ(read->GetMaterial()->GetName(), CString(L"Hinge"));
        EXPECT_NE(read->GetMaterial(), GetDefaultNonMilledMaterial());
    }
}

TEST_F(PartBodies, OldMilledBodyOfSchemaFourHasNoPlacementAndTakesNamedMaterials)
{
    // Schema 4: ID first, no version, no banding, no placed copies.
    const auto oldBody = [](unsigned kind, const wchar_t* name, unsigned mode) {
        // The lengths are whole numbers of 1/128 inch, so 30 * 128 is read as a length of 30
        // inches. Kind, name, material mode and a last number close the body.
        return Bytes()
            .Int(8)
            .Str(L"Leg")
            .Int(4)
            .Str(L"")
            .UInt(128)
            .UInt(256)
            .UInt(30 * 128)
            .UInt(kind)
            .Str(name)
            .UInt(mode)
            .UInt(0);
    };
    struct Case
    {
        unsigned kind;
        const wchar_t* name;
        unsigned mode;
        // Null means that no default is expected, but a new material with the name from the file.
        std::shared_ptr<CMilledMaterial> expectedDefault;
        int expectedKind;
    };
    // An empty name or exactly "Not Specified" gives the default of the kind; the lower-case
    // spelling is taken as a real name. The kind 1 body with mode 1 gets the default although it
    // names Oak. The unknown kind 7 falls back to the default sheet good, kind 3, and its name is
    // dropped.
    const Case cases[] = {{2, L"Not Specified", 0, GetDefaultDimLumber(), 2},
                          {2, L"", 0, GetDefaultDimLumber(), 2},
                          {1, L"Oak", 1, GetDefaultRoughLumber(), 1},
                          {2, L"not specified", 0, nullptr, 2},
                          {3, L"Birch ply", 0, nullptr, 3},
                          {7, L"Mystery", 0, GetDefaultSheetGood(), 3}};
    for (const Case& c : cases)
    {
        CMilledPart part;
        LoadBytes(
            oldBody(c.kind, c.name, c.mode).data, [&](ArchiveWrapper& ar) { part.SerializeOldBody(ar); }, 4);
        EXPECT_EQ(part.GetPartID().GetNumber(), 8);
        // The file holds just the number 8; the text is made from it with zeros in front.
        EXPECT_EQ(part.GetPartID().GetText(), CString(L"0008"));
        EXPECT_EQ(part.GetDescription(), CString(L"Leg"));
        EXPECT_TRUE(part.GetLength().IsEqual(Inches(30)));
        // This schema has no placed copies, so the part starts at 0.
        EXPECT_EQ(part.GetPlacedCopies(), 0);
        EXPECT_FALSE(part.GetSkippedPartInfo().IsSkipped());
        if (c.expectedDefault)
            EXPECT_EQ(part.GetOwnMaterial(), c.expectedDefault) << c.kind;
        else
        {
            EXPECT_FALSE(part.GetOwnMaterial()->IsDefaultPrototype());
            EXPECT_EQ(part.GetOwnMaterial()->GetName(), CString(c.name));
        }
        EXPECT_EQ(part.GetOwnMaterial()->GetTypeCode(), c.expectedKind);
    }
}

TEST_F(PartBodies, OldMilledBodyOfALockedProjectKeepsReasonOne)
{
    // A schema 4 body has no lock of its own, so the part takes it from this setting. It must be
    // on while the body is read and is turned off afterwards, as it lies outside the part and
    // would reach other reads.
    SetReadingLockedProject(true);
    CMilledPart part;
    // Lengths of schema 4 are 1/128 inch.
    LoadBytes(
        Bytes()
            .Int(8)
            .Str(L"Leg")
            .Int(4)
            .Str(L"")
            .UInt(128)
            .UInt(256)
            .UInt(3840)
            .UInt(3)
            .Str(L"")
            .UInt(0)
            .UInt(0)
            .data,
        [&](ArchiveWrapper& ar) { part.SerializeOldBody(ar); }, 4);
    SetReadingLockedProject(false);
    EXPECT_TRUE(part.IsLocked());
    // The file gives no reason either, so a locked part gets Undetermined, where an unlocked one
    // isn't skipped at all.
    EXPECT_EQ(part.GetSkippedPartInfo().GetReason(), CSkippedPartInfo::Undetermined);
}

TEST_F(PartBodies, OldMilledBodyOfSchemaFifteenHasEveryField)
{
    Bytes body;
    // Base version 5, the same order of fields as version 6. The lock and the ID follow on the
    // next line.
    body.Int(5).Str(L"Top").Int(2).Str(L"Case").Str(L"K").Str(L"").Int(3).UInt(1).Str(L"notes").Str(L"info");
    body.Bool(false).Int(1).Int(4).Str(L"A4");
    body.Int(4).Dim(0.75).Dim(12).Dim(24);
    // The banding has its older layout here, with a name and a mode for each edge in place of a
    // material reference.
    body.Int(1);
    for (int i = 0; i < 4; ++i)
        body.Int(1).Str(i == 1 ? L"Edge" : L"").Int(i == 1 ? 3 : 0);
    body.Dim(0)
        .Dim(0)
        .Dim(12.5)
        .Dim(24.5)
        .Int(0)
        .Int(6)
        .UInt(3)
        .Str(L"Maple")
        .UInt(0)
        .UInt(1)
        .UInt(1)
        .UInt(1)
        .Int(2);
    CMilledPart part;
    LoadBytes(body.data, [&](ArchiveWrapper& ar) { part.SerializeOldBody(ar); });
    EXPECT_EQ(part.GetPartID().GetText(), CString(L"A4"));
    EXPECT_EQ(part.GetInfo(), CString(L"info"));
    EXPECT_EQ(part.GetQuantityMultiplier(), 3);
    EXPECT_EQ(part.GetComponent()->GetComponentId(), CString(L"K"));
    EXPECT_EQ(part.GetSubAssemblyRef()->GetName(), CString(L"Case"));
    EXPECT_TRUE(part.GetRoughCutWidth().IsEqual(Inches(12.5)));
    EXPECT_EQ(part.GetPlacedCopies(), 2);
    EXPECT_EQ(part.GetOwnMaterial()->GetName(), CString(L"Maple"));
    // No database is loaded: the edge gets a new banding of the stored name.
    EXPECT_EQ(part.GetBanding().GetEdge(BandingSide::Front).GetOwnMaterial()->GetName(), CString(L"Edge"));
    // The part isn't locked, so no skip reason may remain after reading.
    EXPECT_FALSE(part.GetSkippedPartInfo().IsSkipped());

    CMilledPart other;
    // The first byte is the low byte of the base version, so 5 becomes 6. That is fine in a
    // current body, but the older layout ends at 5.
    body.data[0] = 6;
    EXPECT_BAD_SCHEMA(LoadBytes(body.data, [&](ArchiveWrapper& ar) { other.SerializeOldBody(ar); }));
}

TEST_F(PartBodies, OldOtherItemsAndLaborBodies)
{
    const auto base =
        Bytes().Int(5).Str(L"Pull").Int(1).Str(L"").Str(L"").Str(L"").Int(1).UInt(0).Str(L"").Str(L"");
    auto withId = [&](const Bytes& body) {
        // Takes a copy of the shared base, as Append changes the object it is called on, and adds
        // the lock and the ID before the kind's own fields.
        return Bytes(base).Bool(false).Int(1).Int(2).Str(L"0002").Append(body);
    };

    CNonMilledPart v1;
    // Version 1 holds names in place of a material: its own name, then the category's, then the
    // amount.
    LoadBytes(withId(Bytes().Int(1).Str(L"Pull 96").Str(L"Hardware").Double(8)).data,
              [&](ArchiveWrapper& ar) { v1.SerializeOldBody(ar); });
    EXPECT_EQ(v1.GetMaterial()->GetName(), CString(L"Pull 96"));
    EXPECT_EQ(v1.GetMaterial()->GetCategory()->GetName(), CString(L"Hardware"));
    EXPECT_DOUBLE_EQ(v1.GetAmount(), 8.0);

    CNonMilledPart empty;
    // With both names empty there is nothing to make a material from, and the built-in default is
    // used.
    LoadBytes(withId(Bytes().Int(1).Str(L"").Str(L"").Double(1)).data,
              [&](ArchiveWrapper& ar) { empty.SerializeOldBody(ar); });
    EXPECT_EQ(empty.GetMaterial(), GetDefaultNonMilledMaterial());

    CNonMilledPart bad;
    // Version 3 belongs to the current layout and must fail here, although the current reader
    // accepts it.
    EXPECT_BAD_SCHEMA(LoadBytes(withId(Bytes().Int(3).Double(1)).data,
                                [&](ArchiveWrapper& ar) { bad.SerializeOldBody(ar); }));

    // Version 2 carries the material's own body; it is written and read back.
    CNonMilledPart item;
    item.SetAmount(2);
    item.SetMaterial(std::make_shared<CNonMilledMaterial>(L"Slide"));
    const auto bytes = StoreBytes([&](ArchiveWrapper& ar) { item.SerializeOldBody(ar); });
    CNonMilledPart read;
    LoadBytes(bytes, [&](ArchiveWrapper& ar) { read.SerializeOldBody(ar); });
    EXPECT_EQ(read.GetMaterial()->GetName(), CString(L"Slide"));
    EXPECT_DOUBLE_EQ(read.GetAmount(), 2.0);

    CLaborPart labor;
    // The older labor body has version 0 and holds a name and an amount. Version 1 is the current
    // layout, so it is refused below.
    LoadBytes(withId(Bytes().Int(0).Str(L"Assembly").Double(1.5)).data,
              [&](ArchiveWrapper& ar) { labor.SerializeOldBody(ar); });
    EXPECT_EQ(labor.GetMaterial()->GetName(), CString(L"Assembly"));
    EXPECT_DOUBLE_EQ(labor.GetAmount(), 1.5);
    CLaborPart badLabor;
    EXPECT_BAD_SCHEMA(LoadBytes(withId(Bytes().Int(1).Str(L"").Double(1)).data,
                                [&](ArchiveWrapper& ar) { badLabor.SerializeOldBody(ar); }));
}

TEST_F(PartBodies, OldBaseBodyWithoutALockedFieldTakesTheProjectsLock)
{
    // Base version 3 goes from the notes straight to the ID, without info or lock, so the lock has
    // to come from the project setting that is on during the read.
    SetReadingLockedProject(true);
    CLaborPart labor;
    LoadBytes(Bytes()
                  .Int(3)
                  .Str(L"Sand")
                  .Int(1)
                  .Str(L"")
                  .Str(L"")
                  .Str(L"")
                  .Int(1)
                  .UInt(0)
                  .Str(L"n")
                  .Int(1)
                  .Int(2)
                  .Str(L"x")
                  .Int(0)
                  .Str(L"")
                  .Double(1)
                  .data,
              [&](ArchiveWrapper& ar) { labor.SerializeOldBody(ar); });
    SetReadingLockedProject(false);
    EXPECT_TRUE(labor.IsLocked());
    EXPECT_EQ(labor.GetNotes(), CString(L"n"));
    // The stored labor name is empty, which gives the built-in material.
    EXPECT_EQ(labor.GetMaterial(), GetDefaultLaborMaterial());
}

TEST_F(PartBodies, OldMilledBodyCannotBeWritten)
{
    CMilledPart part;
    // For milled parts the older layout can just be read. Storing has to throw, unlike for other
    // items, whose older body can still be written.
    EXPECT_THROW(StoreBytes([&](ArchiveWrapper& ar) { part.SerializeOldBody(ar); }), CArchiveException);
}

TEST_F(PartBodies, EveryMappedFileOpensWithTheSixDefaultObjectsNumberedInOrder)
{
    // The other tests take the preamble from the helper on the expected side too. Spelling out 1
    // to 6 here catches a change of count or order that they would not notice.
    EXPECT_EQ(MapperPreamble().data,
              Bytes().UInt64(1).UInt64(2).UInt64(3).UInt64(4).UInt64(5).UInt64(6).data);
    EXPECT_EQ(FileNumberOf(GetDefaultRoughLumber()), 1u);
    EXPECT_EQ(FileNumberOf(GetDefaultSheetGood()), 3u);
    EXPECT_EQ(FileNumberOf(GetDefaultLaborMaterial()), 6u);
}

// Older files hold parts as framework objects: the class is made from its stored name and reads
// its old body.
TEST_F(PartBodies, FrameworkObjectsOfOlderFilesReadTheirOldBodies)
{
    CLaborPart labor(CPartID(6));
    labor.SetDescription(L"Finish");
    labor.SetAmount(2.5);
    labor.SetMaterial(std::make_shared<CLaborMaterial>(L"Spray"));
    CNonMilledPart item(CPartID(7));
    item.SetMaterial(std::make_shared<CNonMilledMaterial>(L"Knob"));
    CMemFile file;
    // The label for errors is set already; the archive is closed at the end of this block, because
    // it buffers and the data would be incomplete before that.
    file.SetFilePath(kTestFilePath);
    {
        CArchive ar(&file, CArchive::store);
        ar.WriteObject(&labor);
        ar.WriteObject(&item);
        ar.Close();
    }
    const auto bytes = file.GetData();
    // The memory file reads from the vector's own buffer, so the vector must live as long as the
    // input.
    CMemFile input(bytes.data(), static_cast<UINT>(bytes.size()));
    CArchive ar(&input, CArchive::load);
    // ReadObject makes the object on the heap and the caller owns it. The common base class is
    // asked for, as the file decides which kind comes, and reading must follow the order of
    // writing.
    std::unique_ptr<CObject> first(ar.ReadObject(RUNTIME_CLASS(CPartEx)));
    std::unique_ptr<CObject> second(ar.ReadObject(RUNTIME_CLASS(CPartEx)));
    // The cast shows that the stored class name led to the right concrete class; it gives null for
    // a different one.
    const auto* readLabor = dynamic_cast<const CLaborPart*>(first.get());
    const auto* readItem = dynamic_cast<const CNonMilledPart*>(second.get());
    ASSERT_NE(readLabor, nullptr);
    ASSERT_NE(readItem, nullptr);
    EXPECT_EQ(readLabor->GetDescription(), CString(L"Finish"));
    EXPECT_EQ(readLabor->GetPartID().GetText(), CString(L"0006"));
    EXPECT_EQ(readLabor->GetMaterial()->GetName(), CString(L"Spray"));
    EXPECT_DOUBLE_EQ(readLabor->GetAmount(), 2.5);
    EXPECT_EQ(readItem->GetMaterial()->GetName(), CString(L"Knob"));
}
