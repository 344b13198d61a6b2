#!/usr/bin/env python3
# Writes real_world_lines.tsv beside it: lines in the forms the formats' own documents
# give (NMEA 0183, exiftool and XMP, the map services' link formats, geo: URIs, ARINC 424 and
# ICAO codes, chart notation), the expected values computed here by
# plain arithmetic from the numbers written, apart from the reader.
import functools
rows = []
def pos(text, lat, lon, note=""):
    rows.append((text, "%.9f %.9f" % (lat, lon), note))
def no(text, why):
    rows.append((text, "refused", why))
def dms(d, m, s): return d + m / 60 + s / 3600
def dm(d, m): return d + m / 60
def nmea_sum(body):
    return "%02X" % functools.reduce(lambda a, c: a ^ ord(c), body, 0)
def sentence(body, good=True):
    s = nmea_sum(body)
    if not good: s = "%02X" % (int(s, 16) ^ 0x01)
    return "$" + body + "*" + s

places = [  # (name, lat d, lat m.mmmm, lon d, lon m.mmmm) north and west
    ("Portland", 45, 30.25, 122, 15.5), ("Vancouver", 49, 16.45, 123, 11.12), ("Dublin", 53, 21.6802, 6, 30.3372),
    ("Reykjavik", 64, 8.8, 21, 56.4), ("Halifax", 44, 38.9, 63, 34.3), ("Honolulu", 21, 18.4, 157, 51.5),
    ("Anchorage", 61, 13.1, 149, 54.0), ("Lisbon", 38, 43.338, 9, 8.358), ("Quito", 0, 13.05, 78, 31.5),
    ("Nuuk", 64, 10.5, 51, 43.3), ("Havana", 23, 8.2, 82, 21.5), ("St Johns", 47, 33.6, 52, 42.7),
    ("Dakar", 14, 41.6, 17, 26.8), ("Mexico City", 19, 25.9, 99, 7.9), ("Falmouth", 50, 8.4, 5, 3.6),
]
# NMEA 0183: GGA, RMC and GLL sentences as receivers send them.
for n, (name, ld, lm, od, om) in enumerate(places):
    lat_f = "%02d%07.4f" % (ld, lm)
    lon_f = "%03d%07.4f" % (od, om)
    la, lo = dm(ld, float("%.4f" % lm)), -dm(od, float("%.4f" % om))
    pos(sentence("GPGGA,%02d2750.000,%s,N,%s,W,1,08,1.03,61.7,M,55.2,M,," % (n % 24, lat_f, lon_f)), la, lo, "GGA, fix 1")
    pos(sentence("GNRMC,%02d2750.00,A,%s,N,%s,W,0.02,31.66,280511,,,A" % (n % 24, lat_f, lon_f)), la, lo, "RMC, status A")
    pos(sentence("GPGLL,%s,N,%s,W,%02d5444,A,A" % (lat_f, lon_f, n % 24)), la, lo, "GLL, status A")
    if n < 5:
        pos("%s,N,%s,W" % (lat_f, lon_f), la, lo, "the position fields alone")
        no(sentence("GPGGA,%02d2750.000,%s,N,%s,W,0,00,,,M,,M,," % (n, lat_f, lon_f)), "GGA fix quality 0: no fix")
        no(sentence("GPRMC,%02d2750.00,V,%s,N,%s,W,,,280511,,,N" % (n, lat_f, lon_f)), "RMC status V: no fix")
        no(sentence("GPGLL,%s,N,%s,W,%02d5444,A,A" % (lat_f, lon_f, n), False), "checksum does not match the sentence")
no("$GPGGA,123519,4807.038,N,01131.000,E,1,08,0.9,545.4,M,46.9,M,,*47", "east of Greenwich")
no("$GPRMC,123519,A,4807.038,N,01131.000,E,022.4,084.4,230394,003.1,W*6A", "east; the W is the magnetic variation")
no(sentence("GPGSV,3,1,11,03,03,111,00,04,15,270,00,06,01,010,00,13,06,292,00"), "GSV lists satellites, no position")
no(sentence("GPVTG,054.7,T,034.4,M,005.5,N,010.2,K"), "VTG is course and speed, no position")
no(sentence("GPGGA,002153.000,3342.6618,S,11751.3858,W,1,10,1.2,27.0,M,-34.2,M,,0000"), "south")
# exiftool's GPS lines, with its default and -c "%.6f" notations.
for name, ld, lm, od, om in places[:12]:
    ls = (lm - int(lm)) * 60
    os_ = (om - int(om)) * 60
    lsr, osr = round(ls, 2), round(os_, 2)
    pos('GPS Position                    : %d deg %d\' %.2f" N, %d deg %d\' %.2f" W' % (ld, int(lm), lsr, od, int(om), osr),
        dms(ld, int(lm), lsr), -dms(od, int(om), osr), "exiftool")
    pos('GPS Coordinates                 : %d deg %d\' %.2f" N, %d deg %d\' %.2f" W, 120 m Above Sea Level' % (ld, int(lm), lsr, od, int(om), osr),
        dms(ld, int(lm), lsr), -dms(od, int(om), osr), "exiftool, QuickTime with altitude")
    la, lo = round(dm(ld, lm), 6), round(dm(od, om), 6)
    pos("GPS Position                    : %.6f N, %.6f W" % (la, lo), la, -lo, "exiftool -c %.6f")
    no('GPS Latitude                    : %d deg %d\' %.2f" N' % (ld, int(lm), lsr), "one half only: the latitude")
# XMP's GPS properties: DDD,MM.mmk or DDD,MM,SSk.
for name, ld, lm, od, om in places[:8]:
    pos('exif:GPSLatitude="%d,%.4fN" exif:GPSLongitude="%d,%.4fW"' % (ld, lm, od, om),
        dm(ld, float("%.4f" % lm)), -dm(od, float("%.4f" % om)), "XMP attributes")
    ls, os_ = round((lm % 1) * 60), round((om % 1) * 60)
    pos("<exif:GPSLatitude>%d,%d,%dN</exif:GPSLatitude><exif:GPSLongitude>%d,%d,%dW</exif:GPSLongitude>" % (ld, int(lm), ls, od, int(om), os_),
        dms(ld, int(lm), ls), -dms(od, int(om), os_), "XMP elements")
no('exif:GPSLatitude="45,30.25N"', "one half only")
no('exif:GPSLatitude="33,51.5S" exif:GPSLongitude="151,12.5E"', "south and east")
# Map links and URIs.
for name, ld, lm, od, om in places:
    la, lo = round(dm(ld, lm), 5), round(dm(od, om), 5)
    v_la, v_lo = round(la + 0.0031, 5), round(lo - 0.0047, 5)
    pos("geo:%.5f,-%.5f" % (la, lo), la, -lo, "RFC 5870")
    pos("geo:0,0?q=%.5f,-%.5f(%s)" % (la, lo, name.replace(" ", "+")), la, -lo, "Android geo intent with a label")
    pos("https://www.google.com/maps/@%.5f,-%.5f,15z" % (la, lo), la, -lo, "a view, nothing else")
    pos("https://www.google.com/maps/place/%s/@%.5f,-%.5f,15z/data=!3m1!4b1!4m5!3m4!1s0x0:0x0!8m2!3d%.5f!4d-%.5f" % (name.replace(" ", "+"), v_la, v_lo, la, lo), la, -lo, "place !3d!4d, not the view")
    pos("https://www.google.com/maps/search/?api=1&query=%.5f%%2C-%.5f" % (la, lo), la, -lo, "Maps URLs query")
    pos("https://www.openstreetmap.org/?mlat=%.5f&mlon=-%.5f#map=16/%.5f/-%.5f" % (la, lo, v_la, v_lo), la, -lo, "marker, not the view")
    pos("https://maps.apple.com/?ll=%.5f,-%.5f&q=%s" % (la, lo, name.replace(" ", "%20")), la, -lo, "Apple ll with a label")
    pos("https://www.bing.com/maps?cp=%.5f~-%.5f&lvl=15" % (la, lo), la, -lo, "Bing cp")
    no("https://www.google.com/maps/dir/%.5f,-%.5f/%.5f,-%.5f/" % (la, lo, v_la, v_lo), "directions: two positions")
    no("https://www.google.com/maps/place/%s/@%.5f,-%.5f,12z" % (name.replace(" ", "+"), v_la, v_lo), "a place by name; the coordinates are the view")
for name, ld, lm, od, om in places[:6]:
    la, lo = round(dm(ld, lm), 6), round(dm(od, om), 6)
    pos("https://waze.com/ul?ll=%.6f,-%.6f&navigate=yes" % (la, lo), la, -lo, "Waze")
    pos("https://osmand.net/go?lat=%.6f&lon=-%.6f&z=16" % (la, lo), la, -lo, "OsmAnd")
    pos("https://www.google.com/maps/search/%.6f,+-%.6f" % (la, lo), la, -lo, "search path")
    no("https://www.openstreetmap.org/directions?engine=fossgis_osrm_car&route=%.4f%%2C-%.4f%%3B%.4f%%2C-%.4f" % (la, lo, la + 1, lo), "directions")
no("https://maps.app.goo.gl/abc123XYZ", "a short link holds no position")
no("https://www.google.com/maps/search/coffee+near+me/@45.5,-122.6,14z", "a search by words around a view")
no("geo:0,0?q=1600+Amphitheatre+Parkway%2C+CA", "a place by its address")
no("geo:45.5,-122.6;crs=EPSG:27700", "another reference system")
pos("geo:45.5,-122.6;crs=EPSG:4326", 45.5, -122.6, "EPSG:4326 is WGS 84")
pos("geo:45.5,-122.6,120;u=35", 45.5, -122.6, "altitude and uncertainty")
no("geo:-33.8568,151.2153", "south and east")
# Aviation: ARINC 424 names, ICAO flight plan codes, North Atlantic tracks.
for lat, lon in [(52, 50), (52, 150), (57, 20), (60, 140), (45, 100), (10, 60), (89, 179), (0, 0), (35, 120), (66, 30)]:
    if lon < 100: pos("%02d%02dN" % (lat, lon), lat, -lon, "ARINC 424, longitude below 100")
    else: pos("%02dN%02d" % (lat, lon - 100), lat, -lon, "ARINC 424, longitude 100 or more")
for c, why in [("5250E", "ARINC quadrant E: north and east"), ("5250S", "ARINC quadrant S: south and east"),
               ("5250W", "ARINC quadrant W: south and west"), ("52E50", "north and east"), ("52W50", "south and west")]:
    no(c, why)
for lat, lm, lon, om in [(46, 20, 78, 5), (57, 0, 20, 0), (53, 30, 15, 0), (61, 0, 10, 0), (49, 15, 123, 7), (40, 38, 73, 47)]:
    pos("%02d%02dN%03d%02dW" % (lat, lm, lon, om), dm(lat, lm), -dm(lon, om), "ICAO flight plan DDMMNDDDMMW")
    pos("%02dN%03dW" % (lat, lon), lat, -lon, "ICAO whole degrees") if lm == 0 and om == 0 else None
no("A 57/20 58/30 59/40 59/50 PRAWN", "a North Atlantic track: many positions")
no("MALOT 5720N 5830N 5940N 5950N", "a route: a name and many positions")
no("52N040W/53N040W", "two positions in one notation")
no("DCT 5020N 5130N DCT", "route words and two positions")
# Chart notation and positions as logs and books write them.
for name, ld, lm, od, om in places:
    pos("%d°%02d'.%dN %03d°%02d'.%dW" % (ld, int(lm), round((lm % 1) * 10), od, int(om), round((om % 1) * 10)),
        dm(ld, int(lm) + round((lm % 1) * 10) / 10), -dm(od, int(om) + round((om % 1) * 10) / 10), "Admiralty chart notation")
for name, ld, lm, od, om in places:
    ls, os_ = round((lm % 1) * 60), round((om % 1) * 60)
    la, lo = dms(ld, int(lm), ls), dms(od, int(om), os_)
    pos("%d°%02d′%02d″N %d°%02d′%02d″W / %.5f°N %.5f°W / %.5f; -%.5f" % (ld, int(lm), ls, od, int(om), os_, round(la, 5), round(lo, 5), round(la, 5), round(lo, 5)),
        la, -lo, "encyclopaedia: three renderings agree")
    pos("%d°%02d′%02d″N %d°%02d′%02d″W (%s)" % (ld, int(lm), ls, od, int(om), os_, name), la, -lo, "a name in parentheses")
    no("12:00 %d°%02d′N %d°%02d′W 7 kn" % (ld, int(lm), od, int(om)), "a watch time before; speed after")
    no("%d. %d %02d N %d %02d W" % (3, ld, int(lm), od, int(om)), "a list number before")
    no("2024-05-01 %d %02.1f N %d %02.1f W" % (ld, lm, od, om), "a date before")
for name, ld, lm, od, om in places[:8]:
    la, lo = round(dm(ld, lm), 6), round(dm(od, om), 6)
    pos('{"lat": %.6f, "lon": -%.6f}' % (la, lo), la, -lo, "JSON object")
    pos("{lat: %.6f, lng: -%.6f}" % (la, lo), la, -lo, "JavaScript object")
    pos("<coordinates>-%.6f,%.6f,0</coordinates>" % (lo, la), la, -lo, "KML, longitude first")
    pos('{"type": "Point", "coordinates": [-%.6f, %.6f]}' % (lo, la), la, -lo, "GeoJSON, longitude first")
    pos("POINT (-%.6f %.6f)" % (lo, la), la, -lo, "WKT, longitude first")
    pos("Position: %.6fN %.6fW" % (la, lo), la, -lo, "a label")
    pos(("%.6f -%.6f" % (la, lo)).replace(".", ","), la, -lo, "decimal commas, one reading")
    pos("%.6f, -%.6f." % (la, lo), la, -lo, "a full stop ending the sentence")
    no("%.6f, -%.6f 120" % (la, lo), "a height without its unit")
    no("WPT %d %.6f, -%.6f" % (7, la, lo), "a word and a number before")
no("46,8", "the comma a decimal mark or the separator")
no("45.5 N 122.3", "no way for the longitude")
no("35.6812, 139.7671", "east: an unsigned longitude")
no("38.7223 W 9.1393", "the letter may end one half or begin the other")
import os
with open(os.path.join(os.path.dirname(os.path.abspath(__file__)), "real_world_lines.tsv"), "w") as f:
    f.write("# Lines as the formats' own documents write positions: NMEA 0183 sentences, exiftool and XMP,\n"
            "# map services' link formats, geo: URIs, ARINC 424 and ICAO flight plan codes, North Atlantic\n"
            "# track messages, chart notation, encyclopaedia lines, logs and lists. Each line: the text, a tab,\n"
            "# then the position it holds as decimal degrees (latitude, then longitude, west negative), worked\n"
            "# out by plain arithmetic from the numbers written, or \"refused\"; a tab, then why.\n")
    for t, e, n in rows:
        assert "\t" not in t
        f.write("%s\t%s\t%s\n" % (t, e, n))
print(len(rows))
