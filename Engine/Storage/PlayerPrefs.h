#pragma once
// The device-local key-value preference store: texts, integers and floats by
// key, kept in memory and written as one JSON file in the persistent folder
// when Save() is called. The file is read on first use. A value is read back
// only as the type it was stored with; any other type reads as the default.
//
// A corrupt file is logged and kept aside as "<file>.corrupt-<n>" (never
// deleted), and the store starts empty. Main thread use is expected; the
// calls are nevertheless serialised so a worker can read safely.
//
// The file: {"format":1,"entries":{"LoginId":{"string":"123"},"n":{"int":3},
// "v":{"float":0.5}}}; non-finite floats are written "nan", "inf", "-inf".
// Tests point the store at a folder of their own with UseFolder().
#include <string>

namespace Engine {

class PlayerPrefs {
public:
    static constexpr const char* kFileName = "playerprefs.json";

    static std::string GetString(const std::string& key, const std::string& defaultValue = {});
    static void SetString(const std::string& key, const std::string& value);
    static int GetInt(const std::string& key, int defaultValue = 0);
    static void SetInt(const std::string& key, int value);
    static float GetFloat(const std::string& key, float defaultValue = 0.0f);
    static void SetFloat(const std::string& key, float value);
    static bool HasKey(const std::string& key);
    static void DeleteKey(const std::string& key);
    static void DeleteAll();
    // Writes the store through a crash-safe write when it changed since the
    // last save. False when the write failed (the previous file stays).
    static bool Save();

    // Full path of the backing file.
    static std::string FilePath();
    // Points the store at another folder (tests, --save-dir) and forgets what
    // is in memory, unsaved changes included; the next call reads from there.
    // An empty folder means the engine's persistent folder.
    static void UseFolder(const std::string& folder);
    // Forgets the in-memory state so that the next call reads the file again.
    static void ResetForTests();
};

}  // namespace Engine
