/*
 * Builds the icon container in memory and writes it out in one go. Each size is drawn by picture()
 * and encoded once per colour depth, then a directory giving each image's length and offset is put
 * before the image bytes. Images and directory entries are matched only by position, so the loops
 * that make them must run in the same order.
 */
#include "icon/ico_file.hpp"

#include <array>
#include <fstream>

#include "icon/icon_picture.hpp"

namespace vemlor::icon {
namespace {

// Low byte first, as the format stores numbers: 0x1234 goes out as 34 12. Bits above the sixteenth
// are dropped.
void put16(Bytes& out, unsigned value) {
    out.push_back(static_cast<std::uint8_t>(value & 0xFFU));
    out.push_back(static_cast<std::uint8_t>((value >> 8U) & 0xFFU));
}

void put32(Bytes& out, std::uint32_t value) {
    put16(out, value & 0xFFFFU);
    put16(out, value >> 16U);
}

// Rows of a Windows bitmap are padded to whole 32-bit words.
std::size_t row_bytes(int width, int bits) { return static_cast<std::size_t>((width * bits + 31) / 32 * 4); }

// The 16-colour palette: the standard colours, with dark blue at index 4.
constexpr std::array<Rgba, 16> kPalette{{
    {0, 0, 0, 0}, {128, 0, 0, 0}, {0, 128, 0, 0}, {128, 128, 0, 0},
    {0, 0, 192, 0}, {128, 0, 128, 0}, {0, 128, 128, 0}, {192, 192, 192, 0},
    {128, 128, 128, 0}, {255, 0, 0, 0}, {0, 255, 0, 0}, {255, 255, 0, 0},
    {0, 0, 255, 0}, {255, 0, 255, 0}, {0, 255, 255, 0}, {255, 255, 255, 0},
}};

std::uint8_t palette_index(const Rgba& pixel) {
    if (pixel.alpha == 0) return 0;
    for (std::size_t i = 0; i < kPalette.size(); ++i) {
        const Rgba& c = kPalette[i];
        if (c.red == pixel.red && c.green == pixel.green && c.blue == pixel.blue) {
            return static_cast<std::uint8_t>(i);
        }
    }
    // A colour missing from the palette turns black here, so a new icon colour needs its exact
    // entry.
    return 0;
}

// One image of an .ico: header, palette, colour bits and transparency mask,
// rows from the bottom up.
Bytes ico_image(int size, int bits) {
    const std::vector<Rgba> pixels = picture(size);
    const std::size_t colour_row = row_bytes(size, bits);
    const std::size_t mask_row = row_bytes(size, 1);
    const auto usize = static_cast<std::size_t>(size);

    Bytes out;
    put32(out, 40);  // BITMAPINFOHEADER
    put32(out, static_cast<std::uint32_t>(size));
    put32(out, static_cast<std::uint32_t>(size * 2));  // colour bits and mask
    put16(out, 1);
    put16(out, static_cast<unsigned>(bits));
    put32(out, 0);
    // Counts the padded colour and mask rows, not header or palette: at 32 pixels and 4 bits, (16
    // + 4) * 32 = 640.
    put32(out, static_cast<std::uint32_t>((colour_row + mask_row) * usize));
    put32(out, 0);
    put32(out, 0);
    put32(out, bits == 4 ? 16 : 0);
    put32(out, 0);
    if (bits == 4) {
        for (const Rgba& c : kPalette) {
            out.insert(out.end(), {c.blue, c.green, c.red, 0});
        }
    }
    // The row is tested before it is lowered, so the unsigned counter gives size - 1 down to 0.
    for (std::size_t row = usize; row-- > 0;) {
        Bytes line(colour_row, 0);
        for (std::size_t x = 0; x < usize; ++x) {
            const Rgba& p = pixels[row * usize + x];
            if (bits == 4) {
                const auto index = palette_index(p);
                // Two pixels share a byte, the left one in the high half: white (15) beside dark
                // blue (4) gives 0xF4.
                line[x / 2] = static_cast<std::uint8_t>(line[x / 2] | (x % 2 == 0 ? index << 4U : index));
            } else {
                const std::size_t at = x * static_cast<std::size_t>(bits / 8);
                // Transparent pixels must be black, since drawing by the mask combines their
                // colour with what is behind by XOR.
                const bool clear = p.alpha == 0;
                line[at] = clear ? 0 : p.blue;
                line[at + 1] = clear ? 0 : p.green;
                line[at + 2] = clear ? 0 : p.red;
                if (bits == 32) line[at + 3] = p.alpha;
            }
        }
        out.insert(out.end(), line.begin(), line.end());
    }
    for (std::size_t row = usize; row-- > 0;) {
        Bytes line(mask_row, 0);
        for (std::size_t x = 0; x < usize; ++x) {
            // A set bit means transparent, with the leftmost pixel in the top bit: x = 10 sets
            // 0x20 in byte 1.
            if (pixels[row * usize + x].alpha == 0) line[x / 8] = static_cast<std::uint8_t>(line[x / 8] | (0x80U >> (x % 8)));
        }
        out.insert(out.end(), line.begin(), line.end());
    }
    return out;
}

}  // namespace

Bytes ico_file() {
    constexpr std::array<int, 3> kDepths{4, 24, 32};
    std::vector<Bytes> images;
    for (int size : kSizes) {
        for (int bits : kDepths) images.push_back(ico_image(size, bits));
    }
    Bytes out;
    put16(out, 0);
    put16(out, 1);  // an icon
    put16(out, static_cast<unsigned>(images.size()));
    // Image data starts after the 6-byte header and one 16-byte entry per image: 198 for twelve
    // images.
    std::uint32_t offset = static_cast<std::uint32_t>(6 + 16 * images.size());
    std::size_t n = 0;
    for (int size : kSizes) {
        for (int bits : kDepths) {
            const Bytes& image = images[n++];
            // Width and height have one byte each; 256 would wrap to 0, which the format reads as
            // 256.
            out.push_back(static_cast<std::uint8_t>(size));
            out.push_back(static_cast<std::uint8_t>(size));
            out.push_back(bits == 4 ? 16 : 0);
            out.push_back(0);
            put16(out, 1);
            put16(out, static_cast<unsigned>(bits));
            put32(out, static_cast<std::uint32_t>(image.size()));
            put32(out, offset);
            offset += static_cast<std::uint32_t>(image.size());
        }
    }
    for (const Bytes& image : images) out.insert(out.end(), image.begin(), image.end());
    return out;
}

bool write_ico_file(const std::string& path) {
    const Bytes bytes = ico_file();
    // Binary mode keeps Windows from expanding 0x0A bytes, which would shift the images away from
    // their offsets.
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(out);
}

}  // namespace vemlor::icon
