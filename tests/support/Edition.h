#pragma once
// The edition the emulated publisher reports. A "common" edition sells no
// real-money offers: a gem shortage shows the toast instead of the lack popup.
// A test that sets one sets it back to selling (the default) when it ends.
#include <gtest/gtest.h>

#include <string>

#include <nlohmann/json.hpp>

#include "Engine/Publisher/Publisher.h"
#include "Game/platform_bridge/AndroidBridge.h"

namespace TestSupport {

inline void SellingEdition(bool sells) {
    nlohmann::json j;
    j["files"]["CustomConfig.xml"] = sells ? "<root><common>0</common></root>" : "<root><common>1</common></root>";
    Engine::Publisher::Settings s;
    std::string error;
    ASSERT_TRUE(Engine::Publisher::Settings::FromJsonText(j.dump(), s, error)) << error;
    Engine::Publisher::EmulatedPublisher::Install(s);
    Qn::AndroidBridge::Reset();
}

}  // namespace TestSupport
