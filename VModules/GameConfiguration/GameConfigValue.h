#pragma once
// Configuration values that look themselves up in the current document by
// sheet, row and field. Their fields are filled where the value is declared
// (designer data); code only reads `value()`. A value found once is kept for
// the rest of the run, even when a newer document becomes current; a value not
// found is asked for again on the next read.
#include <cstdint>
#include <string>
#include <vector>

#include "Engine/Core/Math.h"
#include "VModules/GameConfiguration/AConfigData.h"
#include "VModules/GameConfiguration/Duration.h"

namespace VModules::GameConfiguration {

template <class T>
class ADynamicValue {
public:
    T m_defaultValue{};
    std::string m_dynamicId;
    bool m_isDynamicValid = false;
    bool m_isDynamic = false;

    virtual ~ADynamicValue() = default;

    virtual bool TryGetValue(const std::string& dynamicId, T& value) = 0;

    // The dynamic value when it is enabled and found, otherwise the default.
    T value() {
        if (m_isDynamicValid) {
            T found{};
            if (TryGetValue(m_dynamicId, found)) return found;
        }
        return m_defaultValue;
    }
    operator T() { return value(); }
};

template <class T>
class AGameConfigValue : public ADynamicValue<T> {
public:
    std::string m_tab;
    std::string m_id;
    std::string m_field;
    T m_value{};
    bool m_hasValue = false;

    // The dynamic id is not used: the sheet, row and field say where to look.
    bool TryGetValue(const std::string& /*dynamicId*/, T& value) override {
        if (m_hasValue) {
            value = m_value;
            return true;
        }
        T found{};
        if (ConfigLoader::AConfigData::TryGetValue(m_tab, m_id, m_field, found)) {
            m_value = found;
            m_hasValue = true;
            value = found;
            return true;
        }
        value = T{};
        return false;
    }
};

using SpecialTypes::Duration;
using Vector2 = Engine::Vector2;
using Vector3 = Engine::Vector3;
using Vector4 = ConfigLoader::Vector4;

class GameConfigString : public AGameConfigValue<std::string> {};
class GameConfigInt : public AGameConfigValue<int32_t> {};
class GameConfigLong : public AGameConfigValue<int64_t> {};
class GameConfigFloat : public AGameConfigValue<float> {};
class GameConfigDouble : public AGameConfigValue<double> {};
class GameConfigBool : public AGameConfigValue<bool> {};
class GameConfigDuration : public AGameConfigValue<Duration> {};
class GameConfigVector2 : public AGameConfigValue<Vector2> {};
class GameConfigVector3 : public AGameConfigValue<Vector3> {};
class GameConfigVector4 : public AGameConfigValue<Vector4> {};
class GameConfigStringList : public AGameConfigValue<std::vector<std::string>> {};
class GameConfigIntList : public AGameConfigValue<std::vector<int32_t>> {};
class GameConfigLongList : public AGameConfigValue<std::vector<int64_t>> {};
class GameConfigFloatList : public AGameConfigValue<std::vector<float>> {};
class GameConfigDoubleList : public AGameConfigValue<std::vector<double>> {};
class GameConfigBoolList : public AGameConfigValue<std::vector<bool>> {};
class GameConfigDurationList : public AGameConfigValue<std::vector<Duration>> {};
class GameConfigVector2List : public AGameConfigValue<std::vector<Vector2>> {};
class GameConfigVector3List : public AGameConfigValue<std::vector<Vector3>> {};
class GameConfigVector4List : public AGameConfigValue<std::vector<Vector4>> {};

}  // namespace VModules::GameConfiguration
