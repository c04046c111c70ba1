/*
 * Stores optimization results as bytes and loads them back, first intact and then with wrong,
 * oversized or missing data. Store and Load both tell the identity mapper about the target before
 * they run Serialize, so the record refers to the target by number and the loaded results get the
 * fixture's own object. The damage tests build records by hand from Head, adding the stack count
 * and then the row count, and expect a CArchiveException.
 */
#include "ManagerFixtures.h"

#include "tests/common/DiagramFixtures.h"

#include "diagrams/DiagramNamingRegistry.h"

#include <gtest/gtest.h>

namespace
{
class ResultsFile : public ::testing::Test
{
protected:
    ResultsFile() { DiagramNamingRegistry::SetInstance(std::make_shared<DiagramNamingRegistry>()); }
    ~ResultsFile() override { DiagramNamingRegistry::SetInstance(nullptr); }

    // Results of two stacks on the big row and one on the small one, each row with its bill row.
    std::shared_ptr<OptimizationResults> Results()
    {
        auto bigItem = std::make_shared<FakeLineItem>(big.row);
        auto smallItem = std::make_shared<FakeLineItem>(small.row);
        OptimizationResults::Stacks stacks{Stack(big, 1), Stack(small, 2), Stack(big, 3)};
        // Stacks go on their rows by index, 0 and 2 on the big one and 1 on the small one. The
        // different counts 1, 2 and 3 tell them apart after loading.
        bigItem->AddStack(stacks[0]);
        bigItem->AddStack(stacks[2]);
        smallItem->AddStack(stacks[1]);
        return std::make_shared<OptimizationResults>(target, stacks,
                                                     OptimizationResults::LineItems{bigItem, smallItem});
    }
    std::shared_ptr<IdenticalDiagramStack> Stack(const Sheet& stock, int count)
    {
        return MakeStack(MakeDiagram(stock.Spec(), {{Diagram::StdLayout, {{&part, 0, 0, 10, 10}}}}), count);
    }

    // The target is known to the mapper already: its own record is stored with the targets, so it
    // has the file's first number.
    std::vector<BYTE> Store(OptimizationResults& results)
    {
        return StoreWithParts(parts, [&](ArchiveWrapper& ar, const std::shared_ptr<IdentityMapper>& mapper) {
            mapper->Register(target);
            results.Serialize(ar, mapper, FakeLineItem::Make);
        });
    }
    std::shared_ptr<OptimizationResults> Load(const std::vector<BYTE>& bytes)
    {
        auto results = std::make_shared<OptimizationResults>();
        LoadWithParts(bytes, parts, [&](ArchiveWrapper& ar, const std::shared_ptr<IdentityMapper>& mapper) {
            // Has to come before Serialize: the record holds the target only as a number, which
            // must lead to an object when it is read.
            mapper->RegisterAs(target, FileNumber());
            results->Serialize(ar, mapper, FakeLineItem::Make);
        });
        return results;
    }
    // The results record by hand, after the mapper's preamble, up to the stack count.
    Bytes Head(int version = OptimizationResults::Version) const
    {
        // The true flag means that the number of a known object follows, here the target's. A
        // false flag, as in the "row tag 4" record, introduces a new object.
        return Preamble().Int(version).Bool(true).UInt64(FileNumber());
    }
    // Fields are initialised in the order declared: parts takes the address of part, and target
    // uses registry and big.material, so those must stay above their users.
    PinnedItemsRegistry registry;
    CMilledPart part = MakePart(1, 10, 10, 6);
    std::vector<CMilledPart*> parts{&part};
    Sheet big = MakeSheet(96, 48);
    Sheet small = MakeSheet(48, 24);
    std::shared_ptr<OptimizationTarget> target = std::make_shared<OptimizationTarget>(
        std::make_shared<ThicknessBasedOptTarget>(big.material, CDimension::FromInches(SheetThickness)),
        registry);
};
} // namespace

TEST_F(ResultsFile, RoundTripsBytesAndKeepsEachStackOnItsRow)
{
    const auto results = Results();
    const auto bytes = Store(*results);
    const auto loaded = Load(bytes);
    const auto again = Store(*loaded);
    EXPECT_EQ(again, bytes);

    EXPECT_EQ(loaded->GetTarget(), target);
    ASSERT_EQ(loaded->GetDiagramStacks().size(), 3u);
    ASSERT_EQ(loaded->GetBOMLineItems().size(), 2u);
    for (size_t i = 0; i < 3; ++i)
    {
        const auto& stack = loaded->GetDiagramStacks()[i];
        EXPECT_EQ(stack->GetCount(), results->GetDiagramStacks()[i]->GetCount()) << i;
        const auto item = loaded->FindLineItem(stack);
        ASSERT_TRUE(item) << "the row read is the very row of the stack read, " << i;
        // Loaded rows are other objects than the stored ones, so each side asks whether the stack
        // is on its own first row. With two rows that settles which one it is.
        EXPECT_EQ(item == loaded->GetBOMLineItems()[0],
                  results->FindLineItem(results->GetDiagramStacks()[i]) == results->GetBOMLineItems()[0])
            << i;
    }
    EXPECT_EQ(DiagramNamingRegistry::GetInstance().GetTargetOfStack(loaded->GetDiagramStacks()[0]), target)
        << "loading names the stacks";
}

TEST_F(ResultsFile, DamagedRecordsFailWithBadSchema)
{
    const ULONGLONG targetId = FileNumber();
    // Each record is well formed up to the fault it is named for. Adding 1000 gives a number under
    // which nothing was registered, while the target's own number leads to an object of the wrong
    // type.
    const struct
    {
        const char* name;
        Bytes bytes;
    } cases[] = {
        {"version 0", Head(0).Int(0).Int(0)},
        {"version 2", Head(2).Int(0).Int(0)},
        {"target never written", Preamble().Int(1).Bool(true).UInt64(targetId + 1000).Int(0).Int(0)},
        {"negative stack count", Head().Int(-1).Int(0)},
        {"a stack that is the target", Head().Int(1).Bool(true).UInt64(targetId).Int(0)},
        {"negative row count", Head().Int(0).Int(-1)},
        {"row tag 4", Head().Int(0).Int(1).Bool(false).UInt64(77).UInt(4)},
        {"row never written", Head().Int(0).Int(1).Bool(true).UInt64(targetId + 1000)},
        {"a row that is the target", Head().Int(0).Int(1).Bool(true).UInt64(targetId)},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        EXPECT_BAD_SCHEMA(Load(c.bytes));
    }
}

TEST_F(ResultsFile, ACountBeyondTheDataFailsAtTheEndOfTheFile)
{
    // The count fits a signed 32-bit int, so it is not negative and only the end of the data stops
    // the reading. A failed allocation sized by the count would be another exception and fail the
    // test.
    for (const Bytes& huge : {Head().Int(2000000000), Head().Int(0).Int(2000000000)})
    {
        try
        {
            Load(huge);
            ADD_FAILURE() << "no exception";
        }
        catch (CArchiveException& e)
        {
            EXPECT_EQ(e.m_cause, CArchiveException::endOfFile);
        }
    }
}

TEST_F(ResultsFile, EveryTruncationFailsWithAnArchiveError)
{
    const auto results = Results();
    const auto bytes = Store(*results);
    // Cuts leave the mapper's preamble whole and stop one byte short of the full file: with a
    // 12-byte preamble and 100 bytes they would run from 12 to 99.
    for (size_t cut = Preamble().data.size(); cut < bytes.size(); ++cut)
    {
        const std::vector<BYTE> shorter(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(cut));
        EXPECT_THROW(Load(shorter), CArchiveException) << cut;
    }
}

TEST_F(ResultsFile, ARowThatIsNoManagedObjectIsNotWritten)
{
    // Implements the row interface and nothing more, so it has no identity to be stored under.
    // Making the results succeeds; storing them throws.
    class BareRow : public IOptimizedBOMLineItem
    {
    public:
        std::shared_ptr<IOptimizableSize> GetSizeRow() const override { return nullptr; }
        const Stacks& GetStacks() const override { return m_stacks; }
        void AddStack(const StackPtr&) override {}
        void AttachStack(const StackPtr&) override {}
        void DetachStack(const StackPtr&) override {}
        void RemoveStack(const StackPtr&) override {}

    private:
        Stacks m_stacks;
    };
    OptimizationResults results(target, {}, {std::make_shared<BareRow>()});
    EXPECT_THROW(Store(results), CArchiveException);
}
