#pragma once

#include <QIcon>

namespace vemlor {

// The program's icon in all its sizes, drawn from the icon picture.
[[nodiscard]] QIcon window_icon();

}  // namespace vemlor
