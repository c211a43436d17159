#pragma once
// Inspector aids of the editor module. There is no editor in this build: the
// attributes are kept as plain records so that the components that carried
// them keep their descriptions, and so that tools can read them.
#include <optional>
#include <string>
#include <vector>

namespace VModules::EditorGoodies {

// A comment shown above a field.
struct CommentAttribute {
    explicit CommentAttribute(std::string text_) : text(std::move(text_)) {}
    std::string text;
};

// A field shown read-only.
struct DisableAttribute {};

// A text field chosen from the list of object templates.
struct TemplateDropdownAttribute {};

// A tooltip shown behind an icon beside the field.
struct TooltipWithIconAttribute {
    explicit TooltipWithIconAttribute(std::string tooltip_) : tooltip(std::move(tooltip_)) {}
    std::string tooltip;
};

// A text field with a search over fixed options or over the answer of a
// method of the inspected object.
struct VSearchFieldAttribute {
    explicit VSearchFieldAttribute(std::vector<std::string> options_, int maxResults_ = 10,
                                   std::string emptyOrNotFoundValue_ = {})
        : options(std::move(options_)), maxResults(maxResults_), emptyOrNotFoundValue(std::move(emptyOrNotFoundValue_)) {}
    explicit VSearchFieldAttribute(std::string optionsMethodName_, int maxResults_ = 10,
                                   std::string emptyOrNotFoundValue_ = {})
        : optionsMethodName(std::move(optionsMethodName_)), maxResults(maxResults_),
          emptyOrNotFoundValue(std::move(emptyOrNotFoundValue_)) {}

    std::vector<std::string> options;
    std::optional<std::string> optionsMethodName;
    int maxResults = 10;
    std::string emptyOrNotFoundValue;
};

// Declared by the module for conditional and compact inspectors.
struct DisableIfAttribute {
    std::string condition;
};
struct HideAttribute {};
struct InlineEditorAttribute {};
struct ShowIfAttribute {
    std::string condition;
};
struct ToggleLeftAttribute {};

}  // namespace VModules::EditorGoodies
