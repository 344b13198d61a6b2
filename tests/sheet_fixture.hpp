#pragma once

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "behaviour/event_routing.hpp"
#include "sheet/sheet_model.hpp"

namespace vemlor::testing {

using Texts = std::vector<std::pair<Control, std::string>>;
using Command = void (*)(Sheet&);

// A sheet whose fields hold the given texts, written as the user would type
// them (so the buttons follow).
inline SheetModel sheet_with(const Texts& texts) {
    SheetModel sheet{&on_change};
    for (const auto& [field, text] : texts) sheet.write_text(field, text);
    return sheet;
}

inline void expect_texts(const SheetModel& sheet, const Texts& expected, const std::string& where) {
    for (const auto& [field, text] : expected) {
        EXPECT_EQ(sheet.text(field), text) << where << ": " << name_of(field);
    }
}

// A number with that many digits: "179" followed by zeros is 1.79 times ten
// to the power digits - 1.
inline std::string digits(const std::string& lead, std::size_t total) {
    return lead + std::string(total - lead.size(), '0');
}

}  // namespace vemlor::testing
