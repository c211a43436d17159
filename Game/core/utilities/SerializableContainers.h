/*
 * Provides a dictionary, a set and a queue that each hold their live entries privately beside
 * public lists for the serialiser. The two sides meet only in the callbacks: OnBeforeSerialize
 * overwrites the lists, and OnAfterDeserialize rebuilds the entries from them. In between they may
 * differ, so an edit to a list alone is lost at the next save. Dictionary and set lookups compare
 * entries one by one with ==, so their cost grows with the count.
 */
#pragma once
// Containers that the serialiser stores by way of plain lists: before a save
// the lists are refilled from the container, after a load the container is
// rebuilt from the lists. Entries keep their insertion order.
#include <algorithm>
#include <deque>
#include <optional>
#include <utility>
#include <vector>

namespace Bustlefield::Utilities {

template <class K, class V>
class SerializableDictionary {
public:
    std::vector<K> keys;
    std::vector<V> values;

    // A missing key is added with a default value, so even a read can grow the dictionary; TryGet
    // looks without adding. The reference points into a vector: a later insertion or removal may
    // invalidate it.
    V& operator[](const K& key) {
        auto it = Find(key);
        if (it != m_entries.end()) return it->second;
        m_entries.emplace_back(key, V{});
        return m_entries.back().second;
    }
    void Set(const K& key, V value) { (*this)[key] = std::move(value); }
    const V* TryGet(const K& key) const {
        auto it = Find(key);
        return it == m_entries.end() ? nullptr : &it->second;
    }
    bool ContainsKey(const K& key) const { return Find(key) != m_entries.end(); }
    bool Remove(const K& key) {
        auto it = Find(key);
        if (it == m_entries.end()) return false;
        m_entries.erase(it);
        return true;
    }
    size_t Count() const { return m_entries.size(); }
    void Clear() { m_entries.clear(); }
    auto begin() const { return m_entries.begin(); }
    auto end() const { return m_entries.end(); }

    void OnBeforeSerialize() {
        keys.clear();
        values.clear();
        // One pass fills both lists, so keys[i] and values[i] belong to the same entry.
        for (const auto& [k, v] : m_entries) {
            keys.push_back(k);
            values.push_back(v);
        }
    }
    // Each key gets the value at its position, or the default value when the
    // value list is shorter. A key listed twice keeps its first value.
    void OnAfterDeserialize() {
        m_entries.clear();
        for (size_t i = 0; i < keys.size(); ++i) {
            // Keys {A, B, A} with values {1} load as A = 1 and B = default; the second A is
            // skipped.
            if (ContainsKey(keys[i])) continue;
            m_entries.emplace_back(keys[i], i < values.size() ? values[i] : V{});
        }
    }

private:
    using Entries = std::vector<std::pair<K, V>>;
    typename Entries::iterator Find(const K& key) {
        return std::find_if(m_entries.begin(), m_entries.end(), [&](const auto& e) { return e.first == key; });
    }
    typename Entries::const_iterator Find(const K& key) const {
        return std::find_if(m_entries.begin(), m_entries.end(), [&](const auto& e) { return e.first == key; });
    }
    Entries m_entries;
};

template <class T>
class SerializableHashSet {
public:
    std::vector<T> values;

    // Answers false for a value already held and leaves the set unchanged.
    bool Add(const T& value) {
        if (Contains(value)) return false;
        m_items.push_back(value);
        return true;
    }
    bool Contains(const T& value) const { return std::find(m_items.begin(), m_items.end(), value) != m_items.end(); }
    bool Remove(const T& value) {
        auto it = std::find(m_items.begin(), m_items.end(), value);
        if (it == m_items.end()) return false;
        m_items.erase(it);
        return true;
    }
    size_t Count() const { return m_items.size(); }
    void Clear() { m_items.clear(); }
    auto begin() const { return m_items.begin(); }
    auto end() const { return m_items.end(); }

    void OnBeforeSerialize() { values = m_items; }
    void OnAfterDeserialize() {
        m_items.clear();
        // Add drops repeats, so a stored {3, 5, 3} loads as {3, 5}.
        for (const auto& v : values) Add(v);
    }

private:
    std::vector<T> m_items;
};

template <class T>
class SerializableQueue {
public:
    std::vector<T> values;

    void Enqueue(T value) { m_items.push_back(std::move(value)); }
    // Nothing when the queue is empty.
    std::optional<T> Dequeue() {
        if (m_items.empty()) return std::nullopt;
        // Moved out first, since pop_front destroys the element.
        T front = std::move(m_items.front());
        m_items.pop_front();
        return front;
    }
    // The pointer is good only while that element stays in the queue.
    const T* Peek() const { return m_items.empty() ? nullptr : &m_items.front(); }
    size_t Count() const { return m_items.size(); }
    void Clear() { m_items.clear(); }
    auto begin() const { return m_items.begin(); }
    auto end() const { return m_items.end(); }

    // The front is stored first, and repeated values are kept.
    void OnBeforeSerialize() { values.assign(m_items.begin(), m_items.end()); }
    void OnAfterDeserialize() { m_items.assign(values.begin(), values.end()); }

private:
    std::deque<T> m_items;
};

}  // namespace Bustlefield::Utilities
