// Writes the icon files into the folder named as the one argument:
// vemlor.ico and vemlor-16.png to vemlor-64.png.

#include <cstdio>
#include <fstream>
#include <iostream>
#include <string>

#include "window/icon/icon_files.hpp"
#include "window/icon/icon_picture.hpp"

namespace {

// A failed open leaves the stream in its failed state, so the write is skipped and the result is
// false.
bool write(const std::string& path, const vemlor::icon::Bytes& bytes) {
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(out);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: make_icons FOLDER\n";
        return 2;
    }
    const std::string folder = argv[1];
    bool ok = write(folder + "/vemlor.ico", vemlor::icon::ico_file());
    for (int size : vemlor::icon::kSizes) {
        // The write stands left of the && so that the next PNG is still tried after a failure;
        // with ok first, the short circuit would skip it.
        ok = write(folder + "/vemlor-" + std::to_string(size) + ".png", vemlor::icon::png_file(size)) && ok;
    }
    if (!ok) {
        std::cerr << "make_icons: cannot write into " << folder << '\n';
        return 1;
    }
    return 0;
}
