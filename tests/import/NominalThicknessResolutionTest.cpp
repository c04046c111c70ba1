/*
 * Runs ResolveNominalThickness over a table of parsed fields and known sizes. The function adds
 * its answer to the field map under Result, or names the field at fault through its last argument,
 * and each case states which of the two is expected.
 */
#include "import/NominalThicknessResolution.h"

#include "foundation/CDimension.h"
#include "import/ParsedFieldRecord.h"
#include "materials/CNominalSize.h"

#include <gtest/gtest.h>

namespace
{
std::shared_ptr<CNominalSize> Size(double nominal, double actual)
{
    auto size = std::make_shared<CNominalSize>();
    size->SetNominalThickness(CDimension::FromInches(nominal));
    size->SetActualThickness(CDimension::FromInches(actual));
    return size;
}
} // namespace

TEST(NominalThicknessResolution, TheFirstImportedFieldGivesTheActualThickness)
{
    using NominalThicknessField::ActualThickness;
    using NominalThicknessField::DisplayName;
    using NominalThicknessField::NominalThickness;
    using NominalThicknessField::Result;
    const auto oneInch = Size(1.0, 0.75);
    // The inches count only where the case resolves, and the failed id only where it doesn't.
    struct Case
    {
        std::map<int, CParseField> fields;
        std::vector<std::shared_ptr<CNominalSize>> sizes;
        bool resolves;
        double inches;
        int failed;
    };
    // Taken from the size itself, so the test doesn't depend on how a name is put together.
    const CString sizeName = oneInch->GetName();
    // With the 1 inch size known, nominal 1 gives its actual 0.75; with no sizes it stands for
    // itself, 1.0. A blank actual thickness fails at once, even though a usable nominal follows
    // it.
    const Case cases[] = {
        {{{ActualThickness, CParseField(L"3/4", FromColumn)},
          {NominalThickness, CParseField(L"1", FromColumn)}},
         {oneInch},
         true,
         0.75,
         0},
        {{{NominalThickness, CParseField(L"1", FromColumn)}}, {oneInch}, true, 0.75, 0},
        {{{NominalThickness, CParseField(L"1", FromColumn)}}, {}, true, 1.0, 0},
        {{{NominalThickness, CParseField(L"0", FromColumn)}}, {oneInch}, false, 0, NominalThickness},
        {{{DisplayName, CParseField(sizeName, FromColumn)}}, {oneInch}, true, 0.75, 0},
        // A display name no size has is blamed on itself, not on the actual thickness.
        {{{DisplayName, CParseField(L"no such size", FromColumn)}}, {oneInch}, false, 0, DisplayName},
        {{{ActualThickness, CParseField(L"", BlankColumn)},
          {NominalThickness, CParseField(L"1", FromColumn)}},
         {oneInch},
         false,
         0,
         ActualThickness},
        {{}, {oneInch}, false, 0, ActualThickness},
    };
    for (size_t i = 0; i < std::size(cases); ++i)
    {
        // The function writes into the map, so each case works on a copy of its constant fields.
        std::map<int, CParseField> fields = cases[i].fields;
        int failed = 0;
        // A wrong outcome ends the test here, since reading Result below from a map without it
        // would throw.
        ASSERT_EQ(ResolveNominalThickness(cases[i].sizes, fields, failed), cases[i].resolves) << i;
        if (cases[i].resolves)
        {
            EXPECT_NEAR(fields.at(Result).m_number, cases[i].inches, 1e-6) << i;
            EXPECT_EQ(fields.at(Result).GetStatus(), Generated);
        }
        else
            EXPECT_EQ(failed, cases[i].failed) << i;
    }
}
