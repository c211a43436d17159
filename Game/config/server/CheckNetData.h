#pragma once
// The edition's remote tuning record, fetched once at start-up. Members
// absent from the fetched JSON keep the defaults below.
#include <cstdint>
#include <optional>
#include <string>

namespace Qn {

struct CheckNetData {
    // The operator's company name written into a fresh record.
    static inline std::string defaultCompany = "Sorvant Games";

    bool debug_state = false;
    bool purchaseState = true;
    bool abandonJsonStoragePlayerData = true;
    int32_t InvesorIncomeMinute = 3;
    int32_t RocketTime = 60;
    std::string company = defaultCompany;
    int32_t passDurationDays = 10;
    int32_t passDeferDays = 5;
    int32_t watchAdOpenGachaCount = 6;
    int32_t watchAdShootFirewirksCount = 3;
    int32_t watchAdBigShowCount = 10;
    bool openingGiftAD = true;
    bool unlockBuildGiftAD = false;
    bool extendGiftAD = false;
    bool achievementOpen = false;
    float gachaFreeTime_1 = 21600;
    float gachaFreeTime_2 = 10800;
    float gachaFreeTime_3 = 21600;
    float gachaFreeTime_4 = 21600;
    float specialVisitor = 20;
    float magicWorkTime = 600;
    float magicRestTime = 300;
    float magicIntervalTime = 120;
    bool pimrofan = false;
    bool starConcert = false;
    float starConcertTime = 600;
    bool useCDK = false;

    // Member names match exactly, else without regard to letter case. A
    // member of the wrong type keeps its default (logged). Nothing when the
    // text is not a JSON object.
    static std::optional<CheckNetData> FromJson(const std::string& text);
};

// The live tuning record, beside the configuration it tunes; the tuning
// fetch replaces it whole.
inline CheckNetData liveTuning;

}  // namespace Qn
