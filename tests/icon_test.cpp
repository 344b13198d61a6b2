/*
 * Checks the built icon files against picture(), the drawing they are meant to hold. One test
 * walks the raw bytes of the .ico, one checks the pixels of picture() itself, and the last two
 * decode the .ico and the PNG files through Qt and compare them in expect_shows_the_picture. The
 * decoding tests take picture() as the truth, so a wrong drawing shows up only in the picture
 * test. The files come from paths fixed at compile time and must be built before the tests run.
 */
#include <gtest/gtest.h>

#include <QColor>
#include <QImage>
#include <QImageReader>
#include <QString>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <set>
#include <utility>
#include <vector>

#include "icon/ico_file.hpp"
#include "icon/icon_picture.hpp"

namespace vemlor::icon {
namespace {

// Low byte first: the bytes 18 00 (hex) give 24. at() throws past the end, so a truncated file
// fails the test instead of being read out of bounds.
unsigned le16(const Bytes& b, std::size_t at) { return b.at(at) | (b.at(at + 1) << 8U); }
std::uint32_t le32(const Bytes& b, std::size_t at) { return le16(b, at) | (le16(b, at + 2) << 16U); }

TEST(Icon, TheIcoFileHoldsTwelveImagesOfEverySizeAndDepth) {
    std::ifstream file(VEMLOR_ICO_PATH, std::ios::binary);
    ASSERT_TRUE(file) << "the build did not write " << VEMLOR_ICO_PATH;
    const Bytes ico{std::istreambuf_iterator<char>(file), {}};

    ASSERT_GE(ico.size(), 6U);
    EXPECT_EQ(le16(ico, 0), 0U);
    EXPECT_EQ(le16(ico, 2), 1U);
    // Fatal on a mismatch, since the loop below reads exactly twelve entries.
    ASSERT_EQ(le16(ico, 4), 12U);
    std::set<std::pair<int, int>> seen;
    for (std::size_t i = 0; i < 12; ++i) {
        // Entries of 16 bytes follow the 6-byte header, so entry 2 starts at byte 38.
        const std::size_t entry = 6 + 16 * i;
        const int size = ico.at(entry);
        const int bits = static_cast<int>(le16(ico, entry + 6));
        const std::uint32_t length = le32(ico, entry + 8);
        const std::uint32_t offset = le32(ico, entry + 12);
        ASSERT_LE(offset + length, ico.size());
        EXPECT_EQ(ico.at(entry + 1), size);
        EXPECT_EQ(ico.at(entry + 2), bits == 4 ? 16 : 0);
        // The bitmap header inside agrees with the directory.
        EXPECT_EQ(le32(ico, offset), 40U);
        EXPECT_EQ(static_cast<int>(le32(ico, offset + 4)), size);
        // The header counts the colour rows and the mask rows together, so a 32-pixel image states
        // a height of 64.
        EXPECT_EQ(static_cast<int>(le32(ico, offset + 8)), 2 * size);
        EXPECT_EQ(static_cast<int>(le16(ico, offset + 14)), bits);
        // Rows are padded to whole 4-byte units: 16 pixels at 24 bits are 384 bits, or 48 bytes.
        // The mask below has one bit per pixel, so 48 pixels take 8 bytes, not 6.
        const std::size_t row = static_cast<std::size_t>((size * bits + 31) / 32 * 4);
        const std::size_t mask_row = static_cast<std::size_t>((size + 31) / 32 * 4);
        const std::size_t palette = bits == 4 ? 64 : 0;
        // For 16 pixels at 4 bits: 40 + 64 + (8 + 4) * 16 = 296 bytes.
        EXPECT_EQ(length, 40 + palette + (row + mask_row) * static_cast<std::size_t>(size));
        seen.emplace(size, bits);
    }
    const std::set<std::pair<int, int>> expected{{16, 4}, {16, 24}, {16, 32}, {32, 4}, {32, 24}, {32, 32},
                                                 {48, 4}, {48, 24}, {48, 32}, {64, 4}, {64, 24}, {64, 32}};
    // Duplicates collapse in the set, so twelve entries can equal these twelve pairs only if each
    // occurs once. Their order is not checked here.
    EXPECT_EQ(seen, expected);
}

TEST(Icon, ThePictureIsWhiteBarsOnDarkBlue) {
    for (int size : {16, 32}) {
        for (const Rgba& p : picture(size)) EXPECT_TRUE(p == kWhite || p == kDarkBlue) << size;
    }
    const std::vector<Rgba> base = picture(32);
    // Bars start at the left edge, and are of uneven lengths.
    std::set<int> lengths;
    for (int y = 0; y < 32; ++y) {
        int length = 0;
        while (length < 32 && base[static_cast<std::size_t>(y * 32 + length)] == kWhite) ++length;
        if (length > 0) lengths.insert(length);
    }
    EXPECT_GE(lengths.size(), 3U);
    for (int size : {48, 64}) {
        const std::vector<Rgba> framed = picture(size);
        // 8 pixels at size 48 and 16 at size 64, so the 32-pixel picture sits centred and
        // unscaled.
        const int margin = (size - 32) / 2;
        for (int y = 0; y < size; ++y) {
            for (int x = 0; x < size; ++x) {
                const bool inside = x >= margin && x < margin + 32 && y >= margin && y < margin + 32;
                const Rgba& p = framed[static_cast<std::size_t>(y * size + x)];
                if (inside) {
                    EXPECT_EQ(p, base[static_cast<std::size_t>((y - margin) * 32 + x - margin)]);
                } else {
                    // Only alpha counts outside the picture; the colour of a transparent pixel is
                    // left free.
                    EXPECT_EQ(p.alpha, 0);
                }
            }
        }
    }
}

// Every image of the .ico and every PNG file, decoded by Qt's own readers,
// shows the picture pixel for pixel.
// Qt's reader leaves the transparency mask of a 24-bit image unapplied, so
// there a transparent pixel may also come back as opaque black, the colour
// stored under the mask.
void expect_shows_the_picture(const QImage& image, int size, const std::string& what, bool mask_unapplied = false) {
    ASSERT_EQ(image.width(), size) << what;
    ASSERT_EQ(image.height(), size) << what;
    const std::vector<Rgba> expected = picture(size);
    // Mismatches are counted so that a bad image gives one failure, not one for each pixel.
    int wrong = 0;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const QColor got = image.pixelColor(x, y);
            const Rgba& want = expected[static_cast<std::size_t>(y * size + x)];
            const bool black = got.red() == 0 && got.green() == 0 && got.blue() == 0;
            const bool same = want.alpha == 0 ? got.alpha() == 0 || (mask_unapplied && black)
                                              : got.red() == want.red && got.green() == want.green &&
                                                    got.blue() == want.blue && got.alpha() == want.alpha;
            if (!same) ++wrong;
        }
    }
    EXPECT_EQ(wrong, 0) << what;
}

TEST(Icon, EveryImageOfTheIcoFileShowsThePicture) {
    QImageReader reader(QStringLiteral(VEMLOR_ICO_PATH), "ico");
    ASSERT_EQ(reader.imageCount(), 12) << reader.errorString().toStdString();
    for (int i = 0; i < reader.imageCount(); ++i) {
        ASSERT_TRUE(reader.jumpToImage(i));
        const QImage image = reader.read();
        ASSERT_FALSE(image.isNull()) << "image " << i << ": " << reader.errorString().toStdString();
        // Relies on the order of images in the file: image 4 gives 4 % 3 == 1 and is the 32-pixel
        // one at 24 bits.
        const bool is_24_bit = i % 3 == 1;  // each size in 4, 24 and 32 bits, in that order
        expect_shows_the_picture(image.convertToFormat(QImage::Format_ARGB32), image.width(),
                                 "ico image " + std::to_string(i), is_24_bit);
    }
}

TEST(Icon, EveryPngFileShowsThePicture) {
    // The expected size comes from kSizes, not from the decoded image, so a PNG of the wrong
    // dimensions fails.
    for (int size : kSizes) {
        const QString path = QStringLiteral(VEMLOR_ICON_DIR "/vemlor-%1.png").arg(size);
        const QImage image(path, "PNG");
        ASSERT_FALSE(image.isNull()) << path.toStdString();
        expect_shows_the_picture(image.convertToFormat(QImage::Format_ARGB32), size, path.toStdString());
    }
}

}  // namespace
}  // namespace vemlor::icon
