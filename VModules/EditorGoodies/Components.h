#pragma once
// Editor-only components of the module: a note on an object, and the marker
// that tells the template tools to simplify an object template.
#include <string>
#include <vector>

#include "Engine/Core/GameObject.h"

namespace VModules::EditorGoodies {

class Comment : public Engine::Behaviour {
public:
    std::string text;
};

class TemplateSimplifier : public Engine::Behaviour {};

// Something that can check its own set-up; errors are appended to the list.
class IValidatable {
public:
    virtual ~IValidatable() = default;
    virtual bool IsValid(std::vector<std::string>& errors) const = 0;
};

}  // namespace VModules::EditorGoodies
