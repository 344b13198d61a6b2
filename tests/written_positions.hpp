#pragma once

// Known positions written in every notation the position reader claims, and
// those lines disturbed as real lines are: a time, a date, a list number or
// a number before the position; a height, a name, a number or a second
// position after it; letters set apart by blanks; two renderings joined.
// Each line is to be read as the position written or refused, never as
// another. The fast tests run a fixed set of positions; the fuzzer runs the
// positions its input makes.

#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>
#include <variant>
#include <vector>

#include "behaviour/position_reader.hpp"

namespace vemlor::written {

// A position north and west, to a tenth of a second of arc.
struct Known {
    unsigned lat_degrees = 0;
    unsigned lat_minutes = 0;
    unsigned lat_tenths = 0;  // tenths of a second
    unsigned lon_degrees = 0;
    unsigned lon_minutes = 0;
    unsigned lon_tenths = 0;
};

// A line and the position it was written for, in degrees, as its digits say.
struct Line {
    std::string text;
    double latitude = 0.0;
    double longitude = 0.0;
};

inline std::string format(const char* pattern, auto... values) {
    std::array<char, 160> text{};
    std::snprintf(text.data(), text.size(), pattern, values...);
    return text.data();
}

inline double value_of(unsigned degrees, unsigned minutes, unsigned tenths) {
    return degrees + minutes / 60.0 + tenths / 36000.0;
}

// Seconds as written: whole where they are, else to a tenth.
inline std::string seconds_text(unsigned tenths) {
    return tenths % 10 == 0 ? format("%02u", tenths / 10) : format("%02u.%u", tenths / 10, tenths % 10);
}

// Every notation the reader claims, the position written to the precision
// of each: seconds to a tenth, minutes to four places, degrees to six.
inline std::vector<Line> renderings(const Known& k) {
    const double lat = value_of(k.lat_degrees, k.lat_minutes, k.lat_tenths);
    const double lon = value_of(k.lon_degrees, k.lon_minutes, k.lon_tenths);
    const std::string lat_s = seconds_text(k.lat_tenths);
    const std::string lon_s = seconds_text(k.lon_tenths);
    const char* ls = lat_s.c_str();
    const char* os = lon_s.c_str();
    const unsigned ld = k.lat_degrees, lm = k.lat_minutes, od = k.lon_degrees, om = k.lon_minutes;
    std::vector<Line> lines;
    const auto add = [&](std::string text, double latitude, double longitude) {
        lines.push_back({std::move(text), latitude, longitude});
    };
    // Degrees, minutes and seconds.
    add(format("%u°%02u'%s\"N %u°%02u'%s\"W", ld, lm, ls, od, om, os), lat, lon);
    add(format("%u° %02u′ %s″ N, %u° %02u′ %s″ W", ld, lm, ls, od, om, os), lat, lon);
    add(format("N%u %02u %s W%u %02u %s", ld, lm, ls, od, om, os), lat, lon);
    add(format("N %u %02u %s W %u %02u %s", ld, lm, ls, od, om, os), lat, lon);
    add(format("%u %02u %s N %u %02u %s W", ld, lm, ls, od, om, os), lat, lon);
    add(format("%u:%02u:%s -%u:%02u:%s", ld, lm, ls, od, om, os), lat, lon);
    add(format("%u %02u %s, -%u %02u %s", ld, lm, ls, od, om, os), lat, lon);
    add(format("%u-%02u-%sN %u-%02u-%sW", ld, lm, ls, od, om, os), lat, lon);
    add(format("%ud%02um%ssN %ud%02um%ssW", ld, lm, ls, od, om, os), lat, lon);
    add(format("Latitude %u %02u %s N, Longitude %u %02u %s W", ld, lm, ls, od, om, os), lat, lon);
    if (k.lat_tenths % 10 == 0 && k.lon_tenths % 10 == 0) {
        add(format("%02u%02u%sN%03u%02u%sW", ld, lm, ls, od, om, os), lat, lon);
        add(format("+%02u%02u%s-%03u%02u%s/", ld, lm, ls, od, om, os), lat, lon);
    }
    // Degrees and decimal minutes, as the digits written say.
    const double lat_m = std::round((lm + k.lat_tenths / 600.0) * 1e4) / 1e4;
    const double lon_m = std::round((om + k.lon_tenths / 600.0) * 1e4) / 1e4;
    const std::string lat_mt = format("%07.4f", lat_m);
    const std::string lon_mt = format("%07.4f", lon_m);
    const char* lmt = lat_mt.c_str();
    const char* omt = lon_mt.c_str();
    const double lat2 = ld + std::stod(lat_mt) / 60;
    const double lon2 = od + std::stod(lon_mt) / 60;
    add(format("%u°%s'N %u°%s'W", ld, lmt, od, omt), lat2, lon2);
    add(format("N%u %s W%u %s", ld, lmt, od, omt), lat2, lon2);
    add(format("%u %s N, %u %s W", ld, lmt, od, omt), lat2, lon2);
    add(format("%u:%s -%u:%s", ld, lmt, od, omt), lat2, lon2);
    add(format("%02u%sN %03u%sW", ld, lmt, od, omt), lat2, lon2);
    add(format("%u-%sN %u-%sW", ld, lmt, od, omt), lat2, lon2);
    // Chart notation: the decimals of the minutes after the mark.
    const std::string lat_chart = format("%02u'.%s", static_cast<unsigned>(lat_m), lmt + 3);
    const std::string lon_chart = format("%02u'.%s", static_cast<unsigned>(lon_m), omt + 3);
    add(format("%u°%sN %u°%sW", ld, lat_chart.c_str(), od, lon_chart.c_str()), lat2, lon2);
    // Decimal degrees, as the digits written say.
    const std::string lat_d = format("%.6f", std::round(lat * 1e6) / 1e6);
    const std::string lon_d = format("%.6f", std::round(lon * 1e6) / 1e6);
    const char* lt = lat_d.c_str();
    const char* ot = lon_d.c_str();
    const double lat3 = std::stod(lat_d);
    const double lon3 = std::stod(lon_d);
    add(format("%s, -%s", lt, ot), lat3, lon3);
    add(format("%s -%s", lt, ot), lat3, lon3);
    add(format("%s; -%s", lt, ot), lat3, lon3);
    add(format("%sN %sW", lt, ot), lat3, lon3);
    add(format("%s° N, %s° W", lt, ot), lat3, lon3);
    add(format("N%s W%s", lt, ot), lat3, lon3);
    add(format("Lat: %s, Lon: -%s", lt, ot), lat3, lon3);
    add(format("lat=%s lon=-%s", lt, ot), lat3, lon3);
    add(format("+%09.6f-%010.6f/", lat3, lon3), lat3, lon3);
    add(format("geo:%s,-%s", lt, ot), lat3, lon3);
    add(format("geo:0,0?q=%s,-%s(Home)", lt, ot), lat3, lon3);
    add(format("https://www.openstreetmap.org/?mlat=%s&mlon=-%s#map=15/1.0/-1.0", lt, ot), lat3, lon3);
    add(format("https://www.google.com/maps/search/?api=1&query=%s,-%s", lt, ot), lat3, lon3);
    add(format("https://www.google.com/maps/place/%s,-%s/@1.0,-1.0,15z", lt, ot), lat3, lon3);
    add(format("https://maps.apple.com/?ll=%s,-%s&q=Home", lt, ot), lat3, lon3);
    // ARINC 424 names, for whole degrees.
    if (lm == 0 && k.lat_tenths == 0 && om == 0 && k.lon_tenths == 0 && ld < 90) {
        if (od < 100) add(format("%02u%02uN", ld, od), lat, lon);
        if (od >= 100 && od < 180) add(format("%02uN%02u", ld, od - 100), lat, lon);
    }
    return lines;
}

// The lines around one rendering: what real lines hold beside a position.
inline std::vector<Line> disturbed(const Line& line, const Line& other_rendering) {
    std::vector<Line> lines;
    for (const char* before : {"12:00 ", "12:00:00 ", "1. ", "3 ", "2024-05-01 ", "14 ", "#7 ", "0930Z "}) {
        lines.push_back({before + line.text, line.latitude, line.longitude});
    }
    for (const char* after : {" 120", " 120 m", " 2024", " Home", " 7", " 45.6N 122.4W", " / 45.6N 122.4W",
                              ", 3", " 10:30"}) {
        lines.push_back({line.text + after, line.latitude, line.longitude});
    }
    // Letters set apart: a blank before each hemisphere letter.
    std::string spaced;
    for (char c : line.text) {
        if ((c == 'N' || c == 'W') && !spaced.empty() && spaced.back() != ' ') spaced += ' ';
        spaced += c;
    }
    lines.push_back({spaced, line.latitude, line.longitude});
    // Two renderings joined, as an encyclopaedia prints them.
    for (const char* joint : {" / ", " ", "; "}) {
        lines.push_back({line.text + joint + other_rendering.text, line.latitude, line.longitude});
    }
    return lines;
}

// Empty where the line is read as the position written or refused; else
// what it was read as.
inline std::string misread(const Line& line, ReadingOptions options = {}) {
    const PositionReading reading = read_position(line.text, options);
    const auto* position = std::get_if<PastedPosition>(&reading);
    if (position == nullptr) return {};
    std::array<double, 2> value{};
    std::array<double, 2> scale{1.0, 1.0};
    std::string shown;
    for (const auto& [field, text] : position->fields) {
        const std::size_t half = info(field).half == Half::Latitude ? 0 : 1;
        value[half] += std::fabs(std::stod(text)) / scale[half];
        scale[half] *= 60.0;
        shown += "[" + text + "]";
    }
    const double allowed = 1e-9;
    if (std::fabs(value[0] - line.latitude) <= allowed && std::fabs(value[1] - line.longitude) <= allowed) return {};
    return "read as " + shown + format(", written for %.9f N %.9f W", line.latitude, line.longitude);
}

// A position from four numbers, within N 0-89, W 0-179.
inline Known known_from(std::uint32_t a, std::uint32_t b) {
    return {a % 90, (a / 90) % 60, (a / 5400) % 600, b % 180, (b / 180) % 60, (b / 10800) % 600};
}

// Positions at the edges of each part, then `count` more spread by a
// generator from `seed`.
inline std::vector<Known> known_positions(std::uint32_t seed, int count) {
    std::vector<Known> known{
        {0, 0, 0, 0, 0, 0},        {45, 30, 150, 122, 15, 300}, {89, 59, 599, 179, 59, 599}, {52, 0, 0, 40, 0, 0},
        {52, 0, 0, 150, 0, 0},     {1, 1, 1, 1, 1, 1},          {9, 5, 5, 9, 5, 5},          {12, 0, 0, 30, 0, 0},
        {45, 30, 0, 122, 15, 0},   {0, 0, 5, 0, 0, 5},
    };
    std::uint32_t state = seed;
    const auto next = [&] {
        state ^= state << 13U;
        state ^= state >> 17U;
        state ^= state << 5U;
        return state;
    };
    for (int n = 0; n < count; ++n) known.push_back(known_from(next(), next()));
    return known;
}

}  // namespace vemlor::written
