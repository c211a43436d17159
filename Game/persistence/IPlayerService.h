#pragma once
// The one access point to the loaded save, as every feature uses it.
#include <functional>
#include <string>

namespace Bustlefield::Progress {
class ProgressData;
class AnalyticsUserData;
class AdsData;
class PurchaseData;
class OffersData;
namespace Data {
class PlayerData;
class SettingsData;
}  // namespace Data

class IPlayerService {
public:
    virtual ~IPlayerService() = default;
    virtual std::function<void()>& SettingsLoaded() = 0;
    virtual std::function<void()>& PlayerDataLoaded() = 0;
    virtual std::function<void(const std::string&)>& PlayerCurrentParkDataLoaded() = 0;
    virtual bool IsPlayerDataLoaded() const = 0;
    virtual bool IsFirstSession() const = 0;
    virtual Data::SettingsData& Settings() = 0;
    // The record getters need a loaded record (after PlayerDataLoaded).
    virtual ProgressData& Progress() = 0;
    virtual Progress::AnalyticsUserData& AnalyticsUserData() = 0;
    virtual AdsData& Ads() = 0;
    virtual PurchaseData& Purchases() = 0;
    virtual OffersData& Offers() = 0;
    virtual void StartScheduledSave() = 0;
    virtual void StopScheduledSave() = 0;
    virtual void Save(const std::string& reason, bool saveRemotely = false) = 0;
    // Saves as Save does, then tells `onDisk` on the main thread once the
    // write that holds this save has ended: true when the save is on the
    // disk, false when it failed or no save was written (saving is off). What
    // the platform is told about this save waits for it. A service whose Save
    // writes nothing of its own answers at once.
    virtual void SaveThen(const std::string& reason, bool saveRemotely, std::function<void(bool onDisk)> onDisk) {
        Save(reason, saveRemotely);
        if (onDisk) onDisk(true);
    }
    virtual void SetCurrentPark(const std::string& parkId) = 0;
};

class IPlayerDataProvider {
public:
    virtual ~IPlayerDataProvider() = default;
    virtual bool IsLocalPlayerDataEmpty() const = 0;
    virtual Data::PlayerData* PlayerData() = 0;
};

// Turns every save of the run off (after the local data was deleted, so that
// nothing deleted is written back) or on again.
class ISavingSwitch {
public:
    virtual ~ISavingSwitch() = default;
    virtual void AvoidSaving(bool avoid) = 0;
    virtual bool SavingAvoided() const = 0;
};

class IPlayerProgressConflictResolver {
public:
    virtual ~IPlayerProgressConflictResolver() = default;
    virtual void SetConflictResolved() = 0;
};

}  // namespace Bustlefield::Progress
