#pragma once
// Formatters of the value kinds the save uses: one specialisation of
// MessagePackFormatter<T> per kind, each with Serialize(writer, value) and
// Deserialize(reader). Records add their own specialisations; a missing
// text, list or record (empty optional, null pointer) is written as nil and
// nil reads back as missing.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include "Engine/Serialization/MessagePackReader.h"
#include "Engine/Serialization/MessagePackWriter.h"

namespace Engine::Serialization {

template <class T, class Enable = void>
struct MessagePackFormatter;

template <>
struct MessagePackFormatter<bool> {
    [[gnu::always_inline]] static void Serialize(MessagePackWriter& w, bool v) { w.WriteBool(v); }
    static bool Deserialize(MessagePackReader& r) { return r.ReadBool(); }
};

template <>
struct MessagePackFormatter<int32_t> {
    [[gnu::always_inline]] static void Serialize(MessagePackWriter& w, int32_t v) { w.WriteInt(v); }
    static int32_t Deserialize(MessagePackReader& r) { return r.ReadInt32(); }
};

template <>
struct MessagePackFormatter<int64_t> {
    [[gnu::always_inline]] static void Serialize(MessagePackWriter& w, int64_t v) { w.WriteInt(v); }
    static int64_t Deserialize(MessagePackReader& r) { return r.ReadInt64(); }
};

template <>
struct MessagePackFormatter<float> {
    [[gnu::always_inline]] static void Serialize(MessagePackWriter& w, float v) { w.WriteFloat32(v); }
    static float Deserialize(MessagePackReader& r) { return r.ReadFloat32(); }
};

template <>
struct MessagePackFormatter<double> {
    [[gnu::always_inline]] static void Serialize(MessagePackWriter& w, double v) { w.WriteFloat64(v); }
    static double Deserialize(MessagePackReader& r) { return r.ReadFloat64(); }
};

// A text inside a list or map. A nil element reads as the empty text.
template <>
struct MessagePackFormatter<std::string> {
    [[gnu::always_inline]] static void Serialize(MessagePackWriter& w, const std::string& v) { w.WriteString(v); }
    static std::string Deserialize(MessagePackReader& r) {
        if (r.TryReadNil()) return {};
        return r.ReadString();
    }
};

// Enumerations are stored as their 32-bit numbers; any number is kept, also
// one that no member has.
template <class E>
struct MessagePackFormatter<E, std::enable_if_t<std::is_enum_v<E>>> {
    [[gnu::always_inline]] static void Serialize(MessagePackWriter& w, E v) { w.WriteInt(static_cast<int32_t>(v)); }
    static E Deserialize(MessagePackReader& r) { return static_cast<E>(r.ReadInt32()); }
};

// Missing value <-> nil.
template <class T>
struct MessagePackFormatter<std::optional<T>> {
    static void Serialize(MessagePackWriter& w, const std::optional<T>& v) {
        if (!v) {
            w.WriteNil();
            return;
        }
        MessagePackFormatter<T>::Serialize(w, *v);
    }
    static std::optional<T> Deserialize(MessagePackReader& r) {
        if (r.TryReadNil()) return std::nullopt;
        return MessagePackFormatter<T>::Deserialize(r);
    }
};

// A record held by pointer: null <-> nil.
template <class T>
struct MessagePackFormatter<std::shared_ptr<T>> {
    static void Serialize(MessagePackWriter& w, const std::shared_ptr<T>& v) {
        if (!v) {
            w.WriteNil();
            return;
        }
        MessagePackFormatter<std::remove_const_t<T>>::Serialize(w, *v);
    }
    static std::shared_ptr<T> Deserialize(MessagePackReader& r) {
        using U = std::remove_const_t<T>;
        if (r.TryReadNil()) return nullptr;
        // A formatter that can fill a record in place saves a copy of it.
        if constexpr (requires(U& u) { MessagePackFormatter<U>::DeserializeInto(r, u); }) {
            auto value = std::make_shared<U>();
            MessagePackFormatter<U>::DeserializeInto(r, *value);
            return value;
        } else {
            return std::make_shared<U>(MessagePackFormatter<U>::Deserialize(r));
        }
    }
};

template <class T>
struct MessagePackFormatter<std::vector<T>> {
    static void Serialize(MessagePackWriter& w, const std::vector<T>& v) {
        w.WriteArrayHeader(static_cast<uint32_t>(v.size()));
        for (const auto& e : v) MessagePackFormatter<T>::Serialize(w, e);
    }
    static std::vector<T> Deserialize(MessagePackReader& r) {
        const uint32_t n = r.ReadArrayHeader();
        std::vector<T> out;
        out.reserve(n);  // bounded by the bytes left (checked by the header read)
        for (uint32_t i = 0; i < n; ++i) out.push_back(MessagePackFormatter<T>::Deserialize(r));
        return out;
    }
};

template <class T>
[[gnu::always_inline]] inline void Serialize(MessagePackWriter& w, const T& value) {
    MessagePackFormatter<T>::Serialize(w, value);
}

template <class T>
T Deserialize(MessagePackReader& r) {
    return MessagePackFormatter<T>::Deserialize(r);
}

// Fills `target` from the next value (for positional record readers).
template <class T>
void DeserializeInto(MessagePackReader& r, T& target) {
    target = MessagePackFormatter<T>::Deserialize(r);
}

}  // namespace Engine::Serialization
