/*
 * Copies computed square pictures pixel by pixel into Qt images and gathers them, one pixmap per
 * size, into a single icon.
 */
#include "qt/window_icon.hpp"

#include <QPixmap>

#include "icon/icon_picture.hpp"

namespace vemlor {

QImage icon_image(int size) {
    const std::vector<icon::Rgba> pixels = icon::picture(size);
    QImage image(size, size, QImage::Format_RGBA8888);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            // Rows follow one another: at size 16, x 3, y 2 reads entry 35.
            const icon::Rgba& p = pixels[static_cast<std::size_t>(y * size + x)];
            image.setPixelColor(x, y, QColor(p.red, p.green, p.blue, p.alpha));
        }
    }
    return image;
}

QIcon window_icon() {
    QIcon icon;
    // A QPixmap needs the QGuiApplication to exist already.
    for (int size : icon::kSizes) icon.addPixmap(QPixmap::fromImage(icon_image(size)));
    return icon;
}

}  // namespace vemlor
