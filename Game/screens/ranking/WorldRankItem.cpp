/*
 * Builds one row of the ranking and fills it with a player's record. Build creates the widgets,
 * CopyOf makes a further row from an existing one, and SetRankInfo writes the texts and starts
 * DownloadAvatar, which replaces the head picture later if it can. The texts are therefore in
 * place at once, while the picture may stay the default one.
 */
#include "Game/screens/ranking/WorldRankItem.h"

#include "Game/core/log/BFTLogger.h"

namespace Qn {

using namespace Engine::UI;

namespace {
// The x of position is measured from the parent's left edge, where the anchor lies, and the y from
// its middle.
Text* AddText(const std::string& name, Engine::Transform* parent, Engine::Vector2 position, Engine::Vector2 size,
              int fontSize) {
    auto* go = CreateUIObject(name, parent);
    auto* rect = go->GetComponent<RectTransform>();
    rect->anchorMin = rect->anchorMax = {0, 0.5f};
    rect->anchoredPosition = position;
    rect->sizeDelta = size;
    auto* text = go->AddComponent<Text>();
    text->fontSize = fontSize;
    text->color = Engine::Color(0.3f, 0.2f, 0.1f, 1);
    return text;
}
}  // namespace

WorldRankItem* WorldRankItem::Build(const std::string& name, Engine::Transform* parent) {
    auto* go = CreateUIObject(name, parent);
    auto* rect = go->GetComponent<RectTransform>();
    // A height of 130 against the list's default step of 140 leaves a gap of 10 between rows.
    rect->sizeDelta = {900, 130};
    auto* background = go->AddComponent<Image>();
    background->color = Engine::Color(1, 0.97f, 0.88f, 1);
    auto* item = go->AddComponent<WorldRankItem>();
    item->ranktext = AddText("Rank", go->transform(), {70, 0}, {120, 100}, 44);
    auto* head = CreateUIObject("Head", go->transform());
    auto* headRect = head->GetComponent<RectTransform>();
    headRect->anchorMin = headRect->anchorMax = {0, 0.5f};
    headRect->anchoredPosition = {200, 0};
    headRect->sizeDelta = {100, 100};
    item->headImage = head->AddComponent<Image>();
    item->headImage->sprite = "ui_rank_head_default";
    item->nameText = AddText("Name", go->transform(), {450, 0}, {360, 100}, 38);
    item->scoreText = AddText("Score", go->transform(), {780, 0}, {220, 100}, 38);
    return item;
}

// Builds a new object and carries over just the texts and the picture, so the inactive state of a
// hidden template doesn't pass to the copy, and no download is started here.
WorldRankItem* WorldRankItem::CopyOf(const WorldRankItem& source, Engine::Transform* parent) {
    WorldRankItem* copy = Build(source.gameObject()->name(), parent);
    auto copyText = [](const Text* from, Text* to) {
        if (from && to) to->SetText(from->text());
    };
    copyText(source.ranktext, copy->ranktext);
    copyText(source.nameText, copy->nameText);
    copyText(source.scoreText, copy->scoreText);
    if (source.headImage && copy->headImage) {
        copy->headImage->sprite = source.headImage->sprite;
        copy->headImage->color = source.headImage->color;
    }
    return copy;
}

void WorldRankItem::SetRankInfo(const RankListInfo& info) {
    if (ranktext) ranktext->SetText(info.rank);
    if (nameText) nameText->SetText(info.wxname);
    if (scoreText) scoreText->SetText(info.score);
    m_avatarUrl = info.wxhead;
    StartCoroutine(DownloadAvatar(info.wxhead));
}

// The url is taken by value so that it outlives the caller's record while the request is pending.
Engine::Routine WorldRankItem::DownloadAvatar(std::string url) {
    if (url.empty()) co_return;  // no avatar: the default picture stays
    // When s_client is set it takes the place of the shared client.
    Engine::Net::HttpClient& client = s_client ? *s_client : Engine::Net::HttpClient::Shared();
    Engine::Net::HttpResponse response = co_await client.GetAsync(url);
    // A failed download or a body that is no picture keeps the default picture.
    if (!response.Succeeded()) {
        Bustlefield::BFTLogger::LogWarning("WorldRankItem: avatar " + url + " not downloaded: " + response.error);
        co_return;
    }
    // A row without a head image gives the same warning as a body that can't be read as a picture.
    if (!headImage || !headImage->SetImageBytes(response.body))
        Bustlefield::BFTLogger::LogWarning("WorldRankItem: avatar " + url + " is no picture");
}

}  // namespace Qn
