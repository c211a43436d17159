#pragma once
// Crash-safe writes taken off the main thread. Each write is the whole
// WriteFileAtomic road (temporary file, write, sync, rename, folder sync), run
// by one writer thread strictly in the order the writes were queued, so a
// later save of a file always lands after an earlier one. What a write ends
// with is handed back to the main thread: its completion runs there, in queue
// order, at the next frame's drain (or in Flush). Nothing is logged on the
// writer thread; the completion gets the result and reports it, so the log
// reads as it would with the write done in place.
//
// Background mode is switched on by the executable; while it is off (tests,
// tools) a write and its completion run at once, in the caller.
//
//   WriteQueue::Write(path, text, [](const WriteResult& r) { if (!r) ReportFailure(r); });
//   ...
//   WriteQueue::Flush();  // at quit: every queued write is on the disk, every completion has run
#include <cstddef>
#include <functional>
#include <string>

#include "Engine/Storage/AtomicFile.h"

namespace Engine::Storage::WriteQueue {

using Completion = std::function<void(const WriteResult&)>;

// Queues the write of `contents` over `path`. The completion (may be empty)
// runs on the main thread once the write has ended, successful or not.
void Write(std::string path, std::string contents, Completion done);
// Runs `action` on the main thread after every write queued before it has
// ended and its completion has run: a step that must follow the writes.
void After(std::function<void()> action);
// Tells that the game now waits on the writes queued so far (a payment that
// is told delivered only once its save has landed): until they have ended,
// AwaitingWrites() is true, and a headless run, whose game clock would
// otherwise run far ahead of the disk, flushes before its next frame.
void Await();
bool AwaitingWrites();
// Waits until every queued write has ended, then runs the completions that
// are due, here and now. Completions queued by completions are waited for too.
void Flush();
// Writes queued and not yet ended.
size_t Pending();

// Told of each write as it is queued, in the caller (the main thread): the
// path and the contents about to land. One observer; empty clears it.
using Observer = std::function<void(const std::string& path, const std::string& contents)>;
void SetObserver(Observer observer);

void SetBackground(bool on);  // turning it off flushes first
bool Background();

// Logs a result the way WriteFileAtomic does: an error for a failed write, a
// warning for one whose folder could not be synced, nothing otherwise.
void LogResult(const WriteResult& result);

}  // namespace Engine::Storage::WriteQueue
