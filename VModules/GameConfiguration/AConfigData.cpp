/*
 * Keeps the current configuration document in shared static state; registering a null document
 * leaves the earlier one in place.
 */
#include "VModules/GameConfiguration/AConfigData.h"

namespace VModules::GameConfiguration::ConfigLoader {

void AConfigData::Register(std::shared_ptr<const AConfigData> document) {
    if (!document) return;
    m_instance = std::move(document);
    m_hasInstance = true;
}

void AConfigData::ResetCurrentForTests() {
    m_instance.reset();
    m_hasInstance = false;
}

}  // namespace VModules::GameConfiguration::ConfigLoader
