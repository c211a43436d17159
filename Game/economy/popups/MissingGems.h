#pragma once
// A gem price the player cannot pay: the lack-of-gems popup, named for what
// was being bought, where the edition sells gems; the toast "钻石不足！"
// where it sells nothing.
#include <cstdint>
#include <string>

namespace Bustlefield::Currencies {

void AskForMissingGems(const std::string& lackName, int64_t price);

}  // namespace Bustlefield::Currencies
