#pragma once
// Where the performance pieces find the player's analytics record (its "fps"
// value). The player service's own analytics getter names a record type that
// the save model does not define, so the record is read from the player data
// that the same service provides.
class AnalyticsUserData;

namespace Bustlefield::Progress {
class IPlayerService;
}

namespace Bustlefield::Performance {

// The loaded player's analytics record, or null before the save is loaded or
// when the service provides no player data.
::AnalyticsUserData* FindAnalyticsRecord(Progress::IPlayerService* playerService);

}  // namespace Bustlefield::Performance
