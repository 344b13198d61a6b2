// Writes the icon files into the folder named as the one argument:
// vemlor.ico and vemlor-SIZE.png for each size of the icon.

#include <QImage>
#include <QString>
#include <iostream>
#include <string>

#include "icon/ico_file.hpp"
#include "icon/icon_picture.hpp"
#include "qt/window_icon.hpp"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: make_icons FOLDER\n";
        return 2;
    }
    const std::string folder = argv[1];
    bool ok = vemlor::icon::write_ico_file(folder + "/vemlor.ico");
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
