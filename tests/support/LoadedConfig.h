#pragma once
// A configuration holder loaded from sheets written in the test, in the stored
// form of the configuration document without its outer braces:
//   auto config = TestSupport::LoadedConfig(R"("parks": [{"id": "main"}])");
// A text the document reader refuses fails the test where it is made.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "Game/config/Config.h"
#include "Game/config/ConfigDataNew.h"

namespace TestSupport {

inline std::shared_ptr<::Config> LoadedConfig(const std::string& sheets) {
    auto config = std::make_shared<::Config>();
    const bool taken = config->UpdateConfig(::Config::ConfigDataNew::FromJson("{" + sheets + "}"));
    EXPECT_TRUE(taken) << "the test's sheets were not taken: {" << sheets << "}";
    return config;
}

}  // namespace TestSupport
