#pragma once
// Reading the platform's and servers' JSON records into plain fields: a
// member is found by its exact name, else by its name without regard to
// letter case; a member that is absent keeps the field as it is, and one of
// the wrong type is logged and keeps it too. Include only from .cpp files.
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

#include "Game/core/log/BFTLogger.h"

namespace Qn::Json {

inline const nlohmann::json* Member(const nlohmann::json& obj, const std::string& name) {
    if (!obj.is_object()) return nullptr;
    if (auto it = obj.find(name); it != obj.end()) return &*it;
    auto lower = [](std::string s) {
        std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        return s;
    };
    const std::string want = lower(name);
    for (auto it = obj.begin(); it != obj.end(); ++it)
        if (lower(it.key()) == want) return &it.value();
    return nullptr;
}

class Reader {
public:
    Reader(const nlohmann::json& obj, std::string record) : m_obj(obj), m_record(std::move(record)) {}

    void Read(const std::string& name, bool& out) {
        if (auto* v = Member(m_obj, name)) {
            if (v->is_boolean()) out = v->get<bool>();
            else if (!v->is_null()) Wrong(name, "true or false");
        }
    }
    void Read(const std::string& name, int32_t& out) {
        if (auto* v = Member(m_obj, name)) {
            if (v->is_number_integer() && v->get<int64_t>() >= std::numeric_limits<int32_t>::min() &&
                v->get<int64_t>() <= std::numeric_limits<int32_t>::max())
                out = static_cast<int32_t>(v->get<int64_t>());
            else if (!v->is_null()) Wrong(name, "a 32-bit whole number");
        }
    }
    void Read(const std::string& name, int64_t& out) {
        if (auto* v = Member(m_obj, name)) {
            if (v->is_number_integer()) out = v->get<int64_t>();
            else if (!v->is_null()) Wrong(name, "a whole number");
        }
    }
    void Read(const std::string& name, float& out) {
        if (auto* v = Member(m_obj, name)) {
            if (v->is_number() && std::isfinite(v->get<double>())) out = static_cast<float>(v->get<double>());
            else if (!v->is_null()) Wrong(name, "a number");
        }
    }
    // Texts may arrive as numbers; both read as text.
    void Read(const std::string& name, std::string& out) {
        if (auto* v = Member(m_obj, name)) {
            if (v->is_string()) out = v->get<std::string>();
            else if (v->is_number_integer()) out = std::to_string(v->get<int64_t>());
            else if (v->is_number() || v->is_boolean()) out = v->dump();
            else if (!v->is_null()) Wrong(name, "a text");
        }
    }

private:
    void Wrong(const std::string& name, const char* expected) {
        Bustlefield::BFTLogger::LogError("JVSDK: " + m_record + "." + name + " is not " + expected + "; the default is kept");
    }
    const nlohmann::json& m_obj;
    std::string m_record;
};

}  // namespace Qn::Json
