#pragma once
// Scene and template files: levels and object templates as data.
//
// A scene file (Data/Scenes/<name>.json) lists a tree of named objects; a
// template file (Data/Templates/<address>.json) holds one root object. The
// format is documented in Data/Scenes/README.md. Reading a file:
//   1. parses it (a file that is missing, larger than kMaxFileBytes, not JSON
//      or not of the file's shape cannot be read: logged, and nothing is built);
//   2. builds every object (name, active flag, tag, layer, local position,
//      rotation about z, scale), adds its components through the registry of
//      component kinds (ComponentKinds.h) and sets their fields, missing
//      fields taking their registered defaults; template instances are built
//      from their template files with the instance's overrides on top;
//   3. once the whole tree exists, sets the reference fields (object paths of
//      the same file);
//   4. activates the roots, so components wake with their fields set.
// A file whose objects, counted through their templates before anything is
// built, exceed kMaxObjects cannot be loaded either: one error names the
// template instance that fans out, and nothing is built.
// Everything wrong after step 1 (an unknown kind or field, a value of the
// wrong type, a colour channel outside 0..1, a reference or template that does
// not resolve, a cycle of template instances, an address that leaves Data/, an
// object name that is blank or holds "/" or a control character, a second
// object of one name under one parent) is one logged error naming the file,
// the object path and the field; an object refused for its name is not
// built, and the rest still loads.
//
// Scene files load through the scene manager (a scene name with a file and
// no builder in code); template files through the asset catalogue, by
// address. Main thread only.
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "Engine/Core/GameObject.h"

namespace Engine::SceneFiles {

// Limits that keep a broken or hostile file from exhausting the game.
constexpr size_t kMaxFileBytes = 32u << 20;
constexpr size_t kMaxTileRowCells = 4096;  // cells in one text row of a tile layer
constexpr size_t kMaxTileRows = 4096;
constexpr size_t kMaxPoints = 65536;
constexpr int kMaxTemplateDepth = 16;  // template instances inside template instances
// Objects one load (a scene file, or one template instantiated) may build,
// template contents included: ten instances of ten instances, eight deep, stay
// within the nesting limit and would still build a hundred million.
constexpr size_t kMaxObjects = 100000;

enum class DocumentKind { Scene, Template };

// A parsed file; template documents are shared by every instantiation.
class Document {
public:
    Document(DocumentKind kind, std::string file, std::shared_ptr<const nlohmann::json> json)
        : m_kind(kind), m_file(std::move(file)), m_json(std::move(json)) {}
    DocumentKind kind() const { return m_kind; }
    // The file as named in log lines, relative to Data/ ("Scenes/MainParkLevel.json").
    const std::string& file() const { return m_file; }
    const nlohmann::json& json() const { return *m_json; }

private:
    DocumentKind m_kind;
    std::string m_file;
    std::shared_ptr<const nlohmann::json> m_json;
};
using DocumentPtr = std::shared_ptr<const Document>;

// An address or scene name that stays inside its Data/ folder: relative,
// made of non-empty segments separated by "/", none of them "." or "..",
// with no backslash, colon or control character.
bool IsSafeAddress(std::string_view address);

// "Scenes/<name>.json" and "Templates/<address>.json", relative to Data/.
std::string SceneFile(const std::string& name);
std::string TemplateFile(const std::string& address);
bool SceneFileExists(const std::string& name);
bool TemplateFileExists(const std::string& address);

// Null, with the reason logged, when the file cannot be read.
DocumentPtr ReadSceneFile(const std::string& name);
DocumentPtr ReadTemplateFile(const std::string& address);
// The same from text in memory; file names the text in log lines.
DocumentPtr ParseDocument(std::string_view text, DocumentKind kind, const std::string& file);

struct BuildReport {
    std::vector<GameObject*> roots;
    int objects = 0;  // every object built, template contents included
    int errors = 0;
    bool refused = false;  // more objects than one load may build: nothing was built
};

// False, with one logged error, when building the document would make more
// than kMaxObjects objects (what BuildScene and Instantiate refuse).
bool WithinObjectLimit(const Document& document);

// Builds a scene document's objects in the active scene.
BuildReport BuildScene(const Document& document);
// Builds a template document's object under the parent (a root of the active
// scene when none); null when nothing could be built.
GameObject* Instantiate(const Document& document, Transform* parent = nullptr, int* errors = nullptr);

// Builds the document once under an inactive holder and destroys it at once:
// every error a load would log is logged now, and nothing wakes. The errors counted.
int CheckDocument(const Document& document);

struct CheckReport {
    int files = 0;
    std::vector<std::string> broken;  // "Scenes/<name>.json", "Templates/<address>.json", sorted
};
// Every scene and template file of the data folder checked once, so that a
// broken file is found at start rather than when its moment comes; one
// summary line (an error naming the broken files, or an info line).
CheckReport CheckAllFiles();

// Template addresses known besides the files (the asset catalogue's own
// templates), so that template fields naming them resolve.
void SetTemplateAddressCheck(std::function<bool(const std::string&)> check);

}  // namespace Engine::SceneFiles
