// Tables given to vemlor-convert --columns: rows cut into cells as RFC 4180
// and TSV have them, the columns found by number or name, and a position
// whose halves stand in two cells read as written or refused, never as
// another.

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "table_cells.hpp"
#include "written_positions.hpp"

namespace {

using namespace vemlor::convert;

using Cells = std::vector<std::string>;

Cells cut(std::string_view row, CellFormat format = CellFormat::Csv) {
    Cells cells;
    const std::string fault = split_cells(row, format, cells);
    EXPECT_EQ(fault, "") << row;
    return cells;
}

// An empty row is one empty cell, and a separator at the end opens another, so n separators
// outside quotes give n + 1 cells.
TEST(SplitCells, CutsCsvAsRfc4180AndTsvAtEveryTab) {
    const struct {
        std::string_view row;
        Cells cells;
    } cases[] = {
        {"1,Home,45.5", {"1", "Home", "45.5"}},
        {"", {""}},
        {",,", {"", "", ""}},
        {"a,", {"a", ""}},
        {R"("Far, away",45.5)", {"Far, away", "45.5"}},
        {R"("say ""hi""",x)", {R"(say "hi")", "x"}},
        {"\"two\nlines\",x", {"two\nlines", "x"}},
        {R"("",x)", {"", "x"}},
        // A quote inside a cell that does not start with one is a character:
        // the seconds' mark of a position written plainly.
        {R"(1,45°30'15"N 122°15'30"W)", {"1", R"(45°30'15"N 122°15'30"W)"}},
        {R"(1,"45°30'15""N 122°15'30""W")", {"1", R"(45°30'15"N 122°15'30"W)"}},
    };
    for (const auto& c : cases) EXPECT_EQ(cut(c.row), c.cells) << c.row;

    EXPECT_EQ(cut("1\tHome, far\t45.5, -122.25", CellFormat::Tsv), (Cells{"1", "Home, far", "45.5, -122.25"}));
    EXPECT_EQ(cut("\"a\tb\"", CellFormat::Tsv), (Cells{"\"a", "b\""}));  // TSV has no quoting
}

// The first row has text after a closing quote; in the other two a quote is still open at the end,
// in the last because its doubled quote stands for a character. Only the fault is checked, not
// what is left in the cells.
TEST(SplitCells, RefusesARowItCannotCutOneWayOnly) {
    for (const std::string_view row : {R"("abc"def,1)", R"(1,"open)", R"("a"" b)"}) {
        Cells cells;
        EXPECT_NE(split_cells(row, CellFormat::Csv, cells), "") << row;
    }
}

// The flag says whether the line starts inside quotes, which is how the state passes from one line
// of a row to the next.
TEST(EndsInQuotes, FollowsTheSameRulesAsCutting) {
    EXPECT_FALSE(ends_in_quotes("1,Home,45.5", false));
    EXPECT_FALSE(ends_in_quotes(R"(1,45°30'15"N)", false));  // a quote inside an unquoted cell opens nothing
    EXPECT_TRUE(ends_in_quotes(R"(1,"a note)", false));
    EXPECT_TRUE(ends_in_quotes(R"(1,"say ""hi"" and)", false));
    EXPECT_FALSE(ends_in_quotes(R"(1,"closed",2)", false));
    EXPECT_FALSE(ends_in_quotes(R"(goes on",45.5)", true));
    EXPECT_TRUE(ends_in_quotes("still inside", true));
    EXPECT_TRUE(ends_in_quotes(R"(a "" b)", true));  // a doubled quote does not close it
}

TEST(TableRow, JoinsTheLinesOfAQuotedCellAndOnlyThose) {
    TableRow row;
    EXPECT_TRUE(row.add(1, "1,Home,45.5", false, CellFormat::Csv));
    EXPECT_EQ(row.first_line, 1);
    EXPECT_FALSE(row.add(2, R"(2,"a note)", false, CellFormat::Csv));
    EXPECT_FALSE(row.add(3, "more", false, CellFormat::Csv));
    EXPECT_TRUE(row.add(4, R"(end",46.5)", false, CellFormat::Csv));
    EXPECT_EQ(row.first_line, 2);
    EXPECT_EQ(row.more_lines, 2);
    EXPECT_EQ(row.text, "2,\"a note\nmore\nend\",46.5");
    EXPECT_TRUE(row.add(5, R"(3,"a note)", false, CellFormat::Tsv));  // TSV rows are lines
}

TEST(ColumnChoice, TakesOneColumnOrTwoByNumberOrName) {
    const ColumnChoice one = parse_column_choice("3");
    ASSERT_EQ(one.columns.size(), 1U);
    EXPECT_EQ(one.columns[0].number, 3U);
    EXPECT_FALSE(one.by_name());

    const ColumnChoice two = parse_column_choice(" lat , lon ");
    ASSERT_EQ(two.columns.size(), 2U);
    EXPECT_EQ(two.columns[0].name, "lat");
    EXPECT_EQ(two.columns[1].name, "lon");
    EXPECT_TRUE(two.by_name());

    // Among these are an empty part, a number below 1, a third column, and one column given twice,
    // where case makes no difference: lat and LAT are the same.
    for (const std::string_view wrong : {"", "0", "3,", ",4", "1,2,3", "3,3", "lat,LAT", "100001", "-1"}) {
        EXPECT_THROW((void)parse_column_choice(wrong), TableError) << wrong;
    }
}

TEST(PositionCells, FindsNamesWhateverTheirCaseAndRefusesWhatIsUnclear) {
    const Cells names{"id", " Latitude ", "LON"};
    // The result holds indices from 0, while the user counts columns from 1: columns 2 and 3 give
    // 1 and 2. Blanks around a name in the table are ignored.
    EXPECT_EQ(position_cells(parse_column_choice("latitude,lon"), names), (std::vector<std::size_t>{1, 2}));
    EXPECT_EQ(position_cells(parse_column_choice("2,3"), names), (std::vector<std::size_t>{1, 2}));
    EXPECT_THROW((void)position_cells(parse_column_choice("lat,lon"), names), TableError);  // no column "lat"
    EXPECT_THROW((void)position_cells(parse_column_choice("pos"), Cells{"pos", "x", "POS"}), TableError);  // twice
    // Given the other way round, every row would be read with its halves swapped.
    EXPECT_THROW((void)position_cells(parse_column_choice("lon,latitude"), names), TableError);
    // The order is checked against the names even when the columns are given by number: 3 is LON
    // and 2 is Latitude.
    EXPECT_THROW((void)position_cells(parse_column_choice("3,2"), names), TableError);
}

// One cell holding 45 is enough to make the row data, even beside the word lon, and so are
// position cells that are empty or blank.
TEST(RowOfNames, IsNeverARowThatCouldHoldAPosition) {
    const ColumnChoice by_number = parse_column_choice("2,3");
    EXPECT_TRUE(is_row_of_names(by_number, Cells{"id", "lat", "lon"}, {1, 2}));
    EXPECT_FALSE(is_row_of_names(by_number, Cells{"id", "45", "lon"}, {1, 2}));
    EXPECT_FALSE(is_row_of_names(by_number, Cells{"1", "N45", "W122"}, {1, 2}));
    EXPECT_FALSE(is_row_of_names(by_number, Cells{"1", "", " "}, {1, 2}));  // a first row without its position
    EXPECT_TRUE(is_row_of_names(parse_column_choice("pos"), Cells{"pos"}, {0}));
}

TEST(StartTable, SaysWhenATableOfTabsIsReadAsCsv) {
    Table table{CellFormat::Csv, parse_column_choice("2"), {}, 0};
    TableRow row;
    (void)row.add(1, "id\tposition", false, CellFormat::Csv);
    // Caught by hand and not with EXPECT_THROW, since the message is what is tested: it has to
    // name the option that reads the table by its tabs.
    try {
        (void)start_table(table, row);
        FAIL() << "a one-cell first row has no column 2";
    } catch (const TableError& fault) {
        EXPECT_NE(std::string(fault.what()).find("--format tsv"), std::string::npos) << fault.what();
    }
    table.format = CellFormat::Tsv;
    row = {};
    (void)row.add(1, "id\tposition", false, CellFormat::Tsv);
    EXPECT_EQ(start_table(table, row), (Cells{"id", "position"}));
    EXPECT_EQ(table.width, 2U);
}

// Each half written alone, in the notations tables hold, with the value
// its digits say.
struct Half {
    std::string text;
    double value;
};

// Writes one half in seven notations, eight for W. The order counts: the caller pairs latitudes
// and longitudes by index to find halves written alike, so a notation must have the same place for
// both letters, and the one for W alone goes last.
std::vector<Half> half_cells(unsigned degrees, unsigned minutes, unsigned tenths, char letter) {
    using vemlor::written::format;
    const std::string s = vemlor::written::seconds_text(tenths);
    const double exact = vemlor::written::value_of(degrees, minutes, tenths);
    const std::string decimal = format("%.6f", exact);
    // Read back from the rounded text, as six decimals may not hold the exact value: 45°30'15" is
    // 45.5041666..., written 45.504167.
    const double decimal_value = std::stod(decimal);
    // 600 tenths of a second make a minute: 5 minutes and 305 tenths give 5.5083, which the width
    // of 7 pads to 05.5083.
    const std::string decimal_minutes = format("%07.4f", minutes + tenths / 600.0);
    const double minutes_value = degrees + std::stod(decimal_minutes) / 60.0;
    const char* d = decimal.c_str();
    const std::string sign = letter == 'W' ? "-" : "";
    std::vector<Half> halves = {
        {sign + decimal, decimal_value},
        {format("%s%c", d, letter), decimal_value},
        {format("%c%s", letter, d), decimal_value},
        {format("%u°%02u'%s\"%c", degrees, minutes, s.c_str(), letter), exact},
        {format("%u %02u %s %c", degrees, minutes, s.c_str(), letter), exact},
        {format("%s%u:%02u:%s", sign.c_str(), degrees, minutes, s.c_str()), exact},
        {format("%c%u %s", letter, degrees, decimal_minutes.c_str()), minutes_value},
    };
    if (letter == 'W') halves.push_back({decimal, decimal_value});  // west by --west alone
    return halves;
}

// What a cell may hold beside its half, as real tables have it.
constexpr std::string_view kBeside[] = {"", " 10", "12:00 ", " m", "#7 "};

// Pairs every notation of one half with every notation of the other, with stray text in one cell
// at a time: 40 positions, 7 by 8 notations, 5 texts, 2 cells and 2 options make 44,800 checks. A
// refusal passes each of them, so the count at the end is what keeps the test from passing on
// refusals alone.
TEST(TwoColumns, AHalfInEachCellIsReadAsWrittenOrRefusedNeverAsAnother) {
    const ColumnChoice choice = parse_column_choice("lat,lon");
    const std::vector<std::size_t> cells{0, 1};
    long read = 0;
    long pairs = 0;
    for (std::uint32_t i = 0; i < 40; ++i) {
        const vemlor::written::Known k = vemlor::written::known_from(i * 2654435761U, i * 40503U + 977U);
        const std::vector<Half> latitudes = half_cells(k.lat_degrees, k.lat_minutes, k.lat_tenths, 'N');
        const std::vector<Half> longitudes = half_cells(k.lon_degrees, k.lon_minutes, k.lon_tenths, 'W');
        for (std::size_t a = 0; a < latitudes.size(); ++a) {
            for (std::size_t b = 0; b < longitudes.size(); ++b) {
                const Half& latitude = latitudes[a];
                const Half& longitude = longitudes[b];
                const bool alike = a == b;  // halves in one notation; mixed ones are read only where marked
                pairs += alike;
                for (const std::string_view beside : kBeside) {
                    for (const bool on_latitude : {true, false}) {
                        Cells row{latitude.text, longitude.text};
                        std::string& disturbed = on_latitude ? row[0] : row[1];
                        // A stray text that ends in a blank goes before the half, the others after
                        // it: "#7 45.5" but "45.5 m".
                        disturbed = beside.ends_with(' ') ? std::string(beside) + disturbed
                                                          : disturbed + std::string(beside);
                        std::string why;
                        const std::string text = position_text(row, cells, choice, why);
                        for (const bool west : {false, true}) {
                            // The expected values are those of the halves without the stray text,
                            // so a 10 taken for minutes would show as another position.
                            const vemlor::written::Line line{text, latitude.value, longitude.value};
                            EXPECT_EQ(vemlor::written::misread(line, {west}), "")
                                << "latitude cell: " << row[0] << ", longitude cell: " << row[1];
                            // Counted once for each pair: with nothing beside the half, both
                            // rounds of on_latitude make the same row.
                            if (alike && beside.empty() && on_latitude && west) {
                                read += std::holds_alternative<vemlor::PastedPosition>(
                                    vemlor::read_position(text, {west}));
                            }
                        }
                    }
                }
            }
        }
    }
    // Undisturbed, halves written alike are read (with --west, which the bare longitude needs).
    EXPECT_EQ(read, pairs);
}

TEST(PositionText, NamesTheEmptyCell) {
    std::string why;
    // A cell holding only a blank counts as empty. The reason gives the column as the user counts
    // it, 2 for index 1.
    EXPECT_EQ(position_text(Cells{"1", " ", "-122"}, {1, 2}, parse_column_choice("2,3"), why), "");
    EXPECT_EQ(why, "There is no latitude in column 2 of this row.");
    EXPECT_EQ(position_text(Cells{"1", "45.5", "-122"}, {1, 2}, parse_column_choice("2,3"), why), "45.5, -122");
    // With decimal commas in the halves, a comma between them would be one more of the same mark,
    // so a semicolon keeps them apart.
    EXPECT_EQ(position_text(Cells{"1", "45,5", "-122,25"}, {1, 2}, parse_column_choice("2,3"), why), "45,5; -122,25");
    EXPECT_EQ(position_text(Cells{"1", "45.5N", "122W"}, {1, 2}, parse_column_choice("2,3"), why), "45.5N; 122W");
}

}  // namespace
