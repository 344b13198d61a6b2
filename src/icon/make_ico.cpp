// Writes the icon's .ico file to the path given as the one argument. The
// Windows build draws it with this, needing no toolkit; the Qt build's
// make_icons writes the same file beside the PNG pictures.

#include <cstdio>

#include "icon/ico_file.hpp"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fputs("usage: make_ico FILE.ico\n", stderr);
        return 2;
    }
    if (!vemlor::icon::write_ico_file(argv[1])) {
        std::fprintf(stderr, "make_ico: cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
