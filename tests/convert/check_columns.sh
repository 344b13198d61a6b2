#!/usr/bin/env bash
# vemlor-convert --columns on tables as users have them: CSV with quoted
# cells, names in the first row or none, a position in one column or two,
# TSV; each row written with its own cells first. Runs on the native and the
# Windows program alike.
# Usage: check_columns.sh VEMLOR_CONVERT
convert=$(realpath "$1")
source "$(dirname "$0")/checks.sh"
cd "$work" || exit 1
fields='dms_latitude_degrees,dms_latitude_minutes,dms_latitude_seconds,dms_longitude_degrees,dms_longitude_minutes,dms_longitude_seconds,dmm_latitude_degrees,dmm_latitude_minutes,dmm_longitude_degrees,dmm_longitude_minutes,ddd_latitude,ddd_longitude,route_code'

# Names in the first row; a quoted comma, a quote and a line break inside
# cells; an empty latitude; a short row; a blank line; a # that starts an id.
printf '%s\n' 'id,name,lat,lon,height' '1,Home,45.5,-122.25,30' '2,"Far, away",46 30 15 N,122 15 30 W,5' \
    '3,Sea,,-122,1' '4,"a ""long""' 'note",47.5,-123.5,9' '' '#5,Short,48.25' >places.csv
"$convert" -q --columns lat,lon places.csv >out.csv 2>err.txt
status=$?
expected="id,name,lat,lon,height,$fields,error
1,Home,45.5,-122.25,30,45,30,00.0,122,15,00.0,45,30.0,122,15.0,45.5,-122.25,N45 30 W122 15,
2,\"Far, away\",46 30 15 N,122 15 30 W,5,46,30,15.0,122,15,30.0,46,30.25,122,15.5,46.504167,-122.258333,N46 30 W122 16,
3,Sea,,-122,1,,,,,,,,,,,,,,There is no latitude in the column 'lat' of this row.
4,\"a \"\"long\"\"
note\",47.5,-123.5,9,47,30,00.0,123,30,00.0,47,30.0,123,30.0,47.5,-123.5,N47 30 W123 30,
#5,Short,48.25,,,,,,,,,,,,,,,,There is no longitude in the column 'lon' of this row."
check "CSV by names: the rows' own cells, then the converted columns" "1 $expected" "$status $(tr -d '\r' <out.csv)"
check "the failed rows on standard error, by their first line" \
    "places.csv:4: There is no latitude in the column 'lat' of this row.
places.csv:8: There is no longitude in the column 'lon' of this row." "$(cat err.txt)"
check "CSV rows end in CRLF, a line break inside a cell stays LF" "6 1" \
    "$(grep -c $'\r$' out.csv) $(grep -vc $'\r$' out.csv)"

# By number, the same rows; the names are found to be names, as they hold no digit.
"$convert" -q --columns 3,4 places.csv >by-number.csv 2>/dev/null
check "by number as by name" "$(sed "s/the column 'lat'/column 3/; s/the column 'lon'/column 4/" out.csv)" \
    "$(cat by-number.csv)"

# Route codes alone: one line for every line of the input, the header's and a cell's second line empty.
"$convert" -q --route-only --columns lat,lon places.csv >route.txt 2>/dev/null
check "--route-only: a line for each input line" "$(printf '\nN45 30 W122 15\nN46 30 W122 16\n\nN47 30 W123 30\n\n\n\n.')" \
    "$(cat route.txt; echo .)"

# Given the wrong way round, named columns are refused before anything is converted.
"$convert" -q --columns lon,lat places.csv >swapped.csv 2>err.txt
check "longitude first: refused, naming the fix" \
    "2 vemlor-convert: cannot read places.csv: the first column given is read as the latitude and the second as the longitude, but 'lon' names a longitude; give them the other way round, as --columns lat,lon" \
    "$? $(cat err.txt)"
"$convert" -q --columns latitude,lon places.csv 2>err.txt
check "a name the first row lacks: its names listed" \
    "2 vemlor-convert: cannot read places.csv: no column of the first row is named 'latitude' (its names: 'id', 'name', 'lat', 'lon', 'height'); give a name of that row, or the column's number" \
    "$? $(cat err.txt)"

# TSV: one column holding the whole position, a comma inside it; the place column after the route code.
printf 'name\tposition\nHome\t45.5, -122.25\nChart\t45°30′15″N 122°15′30″W\n' >places.tsv
"$convert" -q --format tsv --place --columns position places.tsv >out.tsv 2>err.txt
check "TSV, one column, with --place" "0 name	position	${fields//,/	}	place	error
Home	45.5, -122.25	45	30	00.0	122	15	00.0	45	30.0	122	15.0	45.5	-122.25	N45 30 W122 15	Oregon, United States	
Chart	45°30′15″N 122°15′30″W	45	30	15.0	122	15	30.0	45	30.25	122	15.5	45.504167	-122.258333	N45 30 W122 16	Oregon, United States	" \
    "$? $(cat out.tsv)"
"$convert" -q --columns 2 places.tsv 2>err.txt
check "a TSV file read as CSV: the message says to give --format tsv" \
    "2 vemlor-convert: cannot read places.tsv: its first row has 1 cell, so there is no column 2; its cells are separated by tabs: give --format tsv" \
    "$? $(cat err.txt)"

# No names: the first row is a position, and no header is written. A row
# wider than the first is refused, as an unquoted comma makes one.
printf '1,45.5,-122.25,a\n2,46.5,-123.5\n3,47.5,-124.5,b,c\n' >bare.csv
"$convert" -q --columns 2,3 bare.csv >out.csv 2>err.txt
check "no row of names: every row converted, the short one filled out" "1 1,45.5,-122.25,a,45,30,00.0,122,15,00.0,45,30.0,122,15.0,45.5,-122.25,N45 30 W122 15,
2,46.5,-123.5,,46,30,00.0,123,30,00.0,46,30.0,123,30.0,46.5,-123.5,N46 30 W123 30,
3,47.5,-124.5,b,c,,,,,,,,,,,,,,This row has 5 cells where the first row has 4; a cell that holds a comma is written in quotes." \
    "$? $(tr -d '\r' <out.csv)"

# Files whose first rows name their columns alike make one table; otherwise refused.
printf 'id,lat,lon\n9,45,-120\n' >first.csv
printf 'id,lat,lon\n10,46,-121\n' >second.csv
printf 'id,latitude,longitude\n11,47,-122\n' >other.csv
"$convert" -q --columns lat,lon first.csv second.csv >out.csv 2>err.txt
check "two files, one header" "0 3 id,lat,lon,$fields,error" "$? $(wc -l <out.csv) $(head -n 1 out.csv | tr -d '\r')"
"$convert" -q --columns 2,3 first.csv other.csv >out.csv 2>err.txt
check "two files named otherwise: refused at the second, the first's rows written" \
    "2 2 vemlor-convert: cannot read other.csv: its first row names its columns otherwise than the first input's; convert each on its own" \
    "$? $(wc -l <out.csv) $(cat err.txt)"

# As spreadsheets save a table: UTF-8 with its mark and CRLF (a line break
# inside a cell then CRLF too), and UTF-16 with its mark.
printf '\xEF\xBB\xBFid,lat,lon\r\n1,45.5,-122.25\r\n"2\r\nb",46.5,-123.5\r\n' >saved.csv
{ printf '\xFF\xFE'; printf 'id\tlat\tlon\r\n1\t45.5\t-122.25\r\n' | iconv -f UTF-8 -t UTF-16LE; } >saved.tsv
"$convert" -q --route-only --columns lat,lon saved.csv >out.txt 2>err.txt
check "UTF-8 with its mark and CRLF, a line for each line" "0 $(printf '\nN45 30 W122 15\nN46 30 W123 30\n\n.')" "$? $(cat out.txt; echo .)$(cat err.txt)"
"$convert" -q --format tsv --columns lat,lon saved.tsv >out.tsv 2>err.txt
check "UTF-16 with its mark" "0 1	45.5	-122.25" "$? $(sed -n 2p out.tsv | cut -f1-3)$(cat err.txt)"

# What --columns takes.
for case in "0|counts columns from 1 to 100000, not 0" "1,2,3|names 3 columns" "3,3|names column 3 twice"; do
    "$convert" --columns "${case%%|*}" places.csv >/dev/null 2>err.txt
    check "--columns ${case%%|*} refused" "2 vemlor-convert: --columns ${case#*|}" "$? $(head -n 1 err.txt | cut -d: -f1-2)"
done
finish check_columns
