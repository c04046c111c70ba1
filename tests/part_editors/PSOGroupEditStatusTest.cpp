/*
 * Checks how the edge modes of several parts are folded into one status. Reset starts it,
 * Accumulate folds in each further mode, and the getters then tell the resulting mode and whether
 * the modes agree; Set overrides the result and marks it as changed. Mode 0 means no banding: the
 * first class skips it, while the second keeps it as a separate on/off state.
 */
#include "part_editors/PSOGroupEditStatus.h"

#include <gtest/gtest.h>

TEST(PSOGroupEditStatus, NeverReadsNoneAndAccumulatesOnlyRealModes)
{
    PSOGroupEditStatus status;
    EXPECT_EQ(status.Get(), PSOGroupEditStatus::Other) << "a status never set reads Other";
    status.Reset(0);
    status.Accumulate(0);
    EXPECT_EQ(status.Get(), PSOGroupEditStatus::Other);
    status.Accumulate(2);
    EXPECT_EQ(status.Get(), 2);
    EXPECT_TRUE(status.GetFlag());
    // Modes 2 and 1 disagree, so the flag falls. Folding in a mode is not an edit, so IsChanged
    // stays false until Set.
    status.Accumulate(1);
    EXPECT_FALSE(status.GetFlag());
    EXPECT_FALSE(status.IsChanged());
    status.Set(1);
    EXPECT_TRUE(status.GetFlag());
    EXPECT_TRUE(status.IsChanged());
    status.Reset(0);
    status.MarkMixed(2);
    EXPECT_EQ(status.Get(), 2);
    EXPECT_FALSE(status.GetFlag());
}

TEST(PSONGroupEditStatus, OnOffStateFollowsWhetherThePartsBandTheEdge)
{
    struct Case
    {
        int reset;
        std::vector<int> accumulated;
        int onOff;
        int get;
        bool same;
    };
    // Zero counts for the on/off state but not for the agreement of modes: 0 then 1 gives OnSome,
    // mode 1 and a true flag, while 2 then 3 gives OnAll, mode 2 and a false flag.
    const Case cases[] = {
        {0, {1}, PSONGroupEditStatus::OnSome, 1, true}, {2, {2, 3}, PSONGroupEditStatus::OnAll, 2, false},
        {0, {}, PSONGroupEditStatus::OnNone, 0, true},  {0, {0, 0}, PSONGroupEditStatus::OnNone, 0, true},
        {1, {0}, PSONGroupEditStatus::OnSome, 1, true},
    };
    for (const Case& c : cases)
    {
        PSONGroupEditStatus status;
        status.Reset(c.reset);
        for (int mode : c.accumulated)
            status.Accumulate(mode);
        EXPECT_EQ(status.GetOnOffState(), c.onOff) << c.reset;
        EXPECT_EQ(status.Get(), c.get) << c.reset;
        EXPECT_EQ(status.GetFlag(), c.same) << c.reset;
        EXPECT_EQ(status.IsNotMixed(), c.onOff != PSONGroupEditStatus::OnSome);
        EXPECT_FALSE(status.IsAnyChanged());
    }
}

TEST(PSONGroupEditStatus, SetSwitchesTheEdgeAndMarksWhatChanged)
{
    PSONGroupEditStatus status;
    status.Reset(0);
    status.Set(3);
    EXPECT_EQ(status.Get(), 3);
    EXPECT_EQ(status.GetOnOffState(), PSONGroupEditStatus::OnAll);
    EXPECT_TRUE(status.IsOnOffChanged());
    EXPECT_TRUE(status.IsChanged());

    PSONGroupEditStatus banded;
    banded.Reset(1);
    banded.Set(2);
    EXPECT_FALSE(banded.IsOnOffChanged()) << "still banded";
    EXPECT_TRUE(banded.IsAnyChanged());
    banded.Set(0);
    EXPECT_TRUE(banded.IsOnOffChanged());
    EXPECT_EQ(banded.Get(), 0);
}
