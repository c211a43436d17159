#pragma once
// Where a value of the configuration stands (its sheet, the row's id and the
// field), so that a data warning tells the designer which cell to mend.
#include <string>

namespace Bustlefield {

struct DataPlace {
    std::string sheet, row, field;

    bool Known() const { return !sheet.empty(); }
    // " (sheet Parks, row main, field visitorStartEmotions)", or nothing when unknown.
    std::string Text() const {
        if (!Known()) return {};
        return " (sheet " + sheet + ", row " + (row.empty() ? std::string("?") : row) + ", field " +
               (field.empty() ? std::string("?") : field) + ")";
    }
};

}  // namespace Bustlefield
