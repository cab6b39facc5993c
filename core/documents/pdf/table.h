#pragma once
// The table layout of every document: a head row and body rows, laid out in millimetres.
//
// Widths. The table runs from the left margin; the width between the margins is what it may use.
// A column with a fixed width keeps it. The other columns are sized from their content (head
// and body cells, each measured in its own font): a column's least width is its longest word,
// its preferred width its longest text on one line, both plus the padding on each side. The
// width left by the fixed columns is shared among them in proportion to their preferred widths,
// so spare width widens them and missing width narrows them alike; a column that would fall
// below its least width is set to it and drops out of the sharing, which is done again among the
// rest. When the least widths together exceed the width left, a word longer than the table can
// give its column is broken rather than pushing the columns after it off the paper: the columns
// with the longest words give way and the others keep their words whole (table.cpp says how).
// When every column has a fixed width the table is as wide as their sum.
//
// Cells. Text is wrapped within the cell's width less its padding (text_wrap.h: a word too long
// for its line starts a new one; a word longer than the cell is cut). Each line is
// LINE_HEIGHT_FACTOR × the font size high; a row is as high as its tallest cell plus the padding
// above and below. Text sits at the top of the cell or in its middle, aligned left, centred or
// right as its column says (head and body each have their own alignment).
//
// Colours. The head row is filled (76,38,28) with cream bold text, the first, third, fifth …
// body rows are filled (252,244,238), the others are left white, and there are no grid lines:
// the shop's document style. Each can be changed in TableStyle.
//
// Pages. A row that does not fit above the bottom margin goes to a new page of the same size,
// where the head row is drawn again at the top margin. The head never stays alone at the foot
// of a page. A row higher than a whole page is split between its lines. The layout returns the
// page and the y where the table ended, for what the document writes after it.
#include <string>
#include <vector>

#include "core/documents/pdf/document.h"
#include "core/documents/pdf/palette.h"

namespace koralis::pdf {

// 40 pt, about 14.1 mm: the margins of every table.
inline constexpr double TABLE_MARGIN = 40.0 / POINTS_PER_MM;

enum class VAlign { Top, Middle };

struct TableColumn {
    std::string head;
    double width = 0;  // mm; 0 sizes the column from its content
    Align headAlign = Align::Left;
    Align bodyAlign = Align::Left;
};

struct TableStyle {
    double marginLeft = TABLE_MARGIN;
    double marginRight = TABLE_MARGIN;
    double marginTop = TABLE_MARGIN;  // where the table goes on with each new page
    double marginBottom = TABLE_MARGIN;
    double fontSize = 10;
    double padding = 1.5;  // mm on each side of a cell's text
    VAlign valign = VAlign::Top;
    Rgb headFill = WOOD_BROWN;
    Rgb headText = CREAM;
    bool headBold = true;
    Rgb bodyText{80, 80, 80};
    bool striped = true;  // fill the first, third, fifth … body rows
    Rgb alternateFill = ALTERNATE_ROW;
};

struct Table {
    std::vector<TableColumn> columns;
    std::vector<std::vector<std::string>> rows;  // missing cells are empty
    TableStyle style;
};

struct TableEnd {
    int pageIndex = 0;  // the page the table ended on
    double y = 0;       // below its last row
};

// The column widths the table is drawn with on a page `pageWidth` wide.
std::vector<double> columnWidths(Document& document, const Table& table, double pageWidth);

// Draws the table from `startY` on `page`, adding pages as it needs them.
TableEnd drawTable(Page& page, double startY, const Table& table);

// Where a block written after a table starts: `gap` mm below the table on the page where it
// ended, unless the block (`height` mm from its first baseline to its last) would then reach
// below `lowestBaseline`; it then starts `gap` mm below the top margin of a new page, so that
// what follows a table is never cut off at the foot of the paper.
struct BlockStart {
    Page& page;
    double y;
};
BlockStart blockBelow(Document& document, const TableEnd& end, double gap, double height,
                      double lowestBaseline);

}  // namespace koralis::pdf
