#pragma once
// How the next opening of a gacha box is paid, and why an opening or a query
// of the gacha services failed.
#include <cstdint>

namespace Bustlefield::Gacha {

// None is never assigned by the box service.
enum class BoxStates : int32_t { Free = 0, FreeThroughAds = 1, Currency = 2, None = 3 };

// GachaBoxLocked is never produced: a locked box still opens.
enum class GachaBoxOpeningError : int32_t { Unknown = 0, InvalidGachaBoxId = 1, GachaBoxLocked = 2, NotEnoughGems = 3, ServiceUnavailable = 4 };

enum class GachaResultError : int32_t { Unknown = 0, ServiceUnavailable = 1, InvalidBoxId = 2 };

inline const char* ToString(BoxStates s) {
    switch (s) {
        case BoxStates::Free: return "Free";
        case BoxStates::FreeThroughAds: return "FreeThroughAds";
        case BoxStates::Currency: return "Currency";
        case BoxStates::None: return "None";
    }
    return "None";
}

inline const char* ToString(GachaBoxOpeningError e) {
    switch (e) {
        case GachaBoxOpeningError::Unknown: return "Unknown";
        case GachaBoxOpeningError::InvalidGachaBoxId: return "InvalidGachaBoxId";
        case GachaBoxOpeningError::GachaBoxLocked: return "GachaBoxLocked";
        case GachaBoxOpeningError::NotEnoughGems: return "NotEnoughGems";
        case GachaBoxOpeningError::ServiceUnavailable: return "ServiceUnavailable";
    }
    return "Unknown";
}

inline const char* ToString(GachaResultError e) {
    switch (e) {
        case GachaResultError::Unknown: return "Unknown";
        case GachaResultError::ServiceUnavailable: return "ServiceUnavailable";
        case GachaResultError::InvalidBoxId: return "InvalidBoxId";
    }
    return "Unknown";
}


}  // namespace Bustlefield::Gacha
