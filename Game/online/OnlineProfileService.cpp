/*
 * Holds one flag for a fetch and one waiting store, and ignores a new request while one of the
 * same kind is open. Nothing here completes either, so both stay open until Initialize or Dispose
 * clears them.
 */
#include "Game/online/OnlineProfileService.h"

namespace Bustlefield::Online {

void OnlineProfileService::Initialize() {
    m_fetching = false;
    m_pendingStore.reset();
    m_retries = 0;
}

void OnlineProfileService::Dispose() {
    m_fetching = false;
    m_pendingStore.reset();
}

void OnlineProfileService::GetOnlineProfile() {
    if (m_fetching) return;
    m_fetching = true;
    m_retries = 0;
}

void OnlineProfileService::SetOnlineProfile(const std::string& configClientId, const std::string& configInstallDate,
                                            const std::string& configInstallCountry, const std::string& lastDeviceId,
                                            const std::string& lastResetProgressDate, int32_t numberTimesResetProgress,
                                            bool accountMarkedForDeletion) {
    // The first store wins: a second call with other values is dropped, neither merged nor queued.
    if (m_pendingStore) return;
    m_retries = 0;
    m_pendingStore = OnlineProfile{configClientId,        configInstallDate,        configInstallCountry, lastDeviceId,
                                   lastResetProgressDate, numberTimesResetProgress, accountMarkedForDeletion};
}

}  // namespace Bustlefield::Online
