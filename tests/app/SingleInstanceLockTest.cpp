/*
 * Checks that a folder and program name together admit one lock holder at a time, that destroying
 * the holder frees the name, and that an unusable folder does not stop a start.
 */
#include "app/SingleInstanceLock.h"

#include "tests/common/TempFolder.h"

#include <filesystem>
#include <gtest/gtest.h>

TEST(SingleInstanceLock, ASecondInstanceIsRefusedUntilTheFirstEnds)
{
    TempFolder folder;
    const std::string where = folder.Path().string();
    auto first = std::make_unique<SingleInstanceLock>(where, "plankora");
    EXPECT_TRUE(first->IsFirst());
    const auto lockFile = folder.Path() / "plankora.lock";
    ASSERT_TRUE(std::filesystem::exists(lockFile));
    // Taken while only the first lock has touched the file, so a later write by the refused one
    // would show as a newer time.
    const auto written = std::filesystem::last_write_time(lockFile);
    {
        SingleInstanceLock second(where, "plankora");
        EXPECT_FALSE(second.IsFirst());
        EXPECT_TRUE(SingleInstanceLock(where, "another program").IsFirst());
    }
    EXPECT_EQ(std::filesystem::last_write_time(lockFile), written) << "the refused one writes nothing";
    first.reset();
    EXPECT_TRUE(SingleInstanceLock(where, "plankora").IsFirst());
}

TEST(SingleInstanceLock, WithoutAFolderToLockInTheProgramRuns)
{
    EXPECT_TRUE(SingleInstanceLock("", "plankora").IsFirst());
    EXPECT_TRUE(SingleInstanceLock("/nonexistent/folder", "plankora").IsFirst());
}
