// The floor for vemlor-convert's rate: reads lines as it does, in 64 KiB
// blocks, and writes for each a CSV row of sixteen fields as long as a
// converted one (the line number, the line, twelve fixed field texts, a fixed
// route code and an empty error), without reading the position at all. What
// the converter takes beyond this is the cost of its rules.
//
// Usage: convert_floor FILE

#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

namespace {

constexpr std::size_t kBlock = 64 * 1024;

// The texts of a typical converted row, written whole.
constexpr std::string_view kFields = ",45,30,15.0,122,15,30.0,45,30.25,122,15.5,45.504167,-122.258333,N45 30 W122 16,\r\n";

void append_row(std::string& out, unsigned long line_number, std::string_view line) {
    char number[24];
    const int length = std::snprintf(number, sizeof number, "%lu,", line_number);
    out.append(number, static_cast<std::size_t>(length));
    out.append(line);
    out.append(kFields);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fputs("usage: convert_floor FILE\n", stderr);
        return 2;
    }
    std::FILE* file = std::fopen(argv[1], "rb");
    if (file == nullptr) {
        std::perror(argv[1]);
        return 2;
    }
    std::vector<char> buffer(kBlock);
    std::string out = "line,input,dms_latitude_degrees,dms_latitude_minutes,dms_latitude_seconds,"
                      "dms_longitude_degrees,dms_longitude_minutes,dms_longitude_seconds,dmm_latitude_degrees,"
                      "dmm_latitude_minutes,dmm_longitude_degrees,dmm_longitude_minutes,ddd_latitude,"
                      "ddd_longitude,route_code,error\r\n";
    std::size_t kept = 0;
    unsigned long line_number = 0;
    while (true) {
        const std::size_t got = std::fread(buffer.data() + kept, 1, buffer.size() - kept, file);
        const std::size_t end = kept + got;
        std::size_t begin = 0;
        while (const void* newline = std::memchr(buffer.data() + begin, '\n', end - begin)) {
            const auto length = static_cast<std::size_t>(static_cast<const char*>(newline) - (buffer.data() + begin));
            std::string_view line(buffer.data() + begin, length);
            if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
            append_row(out, ++line_number, line);
            begin += length + 1;
        }
        if (out.size() >= kBlock) {
            std::fwrite(out.data(), 1, out.size(), stdout);
            out.clear();
        }
        kept = end - begin;
        std::memmove(buffer.data(), buffer.data() + begin, kept);
        if (got == 0) break;
        if (kept == buffer.size()) buffer.resize(buffer.size() * 2);  // a line longer than a block
    }
    if (kept > 0) append_row(out, ++line_number, {buffer.data(), kept});
    std::fwrite(out.data(), 1, out.size(), stdout);
    std::fclose(file);
    return 0;
}
