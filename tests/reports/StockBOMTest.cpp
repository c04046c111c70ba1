/*
 * Checks that a bill of materials keeps one entry per material, first while several threads ask
 * for the same two sheets, then across a trip through an archive. The file tests write bills
 * through StoreMapped, which hands the body an archive and a mapper, and read the bytes back
 * through LoadMapped or LoadError. The damage test patches and shortens those bytes at computed
 * offsets, so it must change along with the layout that Serialize writes.
 */
#include "BOMFixtures.h"

#include "materials/CDimLumber.h"
#include "materials/CSheetGoodEx.h"
#include "reports/CostPriceDTO.h"
#include "reports/StockBOMs.h"

#include <gtest/gtest.h>

#include <thread>

TEST(StockBOM, WorkersFindingAtOnceMakeOneEntryPerMaterial)
{
    constexpr int Workers = 8;
    constexpr int Rounds = 200;
    SheetGoodsBOM bill;
    auto birch = std::make_shared<CSheetGoodEx>(CString(L"Birch"));
    // Both sheets are named Birch, so a count of 2 at the end shows that entries are told apart by
    // the material's identity and not by its name.
    auto maple = std::make_shared<CSheetGoodEx>(CString(L"Birch"));
    // Sized before the threads start, so each worker writes only its own slot and the vector needs
    // no lock.
    std::vector<std::shared_ptr<MaterialBOMBase>> found(Workers);
    std::vector<std::thread> threads;
    for (int w = 0; w < Workers; ++w)
        threads.emplace_back([&, w] {
            for (int r = 0; r < Rounds; ++r)
            {
                found[w] = bill.FindOrAddLineItem(birch);
                bill.FindOrAddLineItem(maple);
            }
        });
    for (auto& t : threads)
        t.join();
    EXPECT_EQ(bill.GetCount(), 2u);
    for (const auto& entry : found)
        EXPECT_EQ(entry, bill.FindLineItem(birch->GetIdentity()));
}

TEST(StockBOMFile, EntriesWithTheirMaterialsRoundTripInOrder)
{
    DimLumberBOM bill;
    auto oak = std::make_shared<CDimLumber>(CString(L"Oak"));
    auto pine = std::make_shared<CDimLumber>(CString(L"Pine"));
    bill.FindOrAddLineItem(pine);
    bill.FindOrAddLineItem(oak);
    const auto bytes = bom_fixtures::StoreMapped([&](ArchiveWrapper& ar, const auto& mapper) {
        bill.Serialize(ar, mapper);
        // The second copy goes into the same archive, so its materials have already been met when
        // it is read back.
        bill.Serialize(ar, mapper);
    });
    DimLumberBOM loaded;
    DimLumberBOM again;
    bool allUsed = false;
    bom_fixtures::LoadMapped(
        bytes,
        [&](ArchiveWrapper& ar, const auto& mapper) {
            loaded.Serialize(ar, mapper);
            again.Serialize(ar, mapper);
        },
        &allUsed);
    EXPECT_TRUE(allUsed);
    ASSERT_EQ(loaded.GetCount(), 2u);
    EXPECT_EQ(loaded.GetLineItemAt(0)->GetName(), CString(L"Pine"));
    EXPECT_EQ(loaded.GetLineItemAt(1)->GetName(), CString(L"Oak"));
    EXPECT_EQ(loaded.GetMaterialBOM(1)->GetMaterialKind(), 2);
    EXPECT_TRUE(std::dynamic_pointer_cast<CDimLumber>(loaded.GetMaterialBOM(1)->GetMaterial()));
    EXPECT_EQ(again.GetMaterialBOM(0)->GetMaterial(), loaded.GetMaterialBOM(0)->GetMaterial())
        << "a material met again is the same object";
}

TEST(StockBOMFile, DamagedBodiesFailWithTheArchiveError)
{
    SheetGoodsBOM bill;
    bill.FindOrAddLineItem(std::make_shared<CSheetGoodEx>(CString(L"Birch")));
    const auto bytes = bom_fixtures::StoreMapped(
        [&](ArchiveWrapper& ar, const auto& mapper) { bill.Serialize(ar, mapper); });
    auto load = [](const archive_bytes::Bytes& b) {
        SheetGoodsBOM target;
        return bom_fixtures::LoadError(
            b, [&](ArchiveWrapper& ar, const auto& mapper) { target.Serialize(ar, mapper); });
    };
    ASSERT_EQ(load(bytes), -1);
    // An empty body leaves just what the fixture itself writes, so this size is the offset of the
    // bill's first byte.
    const size_t header = bom_fixtures::StoreMapped([](ArchiveWrapper&, const auto&) {}).size();
    // 4 + 72 = 76 bytes, which puts the three versions at header, header + 80 and header + 84, and
    // the count at header + 88.
    const size_t totals = 4 + 6 * 12;
    for (size_t versionAt : {header, header + 4 + totals, header + 8 + totals})
    {
        auto bad = bytes;
        const int32_t two = 2;
        std::memcpy(bad.data() + versionAt, &two, sizeof two);
        EXPECT_EQ(load(bad), CArchiveException::badSchema) << versionAt;
    }
    auto badCount = bytes;
    const int32_t negative = -7;
    std::memcpy(badCount.data() + header + 12 + totals, &negative, sizeof negative);
    EXPECT_EQ(load(badCount), CArchiveException::badSchema);
    // Cuts the bytes at every length from the bare header to one byte short; each must fail to
    // load.
    for (size_t n = header; n < bytes.size(); ++n)
        EXPECT_NE(load(archive_bytes::Bytes(bytes.begin(), bytes.begin() + static_cast<long>(n))), -1) << n;
}
