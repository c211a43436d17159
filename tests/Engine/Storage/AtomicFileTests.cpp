/*
 * Drives WriteFileAtomic, ReadFile and RemoveFile against a real temporary folder and inspects
 * both the results and what is left on disk. A write goes to a sibling file with .temp appended,
 * which is synced and renamed over the target, and then the folder is synced. ScopedWriteFault
 * makes one of these steps fail while it is in scope. Up to the rename a failure must keep the old
 * file; after it the new content stands.
 */
#include <gtest/gtest.h>

#include <cerrno>

#include "Engine/Core/Log.h"
#include "Engine/Storage/AtomicFile.h"
#include "tests/Engine/Storage/TempFolder.h"

using namespace Engine::Storage;
using Engine::Testing::TempFolder;

TEST(AtomicFile, WritesReplacesAndLeavesNoTemporaryFile) {
    TempFolder dir;
    const std::string path = dir.File("progress.dat");
    // A stale temporary file from an earlier crash must neither leak into the
    // new content nor survive the write.
    dir.Write("progress.dat.temp", "left over from a crash, longer than the new text");

    ASSERT_TRUE(WriteFileAtomic(path, "first"));
    // The length is given because the text holds a zero byte; without it the string would stop at
    // "sec".
    auto second = WriteFileAtomic(path, std::string("sec\0ond", 7));
    ASSERT_TRUE(second.ok);
    EXPECT_TRUE(second.durable);

    auto read = ReadFile(path);
    ASSERT_TRUE(read.Ok());
    EXPECT_EQ(read.contents, std::string("sec\0ond", 7));
    EXPECT_FALSE(dir.Exists("progress.dat.temp"));
}

TEST(AtomicFile, FailureAtEveryStepKeepsThePreviousFile) {
    for (WriteStep step : {WriteStep::Create, WriteStep::Write, WriteStep::Sync, WriteStep::Rename}) {
        SCOPED_TRACE(ToString(step));
        TempFolder dir;
        const std::string path = dir.File("settings.dat");
        ASSERT_TRUE(WriteFileAtomic(path, "old content"));

        Engine::Log::Capture log;
        WriteResult r;
        {
            ScopedWriteFault fault(step);
            r = WriteFileAtomic(path, "new content");
        }
        EXPECT_FALSE(r.ok);
        EXPECT_EQ(r.failedStep, step);
        // ScopedWriteFault was given no code here, so this is its default.
        EXPECT_EQ(r.errorCode, EIO);
        EXPECT_FALSE(r.diskFull);
        EXPECT_TRUE(log.Contains(Engine::Log::Level::Error, path));

        auto read = ReadFile(path);
        ASSERT_TRUE(read.Ok());
        EXPECT_EQ(read.contents, "old content");
        EXPECT_FALSE(dir.Exists("settings.dat.temp"));

        // The hook is gone with its scope: the next write goes through.
        EXPECT_TRUE(WriteFileAtomic(path, "new content"));
        EXPECT_EQ(ReadFile(path).contents, "new content");
    }
}

TEST(AtomicFile, FullDiskIsReportedAsSuch) {
    TempFolder dir;
    // ENOSPC raises diskFull and puts "Disk full" in the error text; the EIO failures above leave
    // that flag down.
    ScopedWriteFault fault(WriteStep::Write, ENOSPC);
    auto r = WriteFileAtomic(dir.File("progress.dat"), "x");
    EXPECT_FALSE(r.ok);
    EXPECT_TRUE(r.diskFull);
    EXPECT_NE(r.error.find("Disk full"), std::string::npos);
    EXPECT_FALSE(dir.Exists("progress.dat"));
    EXPECT_FALSE(dir.Exists("progress.dat.temp"));
}

TEST(AtomicFile, UnsyncedFolderStillHoldsTheNewContent) {
    TempFolder dir;
    const std::string path = dir.File("a.dat");
    // The folder sync comes after the rename, so a failure here leaves the new file in place: the
    // write counts as ok but not as durable, and failedStep still names the step.
    ScopedWriteFault fault(WriteStep::SyncFolder);
    auto r = WriteFileAtomic(path, "new");
    EXPECT_TRUE(r.ok);
    EXPECT_FALSE(r.durable);
    EXPECT_EQ(r.failedStep, WriteStep::SyncFolder);
    EXPECT_EQ(ReadFile(path).contents, "new");
}

TEST(AtomicFile, RealSystemFailuresAreReportedNotHidden) {
    TempFolder dir;
    // No such folder: the create step fails with the system's reason.
    auto w = WriteFileAtomic(dir.File("missing/x.dat"), "x");
    EXPECT_FALSE(w.ok);
    EXPECT_EQ(w.failedStep, WriteStep::Create);
    EXPECT_EQ(w.errorCode, ENOENT);

    // A folder in the file's place cannot be renamed over.
    std::filesystem::create_directory(dir.File("taken"));
    // The temporary file can be made beside the folder, so this write gets as far as the rename,
    // and the temporary must still be removed.
    auto r = WriteFileAtomic(dir.File("taken"), "x");
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.failedStep, WriteStep::Rename);
    EXPECT_FALSE(dir.Exists("taken.temp"));
}

TEST(AtomicFile, ReadsTellMissingFromBroken) {
    TempFolder dir;
    Engine::Log::Capture log;
    auto missing = ReadFile(dir.File("none.dat"));
    EXPECT_TRUE(missing.Missing());
    EXPECT_FALSE(missing.Ok());
    EXPECT_TRUE(log.Lines().empty());  // absence is normal, not an error

    auto broken = ReadFile(dir.Path());  // a folder cannot be read as a file
    EXPECT_EQ(broken.status, ReadStatus::Error);
    EXPECT_FALSE(broken.error.empty());
    EXPECT_TRUE(log.Contains(Engine::Log::Level::Error, dir.Path()));

    dir.Write("empty.dat", "");
    // An empty file exists and reads as Ok with no contents, so an empty text alone does not tell
    // a caller that the file is missing.
    auto empty = ReadFile(dir.File("empty.dat"));
    EXPECT_TRUE(empty.Ok());
    EXPECT_TRUE(empty.contents.empty());
}

TEST(AtomicFile, RemovingAMissingFileIsNoError) {
    TempFolder dir;
    dir.Write("x", "1");
    EXPECT_TRUE(RemoveFile(dir.File("x")));
    EXPECT_FALSE(dir.Exists("x"));
    EXPECT_TRUE(RemoveFile(dir.File("x")));
}
