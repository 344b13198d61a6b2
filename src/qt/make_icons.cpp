// Writes the icon files into the folder named as the one argument:
// vemlor.ico and vemlor-SIZE.png for each size of the icon.

#include <QImage>
#include <QString>
#include <fstream>
#include <iostream>
#include <string>

#include "icon/ico_file.hpp"
#include "icon/icon_picture.hpp"
#include "qt/window_icon.hpp"

namespace {

bool write_ico(const std::string& path) {
    const vemlor::icon::Bytes bytes = vemlor::icon::ico_file();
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
    bool ok = write_ico(folder + "/vemlor.ico");
    for (int size : vemlor::icon::kSizes) {
        const std::string path = folder + "/vemlor-" + std::to_string(size) + ".png";
        ok = vemlor::icon_image(size).save(QString::fromStdString(path), "PNG") && ok;
    }
    if (!ok) {
        std::cerr << "make_icons: cannot write into " << folder << '\n';
        return 1;
    }
    return 0;
}
