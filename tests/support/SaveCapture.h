#pragma once
// Every progress save the game hands to the write queue while this object
// lives, as the bytes that would land on the disk, in order, each decoded
// back into the record a fresh start would read from it. A kill after any
// write leaves exactly one of these on the disk (the queue writes whole
// files, in order), so checking each one checks every kill point of a claim.
//
//   TestSupport::SaveCapture saves;
//   Tap(claimButton);
//   for (const auto& s : saves.Saves()) CheckConsistent(*s.record);
//   saves.PutOnDisk(0);  // the next Launch starts from the first of them
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Engine/Storage/AtomicFile.h"
#include "Engine/Storage/WriteQueue.h"
#include "Game/persistence/PlayerData.h"
#include "Game/persistence/service/LocalSaveHelper.h"
#include "Game/persistence/service/SaveEnvelope.h"

namespace TestSupport {

class SaveCapture {
public:
    struct Save {
        std::string bytes;
        std::shared_ptr<Bustlefield::Progress::Data::PlayerData> record;  // null when the bytes do not decode
    };

    SaveCapture() {
        m_path = Bustlefield::Progress::LocalSaveHelper::ProgressFilePath();
        Engine::Storage::WriteQueue::SetObserver([this](const std::string& path, const std::string& contents) {
            if (path == m_path) m_saves.push_back({contents, Decode(contents)});
        });
    }
    ~SaveCapture() { Stop(); }
    SaveCapture(const SaveCapture&) = delete;
    SaveCapture& operator=(const SaveCapture&) = delete;

    // No more saves are recorded.
    void Stop() {
        if (!m_stopped) Engine::Storage::WriteQueue::SetObserver(nullptr);
        m_stopped = true;
    }
    const std::vector<Save>& Saves() const { return m_saves; }

    // Writes save i over the progress file, as a kill right after its write leaves the disk.
    void PutOnDisk(size_t i) const {
        Engine::Storage::WriteQueue::Flush();
        ASSERT_TRUE(Engine::Storage::WriteFileAtomic(m_path, m_saves.at(i).bytes).ok);
    }

    // The record a start reads from an envelope's bytes (its balances included).
    static std::shared_ptr<Bustlefield::Progress::Data::PlayerData> Decode(const std::string& bytes) {
        namespace P = Bustlefield::Progress;
        std::string error;
        auto items = P::SaveEnvelope::Parse(bytes, &error);
        if (!items || !items->data2) return nullptr;
        auto record = P::DecodePlayerData(*items->data2, &error);
        if (!record || !P::ApplyCurrencyBlock(items->obscuredCurrencies, *record, &error)) return nullptr;
        return record;
    }

private:
    std::string m_path;
    std::vector<Save> m_saves;
    bool m_stopped = false;
};

}  // namespace TestSupport
