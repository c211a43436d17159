#pragma once
// The save's map: keeps its entries in insertion order, which is behaviour
// (the save writes maps in order, and several rules walk them in order), with
// a hash index for lookups. Replacing a value keeps its place; removing an
// entry keeps the order of the others.
#include <initializer_list>
#include <stdexcept>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace Bustlefield::Progress {

template <class K, class V>
class OrderedMap {
public:
    using key_type = K;
    using mapped_type = V;
    using value_type = std::pair<K, V>;
    using iterator = typename std::vector<value_type>::iterator;
    using const_iterator = typename std::vector<value_type>::const_iterator;

    OrderedMap() = default;
    OrderedMap(std::initializer_list<value_type> entries) {
        for (const auto& e : entries) insert_or_assign(e.first, e.second);
    }

    size_t size() const { return m_entries.size(); }
    bool empty() const { return m_entries.empty(); }
    iterator begin() { return m_entries.begin(); }
    iterator end() { return m_entries.end(); }
    const_iterator begin() const { return m_entries.begin(); }
    const_iterator end() const { return m_entries.end(); }

    bool contains(const K& key) const { return m_index.count(key) > 0; }
    iterator find(const K& key) {
        auto it = m_index.find(key);
        return it == m_index.end() ? end() : begin() + static_cast<long>(it->second);
    }
    const_iterator find(const K& key) const {
        auto it = m_index.find(key);
        return it == m_index.end() ? end() : begin() + static_cast<long>(it->second);
    }
    // The value of a key, or null.
    V* TryGet(const K& key) {
        auto it = m_index.find(key);
        return it == m_index.end() ? nullptr : &m_entries[it->second].second;
    }
    const V* TryGet(const K& key) const {
        auto it = m_index.find(key);
        return it == m_index.end() ? nullptr : &m_entries[it->second].second;
    }
    // The value of a key that must be there (std::out_of_range otherwise).
    V& at(const K& key) {
        if (V* v = TryGet(key)) return *v;
        throw std::out_of_range("The given key was not present in the map");
    }
    const V& at(const K& key) const {
        if (const V* v = TryGet(key)) return *v;
        throw std::out_of_range("The given key was not present in the map");
    }
    // The value of a key; an absent key is appended with a default value.
    V& operator[](const K& key) {
        if (V* v = TryGet(key)) return *v;
        m_index.emplace(key, m_entries.size());
        m_entries.emplace_back(key, V{});
        return m_entries.back().second;
    }
    void insert_or_assign(const K& key, V value) {
        if (V* v = TryGet(key)) {
            *v = std::move(value);
            return;
        }
        m_index.emplace(key, m_entries.size());
        m_entries.emplace_back(key, std::move(value));
    }
    // Adds only when absent; true when added.
    bool try_add(const K& key, V value) {
        if (contains(key)) return false;
        insert_or_assign(key, std::move(value));
        return true;
    }
    bool erase(const K& key) {
        auto it = m_index.find(key);
        if (it == m_index.end()) return false;
        const size_t at = it->second;
        m_index.erase(it);
        m_entries.erase(m_entries.begin() + static_cast<long>(at));
        for (size_t i = at; i < m_entries.size(); ++i) m_index[m_entries[i].first] = i;
        return true;
    }
    void clear() {
        m_entries.clear();
        m_index.clear();
    }

    bool operator==(const OrderedMap& other) const { return m_entries == other.m_entries; }

private:
    std::vector<value_type> m_entries;
    std::unordered_map<K, size_t> m_index;
};

}  // namespace Bustlefield::Progress
