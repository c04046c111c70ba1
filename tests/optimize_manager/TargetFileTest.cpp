/*
 * Checks how an optimization target, its criteria and its lists of parts, stock rows and stacks
 * are written to an archive and read back. The fixture builds a target, stores it through an
 * identity mapper that knows the project's parts, and loads it into a fresh object, so a round
 * trip can be compared byte by byte. HandRecord composes the same kind of record field by field,
 * so a test can replace one field and keep the others valid. Intact records come first, then
 * damaged, overlong and truncated ones, and last part numbers that are missing or shared.
 */
#include "ManagerFixtures.h"

#include "tests/common/DiagramFixtures.h"

#include "foundation/SessionLog.h"
#include "materials/CDimLumber.h"
#include "materials/CNominalSize.h"
#include "materials/CRoughLumber.h"
#include "materials/DimLumberSizeCost.h"
#include "optimize/NominalThicknessBasedOptTarget.h"
#include "optimize/RLTargetCriteria.h"
#include "platform/core/TextEncoding.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

namespace
{
// Reads the log file whole and in binary, so the text arrives as it was written. A file that
// cannot be opened gives an empty string, and a search for a message in it then fails the test.
std::string SessionLogText()
{
    std::ifstream in(ToUtf8(SessionLog::Instance().GetPath()), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Targets hold the parts as plain pointers to the members of this fixture, so a loaded target can
// be compared with them by address but must not outlive the test.
class TargetFile : public ::testing::Test
{
protected:
    // A sheet-good target of parts 7, 3 and 12 over both rows, with one pinned stack.
    std::shared_ptr<OptimizationTarget> SheetTarget()
    {
        auto target = std::make_shared<OptimizationTarget>(
            std::make_shared<ThicknessBasedOptTarget>(sheet.material, CDimension::FromInches(0.75)),
            registry);
        for (CMilledPart* part : parts)
            target->AddPart(part);
        // The layout places part 7 once, at the origin and in its full size of 10 by 10, and the
        // stack repeats that layout twice.
        auto stack =
            MakeStack(MakeDiagram(sheet.Spec(), {{Diagram::StdLayout, {{&seven, 0, 0, 10, 10}}}}), 2);
        stack->Pin(registry);
        target->AddStack(stack);
        // A true flag gives the round trip something to lose: a reader that skipped it would hand
        // back a target that is not optimized.
        target->SetOptimized(true);
        return target;
    }

    // The object is written as a reference, so its bytes open with a new-object flag and an
    // identity number before the body. The project's parts are passed apart from the target's own,
    // which lets a test add parts the target does not refer to.
    std::vector<BYTE> Store(const std::shared_ptr<IManagedIdentity>& object,
                            const std::vector<CMilledPart*>& project)
    {
        return StoreWithParts(project,
                              [&](ArchiveWrapper& ar, const std::shared_ptr<IdentityMapper>& mapper) {
                                  IdentityMapper::SerializeRef(ar, mapper, object);
                              });
    }
    std::vector<BYTE> Store(const std::shared_ptr<IManagedIdentity>& object) { return Store(object, parts); }

    // Reads into a fresh object of the class; known objects are in the mapper beforehand.
    template <class T>
    std::shared_ptr<T> Load(const std::vector<BYTE>& bytes,
                            const std::vector<std::shared_ptr<IManagedIdentity>>& known = {})
    {
        std::shared_ptr<T> read;
        LoadWithParts(bytes, parts, [&](ArchiveWrapper& ar, const std::shared_ptr<IdentityMapper>& mapper) {
            // Registration has to come before the read, because a record may name one of these
            // objects by identity alone, and that reference is resolved the moment it is met.
            for (const auto& object : known)
                mapper->Register(object);
            // The fresh object is there to receive the body of a new record. CastRef then demands
            // that the resolved object is a T, so a reference to some other class ends in an
            // error.
            read = IdentityMapper::CastRef<T>(
                ar, IdentityMapper::SerializeRef(ar, mapper, std::make_shared<T>()));
        });
        return read;
    }

    // Write, read, write again: the same bytes, as a file numbers its objects by itself.
    template <class T>
    std::shared_ptr<T> RoundTrip(const std::shared_ptr<IManagedIdentity>& object)
    {
        // No known objects are handed to Load, so whatever the object refers to, apart from the
        // project's parts, has to come out of the bytes themselves.
        const auto bytes = Store(object);
        auto read = Load<T>(bytes);
        // Comparing the second writing covers fields the calling test never looks at. The check is
        // a non-fatal one because the fatal kind cannot be used in a function that returns a
        // value.
        EXPECT_EQ(Store(read), bytes);
        return read;
    }
    PinnedItemsRegistry registry;
    CMilledPart seven = MakePart(7, 10, 10, 2);
    CMilledPart three = MakePart(3, 12, 20);
    CMilledPart twelve = MakePart(12, 5, 5);
    // The numbers run 7, 3, 12, which is not ascending, so a list that came back sorted would be
    // noticed.
    std::vector<CMilledPart*> parts{&seven, &three, &twelve};
    Sheet sheet = MakeSheet(96, 48);
    std::shared_ptr<CNominalSize> nominal = std::make_shared<CNominalSize>();
};

// A target record by hand, after the mapper's preamble. The material is known to the mapper by
// identity, so a record needs no material body.
struct HandRecord
{
    ULONGLONG material = 0;
    int baseVersion = OptTargetBase::BaseVersion;
    // A list is a count followed by its elements, so a lone zero is a complete, empty list. The
    // stock and the stacks below start out the same way.
    Bytes parts = Bytes().Int(0);
    int version = OptimizationTarget::Version;
    Bytes criteria;
    Bytes stock = Bytes().Int(0);
    Bytes stacks = Bytes().Int(0);

    explicit HandRecord(ULONGLONG materialId) : material(materialId)
    {
        // The false flag announces a new object, 9001 is its identity, and the type tag selects
        // the class to create before the body is read. Criteria() uses the material, which the
        // initializer list has already set at this point.
        criteria = Bytes().Bool(false).UInt64(9001).UInt(ThicknessBasedOptTarget::TypeTag).Append(Criteria());
    }
    Bytes Criteria(int criteriaVersion = ThicknessBasedOptTarget::Version) const
    {
        // The body is a version, a reference to the material and the thickness. The true flag
        // marks the reference as an object already known, so only its identity follows.
        return Bytes().Int(criteriaVersion).Bool(true).UInt64(material).Dim(0.75);
    }
    // New criteria of the tag with the body of dimensioned-lumber criteria, whose nominal size is
    // known by identity.
    Bytes NominalCriteria(unsigned tag, ULONGLONG nominal, int nominalVersion = 1) const
    {
        return Bytes()
            .Bool(false)
            .UInt64(9001)
            .UInt(tag)
            .Append(Criteria())
            .Int(nominalVersion)
            .Bool(true)
            .UInt64(nominal);
    }
    Bytes Get() const
    {
        // The order here has to match the order of reading, as nothing separates the fields. The
        // target is new object 9000, and the true after the base version is the optimized flag. A
        // field of the wrong length would shift everything behind it and make a damage test fail
        // for another reason than its own.
        return Preamble()
            .Bool(false)
            .UInt64(9000)
            .Int(baseVersion)
            .Bool(true)
            .Append(parts)
            .Int(version)
            .Append(criteria)
            .Append(stock)
            .Append(stacks);
    }
};
} // namespace

TEST_F(TargetFile, ASheetGoodTargetRoundTripsWithItsPartsStockAndPinnedStacks)
{
    // The row is added before the target is built, so the target finds two rows of the material,
    // the 96 by 48 sheet and this one.
    AddSheetRow(*sheet.material, 24, 48);
    const auto target = SheetTarget();
    ASSERT_EQ(target->GetStock().size(), 2u);
    const auto read = RoundTrip<OptimizationTarget>(target);

    // The lists hold pointers, so equality means the stored numbers were resolved to the project's
    // own parts and not to copies.
    EXPECT_EQ(read->GetParts(), parts) << "the same parts in the same order";
    EXPECT_TRUE(read->IsOptimized());
    ASSERT_EQ(read->GetStock().size(), 2u);
    ASSERT_EQ(read->GetStacks().size(), 1u);
    EXPECT_TRUE(read->GetStacks()[0]->IsPinned());
    EXPECT_EQ(read->GetStacks()[0]->GetStockSpec().GetStockSize(), read->GetStock()[0])
        << "the stack's row and the target's row are one object again";
    EXPECT_EQ(read->GetStacks()[0]->GetStockSpec().GetMaterial(), read->GetMaterial());
    EXPECT_TRUE(read->GetCriteria()->GetThickness().IsEqual(CDimension::FromInches(0.75)));
    EXPECT_EQ(std::dynamic_pointer_cast<ThicknessBasedOptTarget>(read->GetCriteria())->GetTypeCode(),
              static_cast<int>(ThicknessBasedOptTarget::TypeTag));
}

TEST_F(TargetFile, PartsAreStoredByNumberInListOrder)
{
    const auto target = SheetTarget();
    const auto bytes = Store(target);
    // The start of the record spelled out: new object, its number in the file, base version,
    // optimized flag, then the count 3 and the numbers 7, 3 and 12, and the target version right
    // behind them.
    const Bytes expected = Bytes()
                               .Bool(false)
                               .UInt64(FileNumber())
                               .Int(OptTargetBase::BaseVersion)
                               .Bool(true)
                               .Int(3)
                               .Int(7)
                               .Int(3)
                               .Int(12)
                               .Int(OptimizationTarget::Version);
    const auto preamble = Preamble().data.size();
    // Criteria, stock and stacks follow the compared section, so the file must be longer than it.
    // The check also keeps the iterators below within the buffer.
    ASSERT_GT(bytes.size(), preamble + expected.data.size());
    EXPECT_EQ(std::vector<BYTE>(bytes.begin() + static_cast<std::ptrdiff_t>(preamble),
                                bytes.begin() + static_cast<std::ptrdiff_t>(preamble + expected.data.size())),
              expected.data);
}

TEST_F(TargetFile, ADimensionedLumberTargetKeepsItsNominalSize)
{
    auto lumber = std::make_shared<CDimLumber>(CString(L"Poplar"));
    // Nominal and actual thickness differ on purpose: the criteria must report the actual 0.75
    // after loading, and a mix-up with the nominal 1.0 would show.
    nominal->SetNominalThickness(CDimension::FromInches(1.0));
    nominal->SetActualThickness(CDimension::FromInches(0.75));
    nominal->SetPureFractionName(L"1");
    auto row = std::make_shared<DimLumberSizeCost>(CDimension::FromInches(0.75));
    row->SetNominalSize(nominal);
    lumber->AddStockRow(row);
    const auto target = std::make_shared<OptimizationTarget>(
        std::make_shared<NominalThicknessBasedOptTarget>(lumber, nominal), registry);
    ASSERT_EQ(target->GetStock().size(), 1u);

    const auto read = RoundTrip<OptimizationTarget>(target);
    // The cast succeeds only if the stored type tag led to the derived class again; plain
    // thickness criteria would have lost the nominal size.
    const auto criteria = std::dynamic_pointer_cast<NominalThicknessBasedOptTarget>(read->GetCriteria());
    ASSERT_TRUE(criteria);
    CString text;
    criteria->GetThicknessText(text);
    EXPECT_EQ(text, nominal->GetNameWithActual());
    EXPECT_TRUE(criteria->GetThickness().IsEqual(CDimension::FromInches(0.75)));
    ASSERT_EQ(read->GetStock().size(), 1u);
    EXPECT_TRUE(std::dynamic_pointer_cast<DimLumberSizeCost>(read->GetStock()[0]));
}

TEST_F(TargetFile, RoughLumberCriteriaRoundTrip)
{
    auto oak = std::make_shared<CRoughLumber>(CString(L"Red oak"));
    const auto criteria = std::make_shared<RLTargetCriteria>(oak, CDimension::FromInches(1.0));
    // The criteria are stored on their own, with no target around them. The loaded oak is a new
    // object, so it is compared by name and not by address.
    const auto read = RoundTrip<RLTargetCriteria>(criteria);
    EXPECT_EQ(read->GetMaterial()->GetName(), CString(L"Red oak"));
    EXPECT_TRUE(read->GetThickness().IsEqual(CDimension::FromInches(1.0)));
    EXPECT_EQ(read->GetMaterialKind(), RLTargetCriteria::RoughLumberKind);
}

TEST_F(TargetFile, HandWrittenRecordsRead)
{
    // The unchanged record has to load, as the damage tests rely on it: only then can their
    // failures be put down to the one field they alter.
    HandRecord record(sheet.material->GetIdentity());
    auto read = Load<OptimizationTarget>(record.Get(), {sheet.material});
    EXPECT_EQ(read->GetMaterial(), sheet.material);
    EXPECT_TRUE(read->GetParts().empty());
    EXPECT_TRUE(read->IsOptimized());

    // Only the criteria are exchanged, the rest of the record stays. The nominal size is named by
    // identity, so it has to be registered along with the material.
    record.criteria = record.NominalCriteria(NominalThicknessBasedOptTarget::TypeTag, nominal->GetIdentity());
    read = Load<OptimizationTarget>(record.Get(), {sheet.material, nominal});
    const auto criteria = std::dynamic_pointer_cast<NominalThicknessBasedOptTarget>(read->GetCriteria());
    ASSERT_TRUE(criteria);
    EXPECT_EQ(criteria->GetNominalSize(), nominal);
}

TEST_F(TargetFile, DamagedRecordsFailWithBadSchema)
{
    const ULONGLONG material = sheet.material->GetIdentity();
    const ULONGLONG nominalId = nominal->GetIdentity();
    // Each case starts from a new record, so changes do not add up, and the bytes are composed at
    // once, so the table holds finished records.
    const auto with = [&](auto change) {
        HandRecord record(material);
        change(record);
        return record.Get();
    };
    const struct
    {
        const char* name;
        Bytes bytes;
    } cases[] = {
        {"base version 0", with([](HandRecord& r) { r.baseVersion = 0; })},
        {"base version 2", with([](HandRecord& r) { r.baseVersion = 2; })},
        {"negative part count", with([](HandRecord& r) { r.parts = Bytes().Int(-1); })},
        {"target version 0", with([](HandRecord& r) { r.version = 0; })},
        {"target version 2", with([](HandRecord& r) { r.version = 2; })},
        {"criteria tag 0", with([&](HandRecord& r) { r.criteria = r.NominalCriteria(0, nominalId); })},
        {"criteria tag 4", with([&](HandRecord& r) { r.criteria = r.NominalCriteria(4, nominalId); })},
        {"criteria that are the material",
         with([&](HandRecord& r) { r.criteria = Bytes().Bool(true).UInt64(material); })},
        {"criteria version 2", with([](HandRecord& r) {
             // Criteria(2) puts 2 into the version field and leaves the material and the thickness
             // as they were.
             r.criteria = Bytes().Bool(false).UInt64(9001).UInt(2).Append(r.Criteria(2));
         })},
        {"criteria material never written", with([](HandRecord& r) {
             // Identity 9999 is flagged as known, but it is neither registered nor written earlier
             // in the record, so the lookup has nothing to return.
             r.criteria = Bytes().Bool(false).UInt64(9001).UInt(2).Int(1).Bool(true).UInt64(9999).Dim(0.75);
         })},
        {"nominal version 0", with([&](HandRecord& r) {
             // Version 0 lies just below and version 2 just above the version 1 that
             // NominalCriteria writes by default and that reads without error.
             r.criteria = r.NominalCriteria(NominalThicknessBasedOptTarget::TypeTag, nominalId, 0);
         })},
        {"nominal version 2", with([&](HandRecord& r) {
             r.criteria = r.NominalCriteria(NominalThicknessBasedOptTarget::TypeTag, nominalId, 2);
         })},
        {"a nominal size that is the material", with([&](HandRecord& r) {
             // The identity can be resolved, but to an object of the wrong class, so this case
             // depends on the type check and not on the lookup.
             r.criteria = r.NominalCriteria(NominalThicknessBasedOptTarget::TypeTag, material);
         })},
        {"negative stock count", with([](HandRecord& r) { r.stock = Bytes().Int(-1); })},
        {"stock row tag 3",
         with([](HandRecord& r) { r.stock = Bytes().Int(1).Bool(false).UInt64(9002).UInt(3); })},
        {"a stock row that is the material",
         with([&](HandRecord& r) { r.stock = Bytes().Int(1).Bool(true).UInt64(material); })},
        {"negative stack count", with([](HandRecord& r) { r.stacks = Bytes().Int(-1); })},
        {"a stack that is the criteria",
         with([](HandRecord& r) { r.stacks = Bytes().Int(1).Bool(true).UInt64(9001); })},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Material and nominal size are registered for every case, so an unregistered one cannot
        // be what makes a record fail.
        EXPECT_BAD_SCHEMA(Load<OptimizationTarget>(c.bytes, {sheet.material, nominal}));
    }
}

TEST_F(TargetFile, CountsBeyondTheDataFailAtTheEndOfTheFile)
{
    const ULONGLONG material = sheet.material->GetIdentity();
    HandRecord manyParts(material);
    // Two billion still fits a signed 32-bit integer, whose limit is 2,147,483,647, so the count
    // is not turned away as negative. The reader has to start on the elements and run out of data.
    manyParts.parts = Bytes().Int(2000000000);
    HandRecord manyRows(material);
    manyRows.stock = Bytes().Int(2000000000);
    HandRecord manyStacks(material);
    manyStacks.stacks = Bytes().Int(2000000000);
    for (const HandRecord& record : {manyParts, manyRows, manyStacks})
    {
        try
        {
            Load<OptimizationTarget>(record.Get(), {sheet.material});
            ADD_FAILURE() << "no exception";
        }
        catch (CArchiveException& e)
        {
            // The cause matters here: the end of the file must be reported, not a bad schema. An
            // exception of another type, such as one for exhausted memory, would pass this handler
            // and fail the test.
            EXPECT_EQ(e.m_cause, CArchiveException::endOfFile);
        }
    }
}

TEST_F(TargetFile, EveryTruncationFailsWithAnArchiveError)
{
    const auto bytes = Store(SheetTarget());
    // Cuts start right after the preamble, so it stays whole and the damage falls into the
    // target's record. The last cut drops a single byte.
    for (size_t cut = Preamble().data.size(); cut < bytes.size(); ++cut)
    {
        const std::vector<BYTE> shorter(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(cut));
        EXPECT_THROW(Load<OptimizationTarget>(shorter), CArchiveException) << cut;
    }
}

TEST_F(TargetFile, AMissingPartNumberDropsThatReferenceWithAWarning)
{
    HandRecord record(sheet.material->GetIdentity());
    // The project has 7, 3 and 12 but no 4242. Of the three numbers 12 and 7 remain, in the order
    // of the record.
    record.parts = Bytes().Int(3).Int(12).Int(4242).Int(7);
    const auto read = Load<OptimizationTarget>(record.Get(), {sheet.material});
    EXPECT_EQ(read->GetParts(), (std::vector<CMilledPart*>{&twelve, &seven}));
    // The record itself says optimized, so the false comes from the dropped reference.
    EXPECT_FALSE(read->IsOptimized()) << "its layouts were made with a part that is gone";
    EXPECT_NE(SessionLogText().find("part number 4242"), std::string::npos);
}

TEST_F(TargetFile, WithoutTheProjectsPartsTheNumbersAreReadAndDropped)
{
    HandRecord record(sheet.material->GetIdentity());
    // Both numbers must be consumed although no part can be found for them. If they stayed unread,
    // the 7 would be taken for the target version.
    record.parts = Bytes().Int(2).Int(7).Int(3);
    std::shared_ptr<OptimizationTarget> read;
    LoadBytes(record.Get(), [&](ArchiveWrapper& ar) {
        // This mapper is made from the archive alone and gets no list of parts, unlike the one
        // LoadWithParts supplies to the other tests.
        auto mapper = std::make_shared<IdentityMapper>(ar);
        mapper->Register(sheet.material);
        read = IdentityMapper::CastRef<OptimizationTarget>(
            ar, IdentityMapper::SerializeRef(ar, mapper, std::make_shared<OptimizationTarget>()));
    });
    ASSERT_TRUE(read);
    EXPECT_TRUE(read->GetParts().empty());
    EXPECT_EQ(read->GetMaterial(), sheet.material) << "the rest of the record was read in place";
}

TEST_F(TargetFile, ASharedPartNumberRefusesTheSave)
{
    CMilledPart twin = MakePart(3, 1, 1);
    const auto target = SheetTarget();
    std::vector<CMilledPart*> project = parts;
    // Number 3 now stands for two parts of the project, and the target refers to it. A file stores
    // only the number, so a reader could not tell which part was meant.
    project.push_back(&twin);
    EXPECT_THROW(Store(target, project), CArchiveException);
    EXPECT_NE(SessionLogText().find("part number 3 is used by more than one part"), std::string::npos);

    // A twin the target does not refer to is no obstacle.
    CMilledPart other = MakePart(40, 1, 1);
    CMilledPart otherTwin = MakePart(40, 2, 2);
    project = parts;
    // Number 40 is doubled in the project, but the target lists only 7, 3 and 12, so no ambiguous
    // number would be written.
    project.push_back(&other);
    project.push_back(&otherTwin);
    EXPECT_NO_THROW(Store(target, project));
}
