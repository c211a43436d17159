// The handbook is built once and kept: its fixed labels (the title, the page
// toggles and the three closes) follow a language switch made after the
// build, so the detail page's close still reads as a close.
#include <gtest/gtest.h>

#include <string>

#include "Engine/Core/GameObject.h"
#include "Engine/Core/World.h"
#include "Engine/UI/UI.h"
#include "Game/screens/handbook/HandBookPopup.h"
#include "VModules/Localization/Localization.h"

using namespace Bustlefield;
using VModules::Localization::Localization;

namespace {

std::string LabelOf(Engine::GameObject* root, const std::string& parent, const std::string& name) {
    for (Engine::GameObject* go : Engine::World::Instance().AllObjects()) {
        if (go->name() != name || !go->transform()->parent() || go->transform()->parent()->gameObject()->name() != parent) continue;
        auto* text = go->GetComponentInChildren<Engine::UI::Text>(true);
        for (const Engine::Transform* t = go->transform(); t; t = t->parent())
            if (t->gameObject() == root) return text ? text->text() : std::string("no label");
    }
    return "no " + parent + "/" + name;
}

class HandBookLabels : public ::testing::Test {
protected:
    void SetUp() override {
        Localization::GetTranslation("MENU_CLOSE");  // the tables are set up
        m_before = Localization::language()->name;
    }
    void TearDown() override {
        Localization::SetLanguage(m_before);
        Engine::World::Instance().Reset();
    }
    std::string m_before;
};

TEST_F(HandBookLabels, ALanguageSwitchAfterTheBuildRelabelsTheClosesTogglesAndTitle) {
    Localization::SetLanguage("Chinese Simplified");
    auto* canvas = Engine::UI::CreateUIObject("Canvas", nullptr);
    auto* popup = Visitors::HandBookPopup::Build(canvas->transform());
    Engine::GameObject* root = popup->gameObject();

    struct Row {
        const char* parent;
        const char* name;
        const char* chinese;
        const char* english;
    };
    const Row rows[] = {
        {"Panel", "Title", "图鉴", "Handbook"},
        {"Panel", "CloseButton", "关闭", "Close"},
        {"MessagePlate", "MessageClose", "关闭", "Close"},
        {"UnlockPlate", "UnlockClose", "关闭", "Close"},
    };
    // Switched while the kept handbook is hidden, then shown with its detail and unlock pages open.
    Localization::SetLanguage("English");
    root->SetActive(true);
    popup->m_message->SetActive(true);
    popup->m_unlock->SetActive(true);
    for (const Row& row : rows) EXPECT_EQ(LabelOf(root, row.parent, row.name), row.english) << row.name;
    EXPECT_EQ(LabelOf(root, "Panel", "VisitorToggle"), Localization::GetTranslation("HANDBOOK_VISITORS"));
    EXPECT_EQ(LabelOf(root, "Panel", "StaffToggle"), Localization::GetTranslation("HANDBOOK_STAFF"));
    // Switched back while it shows.
    Localization::SetLanguage("Chinese Simplified");
    for (const Row& row : rows) EXPECT_EQ(LabelOf(root, row.parent, row.name), row.chinese) << row.name << " while shown";
}

}  // namespace
