#pragma once
// One row of the ranking list: rank, name, score and the avatar picture
// downloaded from the entry's avatar address.
#include <string>

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Routine.h"
#include "Engine/Net/Http.h"
#include "Engine/UI/UI.h"
#include "Game/platform_bridge/RankRecords.h"

namespace Qn {

class WorldRankItem : public Engine::Behaviour {
public:
    Engine::UI::Text* ranktext = nullptr;
    Engine::UI::Image* headImage = nullptr;
    Engine::UI::Text* nameText = nullptr;
    Engine::UI::Text* scoreText = nullptr;

    void SetRankInfo(const RankListInfo& info);

    // Builds a row's object under parent (the popup's layout).
    static WorldRankItem* Build(const std::string& name, Engine::Transform* parent);
    // A copy of a row, its texts and picture colour included, under parent.
    static WorldRankItem* CopyOf(const WorldRankItem& source, Engine::Transform* parent);

    // Avatars come through this client (tests may use one of their own).
    static void SetHttpClient(Engine::Net::HttpClient* client) { s_client = client; }
    // The last avatar address asked for (empty until then).
    const std::string& AvatarUrl() const { return m_avatarUrl; }

private:
    Engine::Routine DownloadAvatar(std::string url);
    std::string m_avatarUrl;
    static inline Engine::Net::HttpClient* s_client = nullptr;
};

}  // namespace Qn
