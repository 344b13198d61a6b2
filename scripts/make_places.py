#!/usr/bin/env python3
"""Turns Natural Earth's first-level divisions into data/places.bin.

    scripts/make_places.py [WORLD_MAP.gpkg] [OUT]

The input is the GeoPackage that Debian's qgis-common installs
(/usr/share/qgis/resources/data/world_map.gpkg): Natural Earth's 1:10m
"Admin 1 - States, Provinces", generalized, in its layer states_provinces.
Only the standard library is used, so this runs on a fresh Debian 12.

Kept: every division with land within MARGIN degrees of the north-west
quadrant (0 to 90 N, 0 to 180 W), so that the nearest land of a point at sea
near the quadrant's edges is found even when it lies beyond them.
Longitudes are written west (west positive); land east of 150 E is written
as west of 180 W (longitude 170 E is 190 W), so the Pacific holds together.

The file, all numbers little-endian, every count and every coordinate an
unsigned LEB128 varint (coordinates and their steps zigzag-encoded):

    "VPLC" version=1
    unit       degrees per coordinate step, as 10^-unit (4: 0.0001 degree)
    countries  count, then each: length, UTF-8 bytes
    divisions  count, then each: country index, length, UTF-8 bytes
               (an empty name where only the country is named: a division
               outside the quadrant, or one that is the whole country)
    rings      count, then each: division index, vertex count, the first
               vertex (west, north) and then each step from the one before;
               a ring is closed, its last vertex not repeated

A division's outer rings and holes are all rings of that division: a point
lies in it when it lies inside an odd number of them.
"""

import sqlite3
import struct
import sys

MARGIN = 30.0          # degrees around the quadrant: more than any point at sea is from land
UNIT_DIGITS = 4        # a coordinate step of 0.0001 degree, 11 m
SOURCE = '/usr/share/qgis/resources/data/world_map.gpkg'

# Natural Earth's long forms, in the words a place line uses.
COUNTRY_NAMES = {
    'United States of America': 'United States',
    'Guinea Bissau': 'Guinea-Bissau',
    'The Bahamas': 'Bahamas',
}


def read_wkb(blob, at):
    """The polygons of one WKB Polygon or MultiPolygon: a list of lists of rings."""
    order = '<' if blob[at] == 1 else '>'
    kind = struct.unpack_from(order + 'I', blob, at + 1)[0]
    at += 5
    count = struct.unpack_from(order + 'I', blob, at)[0]
    at += 4
    if kind == 6:
        polygons = []
        for _ in range(count):
            parts, at = read_wkb(blob, at)
            polygons += parts
        return polygons, at
    if kind != 3:
        raise SystemExit(f'unexpected geometry type {kind}')
    rings = []
    for _ in range(count):
        points = struct.unpack_from(order + 'I', blob, at)[0]
        at += 4
        xy = struct.unpack_from(order + '%dd' % (2 * points), blob, at)
        at += 16 * points
        rings.append(list(zip(xy[0::2], xy[1::2])))
    return [rings], at


def polygons_of(blob):
    """A GeoPackage geometry: a short header, an envelope, then WKB."""
    if blob[:2] != b'GP':
        raise SystemExit('not a GeoPackage geometry')
    envelope = (blob[3] >> 1) & 7
    return read_wkb(blob, 8 + [0, 32, 48, 48, 64][envelope])[0]


def to_west(lon, shift):
    return (360.0 - lon) if shift else -lon


def varint(n):
    out = bytearray()
    while True:
        byte = n & 0x7F
        n >>= 7
        if n:
            out.append(byte | 0x80)
        else:
            out.append(byte)
            return bytes(out)


def zigzag(n):
    return varint((n << 1) if n >= 0 else ((-n << 1) - 1))


def text(s):
    data = s.encode('utf-8')
    return varint(len(data)) + data


def main():
    source = sys.argv[1] if len(sys.argv) > 1 else SOURCE
    out_path = sys.argv[2] if len(sys.argv) > 2 else 'data/places.bin'
    scale = 10 ** UNIT_DIGITS
    db = sqlite3.connect(source)
    countries, country_index = [], {}
    divisions, division_index = [], {}
    rings = []
    # A country that is one division in the source is named alone: its one
    # division is the country itself (Isle of Man, Isle of Man), or a part
    # standing for the whole (the Faroe Islands as Eysturoyar).
    whole = {admin for admin, count in
             db.execute('select admin, count(*) from states_provinces group by admin') if count == 1}
    rows = db.execute('select name, admin, geom from states_provinces order by fid')
    for name, admin, geom in rows:
        country = COUNTRY_NAMES.get(admin, admin)
        if admin in whole or name == admin or name == country:
            name = ''
        for polygon in polygons_of(geom):
            lons = [x for x, _ in polygon[0]]
            lats = [y for _, y in polygon[0]]
            shift = min(lons) >= 150.0  # beyond 180 W, across the Pacific
            west = sorted(to_west(x, shift) for x in (min(lons), max(lons)))
            if max(lats) < -MARGIN or west[1] < -MARGIN or west[0] > 180.0 + MARGIN:
                continue
            in_quadrant = max(lats) >= 0.0 and west[1] >= 0.0 and west[0] <= 180.0
            key = (name if in_quadrant else '', country)
            if country not in country_index:
                country_index[country] = len(countries)
                countries.append(country)
            if key not in division_index:
                division_index[key] = len(divisions)
                divisions.append(key)
            for ring in polygon:
                points = []
                for x, y in ring:
                    p = (round(to_west(x, shift) * scale), round(y * scale))
                    if not points or points[-1] != p:
                        points.append(p)
                while len(points) > 1 and points[-1] == points[0]:
                    points.pop()
                if len(points) >= 3:
                    rings.append((division_index[key], points))

    out = bytearray(b'VPLC')
    out += varint(1) + varint(UNIT_DIGITS)
    out += varint(len(countries))
    for country in countries:
        out += text(country)
    out += varint(len(divisions))
    for name, country in divisions:
        out += varint(country_index[country]) + text(name or '')
    out += varint(len(rings))
    vertices = 0
    for division, points in rings:
        out += varint(division) + varint(len(points))
        out += zigzag(points[0][0]) + zigzag(points[0][1])
        for (x0, y0), (x1, y1) in zip(points, points[1:]):
            out += zigzag(x1 - x0) + zigzag(y1 - y0)
        vertices += len(points)
    with open(out_path, 'wb') as f:
        f.write(out)
    print(f'{out_path}: {len(countries)} countries, {len(divisions)} divisions, '
          f'{len(rings)} rings, {vertices} vertices, {len(out)} bytes')


if __name__ == '__main__':
    main()
