// The write queue: writes land in queue order on the writer thread, their
// completions run on the main thread in the same order (at the frame's drain
// or in Flush), a step queued with After waits for the writes before it, and
// with background off everything runs in place.
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "Engine/Core/Log.h"
#include "Engine/Core/MainThread.h"
#include "Engine/Storage/AtomicFile.h"
#include "Engine/Storage/WriteQueue.h"
#include "TempFolder.h"

namespace {

namespace WriteQueue = Engine::Storage::WriteQueue;
using Engine::Storage::WriteResult;
using Engine::Storage::WriteStep;

// Turns background writing on for one scope. Tests declare it after their TempFolder, so it is
// destroyed first and the queue leaves background mode before the folder is deleted. It also
// restores the in-place mode that other tests expect.
struct BackgroundOn {
    BackgroundOn() { WriteQueue::SetBackground(true); }
    ~BackgroundOn() { WriteQueue::SetBackground(false); }
};

TEST(WriteQueue, WritesAndCompletionsKeepTheirOrderAndCompletionsRunOnTheMainThread) {
    Engine::Testing::TempFolder dir;
    BackgroundOn on;
    std::vector<std::string> heard;
    const auto main = std::this_thread::get_id();
    for (int i = 0; i < 50; ++i)
        WriteQueue::Write(dir.File("save.dat"), "version " + std::to_string(i), [&, i](const WriteResult& r) {
            EXPECT_TRUE(r.ok);
            EXPECT_EQ(std::this_thread::get_id(), main);
            heard.push_back("write " + std::to_string(i));
        });
    // Joins the same list as the writes, so 50 + 1 = 51 entries are due. The loop below polls for
    // that count, since one drain may come before the writer thread has finished.
    WriteQueue::After([&] { heard.push_back("after"); });
    EXPECT_TRUE(heard.empty());  // nothing is reported before a drain or a flush
    while (heard.size() < 51) Engine::MainThread::Drain();
    ASSERT_EQ(heard.size(), 51u);
    for (int i = 0; i < 50; ++i) EXPECT_EQ(heard[static_cast<size_t>(i)], "write " + std::to_string(i));
    EXPECT_EQ(heard.back(), "after");
    // All 50 writes go to one path, so the file shows the order too: the last one queued, number
    // 49, must win.
    EXPECT_EQ(dir.Read("save.dat"), "version 49");
    EXPECT_FALSE(Engine::Storage::FileExists(Engine::Storage::TempPathFor(dir.File("save.dat"))));
    EXPECT_EQ(WriteQueue::Pending(), 0u);
}

TEST(WriteQueue, FlushWaitsForEveryWriteAndRunsTheCompletionsQueuedByCompletions) {
    Engine::Testing::TempFolder dir;
    BackgroundOn on;
    bool second = false;
    // The second write does not exist until the first completion runs. A Flush that waited only
    // for what was queued when it was called would leave second false.
    WriteQueue::Write(dir.File("a.dat"), "first", [&](const WriteResult&) {
        WriteQueue::Write(dir.File("a.dat"), "second", [&](const WriteResult&) { second = true; });
    });
    WriteQueue::Flush();
    EXPECT_TRUE(second);
    EXPECT_EQ(dir.Read("a.dat"), "second");
}

TEST(WriteQueue, AFailedWriteKeepsTheOldFileAndReportsItsStep) {
    Engine::Testing::TempFolder dir;
    dir.Write("a.dat", "old");
    BackgroundOn on;
    WriteResult seen;
    {
        // The fault must outlive the Flush, because the write may not reach its sync step on the
        // writer thread until then.
        Engine::Storage::ScopedWriteFault fault(WriteStep::Sync);
        WriteQueue::Write(dir.File("a.dat"), "new", [&](const WriteResult& r) { seen = r; });
        WriteQueue::Flush();
    }
    EXPECT_FALSE(seen.ok);
    EXPECT_EQ(seen.failedStep, WriteStep::Sync);
    EXPECT_EQ(dir.Read("a.dat"), "old");
    EXPECT_FALSE(Engine::Storage::FileExists(Engine::Storage::TempPathFor(dir.File("a.dat"))));
}

TEST(WriteQueue, WithoutBackgroundAWriteAndItsCompletionRunInPlace) {
    Engine::Testing::TempFolder dir;
    // A precondition: background mode left on by another test would make the checks below race
    // with the writer thread.
    ASSERT_FALSE(WriteQueue::Background());
    bool done = false;
    WriteQueue::Write(dir.File("a.dat"), "now", [&](const WriteResult& r) { done = r.ok; });
    EXPECT_TRUE(done);
    EXPECT_EQ(dir.Read("a.dat"), "now");
    bool after = false;
    WriteQueue::After([&] { after = true; });
    EXPECT_TRUE(after);
}

TEST(WriteQueue, TurningBackgroundOffLeavesTheLastWriteOnTheDisk) {
    Engine::Testing::TempFolder dir;
    // Set directly instead of through BackgroundOn, because switching it off is the step under
    // test.
    WriteQueue::SetBackground(true);
    bool reported = false;
    // Ten writes of 64 KiB, filled with 'a' to 'j', give the writer thread enough work that some
    // is likely still queued at the switch. The last, i = 9, is the 'j' block.
    for (int i = 0; i < 10; ++i)
        WriteQueue::Write(dir.File("a.dat"), std::string(64 * 1024, static_cast<char>('a' + i)),
                          [&](const WriteResult&) { reported = true; });
    WriteQueue::SetBackground(false);  // what a quit does
    EXPECT_TRUE(reported);
    EXPECT_EQ(dir.Read("a.dat"), std::string(64 * 1024, 'j'));
}

}  // namespace
