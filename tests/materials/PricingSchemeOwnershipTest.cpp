#include "tests/common/MaterialsArchiveBytes.h"

#include "materials/CSheetGoodPS.h"
#include "materials/OwnedPricingScheme.h"

#include <gtest/gtest.h>

#include <optional>

// Two records whose schemes a file stores as one object: the second record's scheme is a
// back-reference to the first's. The first record is gone before the second reads.
TEST(PricingSchemeOwnership, BackReferenceToASchemeAlreadyLetGoGetsAFreshOne)
{
    const std::vector<BYTE> bytes = StoreBytes([](ArchiveWrapper& ar) {
        CSGPSSquareFoot shared;
        ar.GetArchive().WriteObject(&shared);
        ar.GetArchive().WriteObject(&shared);
    });

    LoadBytes(bytes, [](ArchiveWrapper& ar) {
        std::optional<OwnedPricingScheme> first(std::in_place);
        first->Read(ar, RUNTIME_CLASS(CSheetGoodPS));
        ASSERT_NE(first->Get(), nullptr);
        first.reset(); // its record went away, and the scheme with it

        OwnedPricingScheme second;
        second.Read(ar, RUNTIME_CLASS(CSheetGoodPS));
        ASSERT_NE(second.Get(), nullptr);
        EXPECT_TRUE(second.Get()->IsKindOf(RUNTIME_CLASS(CSGPSSquareFoot)));
    });
}

TEST(PricingSchemeOwnership, BackReferenceOfAnotherFamilyIsRefused)
{
    const std::vector<BYTE> bytes = StoreBytes([](ArchiveWrapper& ar) {
        CSGPSSquareFoot shared;
        ar.GetArchive().WriteObject(&shared);
        ar.GetArchive().WriteObject(&shared);
    });

    LoadBytes(bytes, [](ArchiveWrapper& ar) {
        OwnedPricingScheme first;
        first.Read(ar, RUNTIME_CLASS(CSheetGoodPS));
        OwnedPricingScheme second;
        try
        {
            second.Read(ar, RUNTIME_CLASS(CSGPSSheet));
            ADD_FAILURE() << "a square-foot scheme passed as a per-sheet one";
        }
        catch (CArchiveException& e)
        {
            EXPECT_EQ(e.m_cause, CArchiveException::badClass);
        }
        EXPECT_EQ(second.Get(), nullptr);
    });
}
