#include "tests/common/MaterialsArchiveBytes.h"

#include "foundation/IdentityMapper.h"
#include "materials/CDimLumber.h"
#include "materials/CNominalSize.h"
#include "materials/CRoughLumber.h"
#include "materials/CSheetGoodEx.h"
#include "materials/CVendor.h"
#include "materials/DimLumberSizeCost.h"
#include "materials/MaterialFactories.h"
#include "materials/RoughLumberSizeCost.h"
#include "materials/SheetGoodSizeCost.h"

#include <algorithm>

namespace
{
const IdentityMapper::Factory kFactory = [](unsigned code) { return CreateMaterialByTypeCode(code); };
// A new typed reference opens with a flag byte and the object's 8-byte identity.
constexpr size_t kIdentityEnd = 1 + 8;
}

// Materials of every milled kind written as a database writes them, sharing one vendor and one
// nominal size: each shared object is written once and comes back shared.
TEST(DatabaseBodies, SharedVendorsAndNominalSizesStayShared)
{
    auto acme = std::make_shared<CVendor>(L"Acme");
    auto fourQuarter = NewNominalSize();
    fourQuarter->SetActualThickness(CDimension::FromInches(0.8125));
    fourQuarter->SetPureFractionName(L"4/4");

    auto sheet = std::make_shared<CSheetGoodEx>(L"Birch");
    auto sheetRow = std::make_shared<SheetGoodSizeCost>();
    sheetRow->SetVendor(acme);
    sheet->GetStockRows().push_back(sheetRow);

    auto pine = std::make_shared<CDimLumber>(L"Pine");
    auto board = std::make_shared<DimLumberSizeCost>();
    board->SetVendor(acme);
    board->SetNominalSize(fourQuarter);
    pine->GetStockRows().push_back(board);

    auto oak = std::make_shared<CRoughLumber>(L"Oak");
    auto rough = std::make_shared<RoughLumberSizeCost>();
    rough->SetVendor(acme);
    rough->SetNominalSize(fourQuarter);
    oak->GetStockRows().push_back(rough);

    const std::vector<std::shared_ptr<CMaterialEx>> written{sheet, pine, oak};
    const auto bytes = StoreBytes([&](ArchiveWrapper& ar) {
        auto mapper = std::make_shared<IdentityMapper>(ar);
        for (const auto& material : written)
            IdentityMapper::SerializeNewRef(ar, mapper, kFactory, material);
    });

    std::vector<std::shared_ptr<CMaterialEx>> read;
    LoadBytes(bytes, [&](ArchiveWrapper& ar) {
        auto mapper = std::make_shared<IdentityMapper>(ar);
        for (size_t i = 0; i < written.size(); ++i)
            read.push_back(IdentityMapper::CastRef<CMaterialEx>(
                ar, IdentityMapper::SerializeNewRef(ar, mapper, kFactory, nullptr)));
    });
    auto readSheet = std::dynamic_pointer_cast<CSheetGoodEx>(read[0]);
    auto readPine = std::dynamic_pointer_cast<CDimLumber>(read[1]);
    auto readOak = std::dynamic_pointer_cast<CRoughLumber>(read[2]);
    ASSERT_TRUE(readSheet && readPine && readOak);
    const auto vendor = readSheet->GetStockRows()[0]->GetVendor();
    EXPECT_EQ(vendor->GetName(), CString(L"Acme"));
    EXPECT_EQ(readPine->GetStockRows()[0]->GetVendor(), vendor);
    EXPECT_EQ(readOak->GetStockRows()[0]->GetVendor(), vendor);
    EXPECT_EQ(readPine->GetStockRows()[0]->GetNominalSize(), readOak->GetStockRows()[0]->GetNominalSize());
    EXPECT_EQ(readOak->GetStockRows()[0]->GetNominalSizeName(), CString(L"4/4"));
    EXPECT_NE(vendor, acme); // a new object of the reading run

    // Writing changed nothing in memory.
    EXPECT_EQ(board->GetVendor(), acme);
    EXPECT_EQ(board->GetNominalSize(), fourQuarter);

    // Cut anywhere, the file fails with an archive error, never a crash.
    for (size_t n = 0; n < bytes.size(); n += 13)
    {
        std::vector<BYTE> cut(bytes.begin(), bytes.begin() + static_cast<long>(n));
        EXPECT_THROW(LoadBytes(cut,
                               [&](ArchiveWrapper& ar) {
                                   auto mapper = std::make_shared<IdentityMapper>(ar);
                                   for (size_t i = 0; i < written.size(); ++i)
                                       IdentityMapper::SerializeNewRef(ar, mapper, kFactory, nullptr);
                               }),
                     CArchiveException);
    }
}

// Bytes from a simple generator: every read ends in an archive error or in a material that writes
// itself back the same way each time.
TEST(DatabaseBodies, GarbageFailsOrReadsAsAStableMaterial)
{
    const auto read = [](const std::vector<BYTE>& bytes) {
        IdentityMapper::Object object;
        LoadBytes(bytes, [&](ArchiveWrapper& ar) {
            auto mapper = std::make_shared<IdentityMapper>(nullptr);
            object = IdentityMapper::SerializeNewRef(ar, mapper, kFactory, nullptr);
        });
        return object;
    };
    const auto write = [](const IdentityMapper::Object& object) {
        return StoreBytes([&](ArchiveWrapper& ar) {
            auto mapper = std::make_shared<IdentityMapper>(nullptr);
            IdentityMapper::SerializeNewRef(ar, mapper, kFactory, object);
        });
    };
    uint32_t seed = 12345;
    int failed = 0;
    for (int round = 0; round < 200; ++round)
    {
        SCOPED_TRACE(round);
        // A new typed reference of a milled kind, its body replaced by noise after the version.
        Bytes start;
        start.Bool(false).Int64(1).UInt(static_cast<uint32_t>(1 + round % 3)).Int(1).Str(L"x").UInt(0).Int(3);
        std::vector<BYTE> junk = start.data;
        junk.resize(junk.size() + 64 + round % 64);
        for (size_t i = start.data.size(); i < junk.size(); ++i)
        {
            seed = seed * 1103515245u + 12345u;
            junk[i] = static_cast<BYTE>(seed >> 24);
        }
        // Small counts let the reader go deeper before the noise ends it.
        junk[start.data.size()] = static_cast<BYTE>(round % 4);
        for (size_t i = start.data.size() + 1; i < start.data.size() + 4; ++i)
            junk[i] = 0;
        IdentityMapper::Object material;
        try
        {
            material = read(junk);
        }
        catch (CArchiveException&)
        {
            ++failed;
            continue;
        }
        ASSERT_TRUE(material);
        // Each read makes a new object with an identity of its own; everything after it must match.
        const auto afterIdentity = [](const std::vector<BYTE>& bytes) {
            return std::vector<BYTE>(bytes.begin() + std::min(bytes.size(), kIdentityEnd), bytes.end());
        };
        const std::vector<BYTE> written = write(material);
        EXPECT_EQ(afterIdentity(write(read(written))), afterIdentity(written));
    }
    EXPECT_GT(failed, 0);
}
