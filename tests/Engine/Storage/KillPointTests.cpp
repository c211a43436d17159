// The kill points stop the process dead at their step: a write armed to stop
// before its rename leaves the old file in place and the new contents synced
// in the temporary file, written by the writer thread; a step that is not the
// armed one passes. Each kill runs in a forked child process (a death test).
#include <gtest/gtest.h>

#include <csignal>

#include "Engine/Core/KillPoints.h"
#include "Engine/Core/Log.h"
#include "Engine/Storage/AtomicFile.h"
#include "Engine/Storage/WriteQueue.h"
#include "tests/Engine/Storage/TempFolder.h"

namespace {

using Engine::Testing::TempFolder;
namespace KillPoints = Engine::KillPoints;
namespace WriteQueue = Engine::Storage::WriteQueue;

TEST(KillPointDeathTest, TheArmedStepKillsTheProcessAndAnyOtherPasses) {
    GTEST_FLAG_SET(death_test_style, "fast");  // forked: the child writes in this test's folder
    EXPECT_EXIT(
        {
            Engine::Log::SetEcho(true);
            KillPoints::Arm("delivery-saved");
            KillPoints::Reach("delivery-reported");  // not armed: passes
            KillPoints::Reach("delivery-saved");
            std::exit(0);
        },
        ::testing::KilledBySignal(SIGKILL), "\\[KillPoint\\] delivery-saved: the process is killed here");
}

TEST(KillPointDeathTest, AWriteStoppedBeforeItsRenameLeavesTheOldFileAndTheSyncedNewOne) {
    GTEST_FLAG_SET(death_test_style, "fast");  // forked: the child writes in this test's folder
    TempFolder dir;
    dir.Write("progress.dat", "old");
    const std::string path = dir.File("progress.dat");
    EXPECT_EXIT(
        {
            Engine::Log::SetEcho(true);
            WriteQueue::SetBackground(true);
            KillPoints::Arm("delivery-unsaved");
            WriteQueue::Write(dir.File("other.dat"), "other", {});  // another file is written whole
            KillPoints::StopBeforeRenameOf("progress.dat");
            WriteQueue::Write(path, "new", {});
            WriteQueue::Flush();
            std::exit(0);
        },
        ::testing::KilledBySignal(SIGKILL), "delivery-unsaved \\(before the rename of .*progress.dat\\)");
    EXPECT_EQ(dir.Read("progress.dat"), "old");
    EXPECT_EQ(dir.Read("progress.dat.temp"), "new");
    EXPECT_EQ(dir.Read("other.dat"), "other");
}

TEST(KillPoint, UnarmedOrDisarmedNothingStops) {
    TempFolder dir;
    KillPoints::Arm("delivery-unsaved");
    KillPoints::Disarm();
    KillPoints::StopBeforeRenameOf("a.dat");
    KillPoints::Reach("delivery-unsaved");
    ASSERT_TRUE(Engine::Storage::WriteFileAtomic(dir.File("a.dat"), "a").ok);
    EXPECT_EQ(dir.Read("a.dat"), "a");
}

}  // namespace
