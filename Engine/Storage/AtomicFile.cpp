/*
 * Writes files so that a reader finds either the old contents or the new, and wraps reading,
 * deleting and renaming with error reports. A write fills a temporary file beside the target,
 * syncs it, renames it over the target and then syncs the folder. TryWrite does these steps in
 * that order, and WriteFileAtomicUnlogged removes the temporary file on failure. A process-wide
 * hook can make a chosen step fail, which lets tests exercise each error path.
 */
#include "Engine/Storage/AtomicFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <mutex>

#include <fmt/format.h>

#include "Engine/Core/KillPoints.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Paths.h"

namespace Engine::Storage {
namespace {

// Guards the hook and its error code together, so a write takes a matching pair.
std::mutex g_hookMutex;
WriteFaultHook g_hook;
int g_hookErrno = EIO;

// Returns the errno to fail with, or 0 to go on.
int InjectedFault(WriteStep step, const std::string& path) {
    // The hook is copied under the lock and called outside it, so a hook that itself calls
    // SetWriteFaultHook does not deadlock.
    WriteFaultHook hook;
    int code;
    {
        std::lock_guard lock(g_hookMutex);
        hook = g_hook;
        code = g_hookErrno;
    }
    if (hook && hook(step, path)) return code;
    return 0;
}

std::string FolderOf(const std::string& path) {
    auto parent = std::filesystem::path(path).parent_path();
    // A bare file name has no parent, so its folder is the current one.
    return parent.empty() ? std::string(".") : parent.string();
}

WriteResult Failure(WriteStep step, int code, const std::string& path) {
    WriteResult r;
    r.ok = false;
    r.failedStep = step;
    r.errorCode = code;
    // Running out of quota counts as a full disk, just like running out of space.
    r.diskFull = code == ENOSPC || code == EDQUOT;
    r.error = fmt::format("write of {} failed at {}: {}", path, ToString(step),
                          r.diskFull ? std::string("Disk full") : std::string(std::strerror(code)));
    return r;
}

void CloseQuietly(int fd) {
    if (fd >= 0) ::close(fd);
}

void RemoveTemp(const std::string& temp) {
    // A missing file is no error here: the attempt may have failed before creating it.
    if (::unlink(temp.c_str()) != 0 && errno != ENOENT) {
        Log::Error(fmt::format("could not remove {}: {}", temp, std::strerror(errno)));
    }
}

// One write attempt; the caller logs and cleans up.
WriteResult TryWrite(const std::string& path, const std::string& temp, std::string_view contents) {
    if (int e = InjectedFault(WriteStep::Create, path)) return Failure(WriteStep::Create, e, path);
    // O_TRUNC empties a temporary file left by an interrupted earlier write, so none of its bytes
    // survive into this one.
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return Failure(WriteStep::Create, errno, path);

    if (int e = InjectedFault(WriteStep::Write, path)) {
        CloseQuietly(fd);
        return Failure(WriteStep::Write, e, path);
    }
    const char* data = contents.data();
    size_t left = contents.size();
    while (left > 0) {
        // write may take fewer bytes than asked, so the loop moves on by what was accepted and
        // repeats a call interrupted by a signal.
        ssize_t n = ::write(fd, data, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            // Saved first because close may overwrite errno.
            int e = errno;
            CloseQuietly(fd);
            return Failure(WriteStep::Write, e, path);
        }
        data += n;
        left -= static_cast<size_t>(n);
    }

    if (int e = InjectedFault(WriteStep::Sync, path)) {
        CloseQuietly(fd);
        return Failure(WriteStep::Sync, e, path);
    }
    // Must come before the rename; otherwise a power loss could leave the target's name on
    // contents that never reached the disk.
    if (::fsync(fd) != 0) {
        int e = errno;
        CloseQuietly(fd);
        return Failure(WriteStep::Sync, e, path);
    }
    // Some file systems report deferred write errors only on close.
    if (::close(fd) != 0) return Failure(WriteStep::Sync, errno, path);

    if (int e = InjectedFault(WriteStep::Rename, path)) return Failure(WriteStep::Rename, e, path);
    KillPoints::BeforeRename(path);  // a test's kill: the new contents synced, the old file still in place
    // The temporary file lies in the target's own folder, as rename cannot cross file systems. It
    // replaces an existing target in one step.
    if (::rename(temp.c_str(), path.c_str()) != 0) return Failure(WriteStep::Rename, errno, path);

    WriteResult ok;
    ok.ok = true;
    // From here on the new file is in place, so a failure no longer means a failed write: ok stays
    // true and only durable turns false.
    int folderErr = InjectedFault(WriteStep::SyncFolder, path);
    if (!folderErr) {
        // The rename is an entry in the folder, so the folder needs its own fsync for it to
        // survive a power loss.
        int dfd = ::open(FolderOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (dfd < 0 || ::fsync(dfd) != 0) folderErr = errno;
        CloseQuietly(dfd);
    }
    if (folderErr) {
        ok.durable = false;
        ok.failedStep = WriteStep::SyncFolder;
        ok.errorCode = folderErr;
        ok.error = fmt::format("folder of {} not synced: {}", path, std::strerror(folderErr));
    }
    return ok;
}

}  // namespace

const char* ToString(WriteStep step) {
    switch (step) {
        case WriteStep::None: return "none";
        case WriteStep::Create: return "create";
        case WriteStep::Write: return "write";
        case WriteStep::Sync: return "sync";
        case WriteStep::Rename: return "rename";
        case WriteStep::SyncFolder: return "folder sync";
    }
    return "?";
}

// The name depends only on the path, so a leftover is reused by the next write rather than piling
// up.
std::string TempPathFor(const std::string& path) { return path + ".temp"; }

WriteResult WriteFileAtomicUnlogged(const std::string& path, std::string_view contents) {
    const std::string temp = TempPathFor(path);
    WriteResult r = TryWrite(path, temp, contents);
    if (!r.ok) RemoveTemp(temp);
    return r;
}

// A failed write is logged as an error; one that succeeded without a synced folder is only a
// warning.
WriteResult WriteFileAtomic(const std::string& path, std::string_view contents) {
    WriteResult r = WriteFileAtomicUnlogged(path, contents);
    if (!r.ok) Log::Error(r.error);
    else if (!r.durable) Log::Warning(r.error);
    return r;
}

WriteResult WritePersistentFile(const std::string& relative, std::string_view contents) {
    return WriteFileAtomic(Paths::Persistent(relative), contents);
}

// A missing file gets its own status and is not logged, so callers can treat it as an ordinary
// case. Other failures are logged here.
ReadResult ReadFile(const std::string& path) {
    ReadResult r;
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        r.errorCode = errno;
        if (errno == ENOENT) {
            r.status = ReadStatus::Missing;
            r.error = fmt::format("{} does not exist", path);
            return r;
        }
        r.status = ReadStatus::Error;
        r.error = fmt::format("could not open {}: {}", path, std::strerror(r.errorCode));
        Log::Error(r.error);
        return r;
    }
    char buffer[64 * 1024];
    for (;;) {
        ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n == 0) break;
        if (n < 0) {
            if (errno == EINTR) continue;
            r.errorCode = errno;
            r.status = ReadStatus::Error;
            r.error = fmt::format("could not read {}: {}", path, std::strerror(r.errorCode));
            // Drops what was read so far, so an error never comes with part of a file.
            r.contents.clear();
            ::close(fd);
            Log::Error(r.error);
            return r;
        }
        r.contents.append(buffer, static_cast<size_t>(n));
    }
    ::close(fd);
    r.status = ReadStatus::Ok;
    return r;
}

ReadResult ReadPersistentFile(const std::string& relative) { return ReadFile(Paths::Persistent(relative)); }

// A file that is already gone counts as removed. The error text is set only on failure, and may be
// null.
bool RemoveFile(const std::string& path, std::string* error) {
    if (::unlink(path.c_str()) == 0 || errno == ENOENT) return true;
    std::string text = fmt::format("could not delete {}: {}", path, std::strerror(errno));
    Log::Error(text);
    if (error) *error = std::move(text);
    return false;
}

bool MoveFile(const std::string& from, const std::string& to, std::string* error) {
    if (::rename(from.c_str(), to.c_str()) == 0) return true;
    std::string text = fmt::format("could not rename {} to {}: {}", from, to, std::strerror(errno));
    Log::Error(text);
    if (error) *error = std::move(text);
    return false;
}

// True only for a regular file, after following symbolic links; a folder gives false, as does a
// path that cannot be examined.
bool FileExists(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

std::string KeepAside(const std::string& path, std::string* error) { return KeepAsideAs(path, "corrupt", error); }

// Renames the file to the first free numbered name and returns that name, or an empty string on
// failure. If save.corrupt-1 exists, save becomes save.corrupt-2. A failed rename ends the search
// instead of trying the next number.
std::string KeepAsideAs(const std::string& path, const std::string& kind, std::string* error) {
    for (int n = 1; n < 100000; ++n) {
        std::string aside = fmt::format("{}.{}-{}", path, kind, n);
        if (FileExists(aside)) continue;
        return MoveFile(path, aside, error) ? aside : std::string();
    }
    if (error) *error = "no free name to keep " + path + " aside";
    return {};
}

void SetWriteFaultHook(WriteFaultHook hook, int errorCode) {
    std::lock_guard lock(g_hookMutex);
    g_hook = std::move(hook);
    // Zero must not be stored, because InjectedFault returns 0 to mean that the write goes on.
    g_hookErrno = errorCode ? errorCode : EIO;
}

ScopedWriteFault::ScopedWriteFault(WriteStep step, int errorCode) {
    SetWriteFaultHook([step](WriteStep s, const std::string&) { return s == step; }, errorCode);
}
// Clears the hook rather than restoring an earlier one, so an inner scope's end also switches off
// the outer fault.
ScopedWriteFault::~ScopedWriteFault() { SetWriteFaultHook({}); }

}  // namespace Engine::Storage
