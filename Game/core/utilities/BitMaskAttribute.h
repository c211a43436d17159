#pragma once
// Inspector attribute of a flag-set field: the enumeration whose values are
// the flags.
#include <typeindex>

namespace Bustlefield::Utilities {

struct BitMaskAttribute {
    explicit BitMaskAttribute(std::type_index propType_) : propType(propType_) {}
    std::type_index propType;
};

}  // namespace Bustlefield::Utilities
