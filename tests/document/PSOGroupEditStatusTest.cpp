/*
 * These tests feed group values one at a time into an edit status and check what it then reports.
 * PSOGroupEditStatus tracks whether the values agree, while PSONGroupEditStatus also tracks
 * whether a value is present, so null counts as an answer there. StartWith takes the first value
 * and Add the later ones; Set, ToggleMode and MarkMixed then change the result.
 */
#include "document/PSOGroupEditStatus.h"

#include <gtest/gtest.h>

namespace
{
const int materialA = 1;
const int materialB = 2;
// The groups are just two distinct addresses; the status compares the pointers, and the tests
// never read through them.
const void* const groupA = &materialA;
const void* const groupB = &materialB;
} // namespace

TEST(PSOGroupEditStatus, NotSetIsNoValueAtAll)
{
    PSOGroupEditStatus status;
    EXPECT_FALSE(status.GetValue().has_value());
    // In the plain status a null start still means no value, so the optional stays empty until a
    // real group is added.
    status.StartWith(nullptr);
    EXPECT_FALSE(status.GetValue().has_value());
    status.Add(groupA);
    ASSERT_TRUE(status.GetValue().has_value());
    EXPECT_EQ(*status.GetValue(), groupA);
}

TEST(PSOGroupEditStatus, SameValueAndNullStayUniformButPresenceIsMixed)
{
    PSOGroupEditStatus plain;
    PSONGroupEditStatus withNone;
    // The cast gives both list elements one pointer type, which the loop needs to deduce the list.
    for (PSOGroupEditStatus* status : {&plain, static_cast<PSOGroupEditStatus*>(&withNone)})
    {
        status->StartWith(groupA);
        status->Add(groupA);
        status->Add(nullptr);
        EXPECT_TRUE(status->IsUniform());
        EXPECT_EQ(status->GetValue(), std::optional<PSOGroupEditStatus::Value>(groupA));
    }
    EXPECT_EQ(withNone.GetMode(), PSONGroupEditStatus::Mixed);
    EXPECT_FALSE(withNone.IsNotMixed());
}

TEST(PSOGroupEditStatus, FirstValueAfterNullIsKeptAndADifferentOneMixes)
{
    PSONGroupEditStatus status;
    status.StartWith(nullptr);
    EXPECT_EQ(status.GetMode(), PSONGroupEditStatus::Absent);
    EXPECT_EQ(status.GetValue(), std::optional<PSOGroupEditStatus::Value>(nullptr)); // "none", not "not set"
    status.Add(groupA);
    status.Add(groupB);
    EXPECT_EQ(*status.GetValue(), groupA);
    EXPECT_FALSE(status.IsUniform());
    EXPECT_EQ(status.GetMode(), PSONGroupEditStatus::Mixed);
    status.Add(groupA); // stays mixed
    EXPECT_EQ(status.GetMode(), PSONGroupEditStatus::Mixed);
}

TEST(PSOGroupEditStatus, SetAndToggleMarkTheChange)
{
    PSONGroupEditStatus status;
    status.StartWith(groupA);
    EXPECT_FALSE(status.IsChanged());
    status.Set(groupA); // same presence: only set by user
    EXPECT_TRUE(status.IsChanged());
    EXPECT_TRUE(status.IsSetByUser());

    PSONGroupEditStatus mixed;
    mixed.StartWith(groupA);
    mixed.Add(nullptr);
    // The return value tells whether a value is now present: mixed goes to present (true), then
    // present goes to absent (false).
    EXPECT_TRUE(mixed.ToggleMode());
    EXPECT_EQ(mixed.GetMode(), PSONGroupEditStatus::Present);
    EXPECT_TRUE(mixed.IsChanged());
    EXPECT_FALSE(mixed.ToggleMode());
    EXPECT_EQ(mixed.GetMode(), PSONGroupEditStatus::Absent);

    PSONGroupEditStatus cleared;
    cleared.StartWith(groupA);
    cleared.Set(nullptr);
    EXPECT_EQ(cleared.GetMode(), PSONGroupEditStatus::Absent);
    EXPECT_TRUE(cleared.IsChanged());
}

TEST(PSOGroupEditStatus, MarkMixedTakesTheValueOnlyWhenNoneIsHeld)
{
    PSOGroupEditStatus status;
    status.MarkMixed(groupA);
    EXPECT_EQ(*status.GetValue(), groupA);
    // A is already held, so B only confirms the mixed state and does not replace it.
    status.MarkMixed(groupB);
    EXPECT_EQ(*status.GetValue(), groupA);
    EXPECT_FALSE(status.IsUniform());
}
