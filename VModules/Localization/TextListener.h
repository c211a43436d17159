#pragma once
// A listener of a changing text. Two listeners built from the same method of
// the same object (or the same owner and tag) are the same listener, so a
// caller can remove what it added.
#include <cstring>
#include <functional>
#include <string>

namespace VModules::Localization {

struct TextListener {
    const void* owner = nullptr;
    std::string tag;
    std::function<void(const std::string&)> fn;

    template <class C>
    static TextListener Of(C* obj, void (C::*method)(const std::string&)) {
        TextListener l;
        l.owner = obj;
        l.tag.assign(sizeof(method), '\0');
        std::memcpy(l.tag.data(), &method, sizeof(method));
        l.fn = [obj, method](const std::string& text) { (obj->*method)(text); };
        return l;
    }
    static TextListener Bind(const void* owner, std::string tag, std::function<void(const std::string&)> fn) {
        TextListener l;
        l.owner = owner;
        l.tag = "tag:" + std::move(tag);
        l.fn = std::move(fn);
        return l;
    }
    bool SameAs(const TextListener& other) const { return owner == other.owner && tag == other.tag; }
    explicit operator bool() const { return static_cast<bool>(fn); }
};

}  // namespace VModules::Localization
