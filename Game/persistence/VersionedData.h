#pragma once
// Base of the two records kept in files of their own (player and settings):
// the stored version code that the save migrations read.
#include <cstdint>

#include "Game/persistence/IData.h"

namespace Bustlefield::Progress::Data {

class VersionedData {
public:
    virtual ~VersionedData() = default;

    int32_t versionCode = 0;

    virtual void OnInit(const Clock::IServerTimerManager& timer) = 0;
    virtual void OnDataLoaded(int32_t version) { versionCode = version; }
};

}  // namespace Bustlefield::Progress::Data
