/*
 * Copies the icon picture, pixel by pixel, into one Qt pixmap for each of kSizes.
 */
#include "window/qt/window_icon.hpp"

#include <QImage>
#include <QPixmap>

#include "window/icon/icon_picture.hpp"

namespace vemlor {

QIcon window_icon() {
    QIcon icon;
    for (int size : icon::kSizes) {
        const std::vector<icon::Rgba> pixels = icon::picture(size);
        QImage image(size, size, QImage::Format_RGBA8888);
        for (int y = 0; y < size; ++y) {
            for (int x = 0; x < size; ++x) {
                // The pixels lie row by row: at size 16, x = 3 and y = 2 give 2 * 16 + 3 = 35.
                const icon::Rgba& p = pixels[static_cast<std::size_t>(y * size + x)];
                image.setPixelColor(x, y, QColor(p.red, p.green, p.blue, p.alpha));
            }
        }
        icon.addPixmap(QPixmap::fromImage(image));
    }
    return icon;
}

}  // namespace vemlor
