#pragma once
// The holder of the live configuration document for the whole run. Loading
// reads the built-in document "Configs/ConfigDataNew", installs it unless the
// held one has the same or a newer version patch, and raises
// ConfigLoadedEvent; the accessors hand out the held sheets themselves, shared
// and never copied. Main thread only.
//
// The project context's holder component wraps one of these and registers it
// with SetInstance; Load() works on that registered holder.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Game/config/ConfigDataNew.h"

class Config {
public:
    using ConfigDataNew = VModules::GameConfiguration::ConfigLoader::ConfigDataNew;
    using ConfigData = VModules::GameConfiguration::ConfigLoader::ConfigData;
    // Produces the built-in document for a resource path, or null when there is none.
    using AssetLoader = std::function<std::shared_ptr<const ConfigDataNew>(const std::string& resourcePath)>;

    static constexpr const char* ResourcePath = "Configs/ConfigDataNew";

    // Set once by the project context when it is built (null clears it, for tests).
    static void SetInstance(Config* holder);
    static Config* Instance() { return s_instance; }
    // Set by every load; never reset.
    static inline bool ConfigLoaded = false;

    // Loads and announces the configuration on the registered holder. When no
    // document could be read and none is held, nothing is announced (a park
    // opened on empty sheets would hold no currency, no working building and
    // would save over the player's record) and the answer is false.
    static bool Load();
    bool LoadConfig();
    void LoadDefaultConfig();
    // Installs the candidate unless a document with a version row is held and the
    // candidate's patch is not higher; raises ConfigChangedEvent when installed.
    bool UpdateConfig(std::shared_ptr<const ConfigDataNew> candidate);

    // Where the built-in document comes from: by default the JSON file
    // Data/<path>.json. Tests replace it.
    void SetAssetLoader(AssetLoader loader) { m_assetLoader = std::move(loader); }
    static std::shared_ptr<const ConfigDataNew> LoadBuiltInDocument(const std::string& resourcePath);

    struct ParsedDocument;
    bool HasData() const { return m_configData != nullptr; }
    // The held document (for the sheets without an accessor of their own).
    const ConfigDataNew& Data() const;
    std::shared_ptr<const ConfigDataNew> DataShared() const { return m_configData; }

    // First rows: nothing when the sheet is empty (or no document is held).
    const VModules::GameConfiguration::ConfigLoader::Version* Version() const;
    const VModules::GameConfiguration::ConfigLoader::Settings* SettingsConfig() const;

#define BF_CONFIG_ACCESSOR(Name, Row, field) \
    const std::vector<VModules::GameConfiguration::ConfigLoader::Row>& Name() const { return Data().field; }
    BF_CONFIG_ACCESSOR(Buildings, Buildings, buildings)
    BF_CONFIG_ACCESSOR(Expansions, Expansions, expansions)
    BF_CONFIG_ACCESSOR(FireworksBoosts, FireworksBoosts, fireworksBoosts)
    BF_CONFIG_ACCESSOR(Modules, Modules, modules)
    BF_CONFIG_ACCESSOR(Evolutions, Evolutions, evolutions)
    BF_CONFIG_ACCESSOR(Shop, Shop, shop)
    BF_CONFIG_ACCESSOR(Rewards, Rewards, rewards)
    BF_CONFIG_ACCESSOR(Multipliers, Multipliers, multipliers)
    BF_CONFIG_ACCESSOR(Mascots, Mascots, mascots)
    BF_CONFIG_ACCESSOR(GachaBoxes, GachaBoxes, gachaBoxes)
    BF_CONFIG_ACCESSOR(GachaPools, GachaPools, gachaPools)
    BF_CONFIG_ACCESSOR(Offers, Offers, offers)
    BF_CONFIG_ACCESSOR(ParkActions, ParkActions, parkActions)
    BF_CONFIG_ACCESSOR(CinemaRewards, CinemaRewards, cinemaRewards)
    BF_CONFIG_ACCESSOR(Emotions, Emotions, emotions)
    BF_CONFIG_ACCESSOR(Parks, Parks, parks)
    BF_CONFIG_ACCESSOR(ParksContent, ParksContent, parksContent)
    BF_CONFIG_ACCESSOR(PhotoFrame, PhotoFrame, photoFrame)
    BF_CONFIG_ACCESSOR(FriendReferral, FriendReferral, friendReferral)
    BF_CONFIG_ACCESSOR(BigShowRoad, BigShowsRoad, bigShowsRoad)
    BF_CONFIG_ACCESSOR(DoubleOffers, DoubleOffers, doubleOffers)
    BF_CONFIG_ACCESSOR(Trophies, Trophies, trophies)
    BF_CONFIG_ACCESSOR(ParkReport, ParkReport, parkReport)
    BF_CONFIG_ACCESSOR(AnalyticsFilter, AnalyticsFilter, analyticsFilter)
    BF_CONFIG_ACCESSOR(Tasks, Tasks, tasks)
    BF_CONFIG_ACCESSOR(TaskRewardRoad, TaskRewardRoad, taskRewardRoad)
    BF_CONFIG_ACCESSOR(TaskBoardSlots, TaskBoardSlots, taskBoardSlots)
    BF_CONFIG_ACCESSOR(Tournaments, Tournaments, tournaments)
    BF_CONFIG_ACCESSOR(Pass, PassRewards, pass)
    BF_CONFIG_ACCESSOR(PassNew, PassRewards, passNew)
    BF_CONFIG_ACCESSOR(Visitor, VisitorInfo, visitor)
    BF_CONFIG_ACCESSOR(Staff, VisitorInfo, staff)
#undef BF_CONFIG_ACCESSOR

    // A JSON twin document read from text (registered as the current one).
    // Empty text logs "Config is empty"; a reading failure is thrown, or, with
    // suppressExceptions, logged as "Update config exception ..." (tag "Configs").
    std::shared_ptr<const ConfigData> ReadConfig(std::string_view json, bool suppressExceptions);
    // The same steps; the text is not compressed.
    std::shared_ptr<const ConfigData> ReadZipConfig(std::string_view json, bool suppressExceptions);
    // The text of a built-in text resource (Data/<path>, or Data/<path>.json / .txt).
    static std::optional<std::string> LoadResourceFile(const std::string& path);

private:
    friend class ConfigPrefetch;
    // Logs what reading the document said and hands out the document, or null.
    static std::shared_ptr<const ConfigDataNew> Announce(const std::string& resourcePath, ParsedDocument parsed);

    static inline Config* s_instance = nullptr;
    std::shared_ptr<const ConfigDataNew> m_configData;
    AssetLoader m_assetLoader;
};

// The built-in document read and parsed on a thread of its own from the moment
// a start begins, owned by that start: the start's loading stage, tens of
// milliseconds later, finds it parsed. The first load of the same file through
// Loader() takes the parse and logs then what reading it said (its warnings,
// a missing file, a refused text), as a read of its own would; any later load,
// or one after the data folder moved, reads the file itself. Destroying it
// waits for a parse nobody took and drops it, so nothing of one start is left
// for the next.
class ConfigPrefetch {
public:
    explicit ConfigPrefetch(const std::string& resourcePath = Config::ResourcePath);
    ~ConfigPrefetch();
    ConfigPrefetch(const ConfigPrefetch&) = delete;
    ConfigPrefetch& operator=(const ConfigPrefetch&) = delete;

    // For Config::SetAssetLoader (main thread). It may outlive the prefetch: then it reads the file itself.
    Config::AssetLoader Loader() const;

private:
    struct State;
    std::shared_ptr<State> m_state;
};
