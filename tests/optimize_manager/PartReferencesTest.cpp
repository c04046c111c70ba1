#include "optimize/PartReferences.h"
#include "foundation/IdentityMapper.h"
#include "project/CMilledPart.h"

#include <gtest/gtest.h>

#include <memory>

namespace
{
CMilledPart Numbered(int number)
{
    CMilledPart part;
    part.GetPartID().SetNumber(number);
    return part;
}
} // namespace

// The look-up by number is made once per file, yet follows the list as an open fills it, a part
// renumbered meanwhile, and the first of two parts that share a number.
TEST(PartReferences, FindsPartsByNumberAsTheListChanges)
{
    CMilledPart one = Numbered(1);
    CMilledPart two = Numbered(2);
    CMilledPart twin = Numbered(2);
    auto list = std::make_shared<IdentityMapper::PartList>(IdentityMapper::PartList{&one, nullptr});
    const IdentityMapper mapper(list);
    EXPECT_EQ(FindPartByNumber(1, mapper), &one);
    EXPECT_EQ(FindPartByNumber(2, mapper), nullptr);

    list->push_back(&two);
    list->push_back(&twin);
    EXPECT_EQ(FindPartByNumber(2, mapper), &two);

    one.GetPartID().SetNumber(5);
    EXPECT_EQ(FindPartByNumber(1, mapper), nullptr);
    EXPECT_EQ(FindPartByNumber(5, mapper), &one);

    std::vector<int> unknown;
    PartRefList found;
    EXPECT_FALSE(ResolvePartNumbers({5, 2, 9}, mapper, found, unknown));
    EXPECT_EQ(found, (PartRefList{&one, &two}));
    EXPECT_EQ(unknown, std::vector<int>{9});
    EXPECT_EQ(FindPartByNumber(0, IdentityMapper(nullptr)), nullptr);
}
