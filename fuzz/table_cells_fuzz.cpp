// Any bytes, taken as the lines of a table given to vemlor-convert --columns:
// - a row that the line-by-line reading takes as whole is never cut with a
//   quote left open, so that where a row ends and how it is cut agree;
// - the cells of a row, written back as the converter writes a row's own
//   cells, are cut into the same cells again (CSV), or are the row (TSV).

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz_failure.hpp"
#include "line_converter.hpp"
#include "table_cells.hpp"

namespace {

using namespace vemlor::convert;
using vemlor::fuzz::fail;

void check_row(const TableRow& row, CellFormat format) {
    std::vector<std::string> cells;
    const std::string fault = split_cells(row.text, format, cells);
    if (!row.too_long && fault.find("never closed") != std::string::npos) fail("a whole row has a quote left open");
    if (!fault.empty()) return;
    if (format == CellFormat::Tsv) {
        std::string joined;
        for (std::size_t i = 0; i < cells.size(); ++i) joined += (i == 0 ? "" : "\t") + cells[i];
        if (joined != row.text) fail("TSV cells joined again are not the row");
        return;
    }
    // The header row of a table holds its names written as the rows' own cells.
    std::string written = header(Columns(Format::Csv, false, true), cells);
    written.resize(written.size() - 2);  // its CRLF
    std::vector<std::string> again;
    if (!split_cells(written, format, again).empty()) fail("a row the converter wrote cannot be cut");
    again.resize(std::min(again.size(), cells.size()));
    if (again != cells) fail("cells written and cut again are not the same cells");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const CellFormat format = (data[0] & 1) != 0 ? CellFormat::Tsv : CellFormat::Csv;
    const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);
    TableRow row;
    long number = 0;
    std::size_t start = 0;
    while (start <= text.size()) {
        const std::size_t end = std::min(text.find('\n', start), text.size());
        if (row.add(++number, text.substr(start, end - start), false, format)) check_row(row, format);
        start = end + 1;
    }
    if (row.open) {
        std::vector<std::string> cells;
        if (split_cells(row.text, format, cells).empty()) fail("an open row is cut as if it were closed");
    }
    return 0;
}
