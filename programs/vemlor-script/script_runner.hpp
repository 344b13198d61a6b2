#pragma once

// Plays a script of user actions on the headless window, one action a line:
//   type FIELD TEXT   focus into FIELD and replace its whole text with TEXT
//   click BUTTON      a mouse click on Command1 to Command4
//   tab, backtab      Tab and Shift+Tab
//   enter             Enter: in a field, presses its row's convert button
//                     (while enabled); on a button, that button
//   paste TEXT        "Paste position" with TEXT on the clipboard; a refusal
//                     prints "error: MESSAGE"
//   copy route        "Copy route code": prints "clipboard=CODE" while it is shown
//   copy all          "Copy all notations": prints "clipboard=LINE" for each line
//   print             the whole state, 20 lines
// Blank lines and lines starting with # are skipped.

#include <ostream>
#include <string>
#include <string_view>

#include "headless/headless_host.hpp"

namespace vemlor::script {

enum class LineResult { Done, Skipped, NotTypable, NotAnAction };

// Runs one line on the host; `out` takes what `print` writes.
LineResult run_line(HeadlessHost& host, std::string_view line, std::ostream& out);

// The whole state as `print` writes it.
[[nodiscard]] std::string state_text(const HeadlessHost& host);

}  // namespace vemlor::script
