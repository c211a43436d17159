#pragma once
// Crash-safe files. A write goes to "<file>.temp", is flushed and synced to
// the disk, renamed over the file and the folder is synced, so that a crash or
// a full disk at any moment leaves either the old file or the new one, never a
// half-written one. The ".temp" file never outlives a write attempt.
#include <functional>
#include <string>
#include <string_view>

namespace Engine::Storage {

// The steps of a write, in order; a failure names the step it happened in.
enum class WriteStep { None, Create, Write, Sync, Rename, SyncFolder };
const char* ToString(WriteStep step);

struct WriteResult {
    bool ok = false;
    WriteStep failedStep = WriteStep::None;
    int errorCode = 0;   // errno of the failed step (0 when injected without one)
    std::string error;   // readable text: step, path and the system's reason
    bool diskFull = false;
    // The folder could not be synced after the rename: the new content is in
    // place (ok stays true) but may not survive a power cut.
    bool durable = true;
    explicit operator bool() const { return ok; }
};

enum class ReadStatus { Ok, Missing, Error };

struct ReadResult {
    ReadStatus status = ReadStatus::Error;
    std::string contents;
    int errorCode = 0;
    std::string error;
    bool Ok() const { return status == ReadStatus::Ok; }
    bool Missing() const { return status == ReadStatus::Missing; }
    explicit operator bool() const { return Ok(); }
};

// "<path>.temp"
std::string TempPathFor(const std::string& path);

// Replaces the file at `path` with `contents`, all or nothing. The folder must
// exist. Failures are logged and returned; the previous file stays as it was.
WriteResult WriteFileAtomic(const std::string& path, std::string_view contents);
// The same without logging (the caller reports the result; any thread).
WriteResult WriteFileAtomicUnlogged(const std::string& path, std::string_view contents);
// The same for a file named relative to the persistent folder.
WriteResult WritePersistentFile(const std::string& relative, std::string_view contents);

// Reads a whole file. A missing file is not an error (status Missing, nothing
// logged); any other failure is logged and reported as Error.
ReadResult ReadFile(const std::string& path);
ReadResult ReadPersistentFile(const std::string& relative);

// Deletes a file; a missing file is no error. False (and logged) on failure.
bool RemoveFile(const std::string& path, std::string* error = nullptr);
// Renames a file, replacing the target; false (and logged) on failure.
bool MoveFile(const std::string& from, const std::string& to, std::string* error = nullptr);
bool FileExists(const std::string& path);
// Moves an unreadable file out of the way as "<path>.corrupt-<n>", the first
// such name no earlier copy holds, so nothing kept before is written over.
// The new path, or empty (and the reason in *error) when the move failed.
std::string KeepAside(const std::string& path, std::string* error = nullptr);
// The same under "<path>.<kind>-<n>", for a file kept for another reason.
std::string KeepAsideAs(const std::string& path, const std::string& kind, std::string* error = nullptr);

// Test hook: called before each step of every write; returning true makes
// that step fail as if the system had refused it (with `errorCode`, EIO by
// default). An empty function removes the hook.
using WriteFaultHook = std::function<bool(WriteStep step, const std::string& path)>;
void SetWriteFaultHook(WriteFaultHook hook, int errorCode = 0);

// Installs a hook that fails the given step for every write while it lives.
class ScopedWriteFault {
public:
    explicit ScopedWriteFault(WriteStep step, int errorCode = 0);
    ~ScopedWriteFault();
    ScopedWriteFault(const ScopedWriteFault&) = delete;
    ScopedWriteFault& operator=(const ScopedWriteFault&) = delete;
};

}  // namespace Engine::Storage
