// make_place_index PLACES_DATA OUTPUT.cpp
//
// Makes the place index from the outlines and writes its image as a C++
// source file, so that the library holds the index ready to read in place
// and no run spends the time making it.

#include <cstdio>
#include <exception>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "places/place_index.hpp"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: make_place_index PLACES_DATA OUTPUT.cpp\n");
        return 2;
    }
    try {
        std::ifstream in(argv[1], std::ios::binary);
        const std::vector<unsigned char> data{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        if (!in.eof() && in.fail()) throw std::runtime_error(std::string("cannot read ") + argv[1]);
        const std::vector<unsigned char> image = vemlor::places::PlaceIndex(data).image();

        // A string literal of escaped bytes: compilers read one far faster
        // than a list of as many numbers.
        std::string text = "// Made by make_place_index from the outlines; do not edit.\n#include <cstddef>\n"
                           "extern const unsigned char vemlor_place_index_image[];\n"
                           "extern const std::size_t vemlor_place_index_image_size;\n"
                           "alignas(8) const unsigned char vemlor_place_index_image[] =\n";
        constexpr char kHex[] = "0123456789abcdef";
        for (std::size_t at = 0; at < image.size(); at += 64) {
            text += '"';
            for (std::size_t i = at; i < image.size() && i < at + 64; ++i) {
                text += "\\x";
                text += kHex[image[i] >> 4];
                text += kHex[image[i] & 15];
            }
            text += "\"\n";
        }
        text += ";\nconst std::size_t vemlor_place_index_image_size = " + std::to_string(image.size()) + ";\n";
        std::ofstream out(argv[2], std::ios::binary);
        out << text;
        out.close();
        if (!out) throw std::runtime_error(std::string("cannot write ") + argv[2]);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "make_place_index: %s\n", e.what());
        return 1;
    }
    return 0;
}
