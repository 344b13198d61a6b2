#pragma once

#include <QIcon>
#include <QImage>

namespace vemlor {

// The icon picture at one of its sizes, as an image.
[[nodiscard]] QImage icon_image(int size);

// The program's icon in all its sizes.
[[nodiscard]] QIcon window_icon();

}  // namespace vemlor
