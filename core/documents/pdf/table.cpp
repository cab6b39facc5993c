#include "core/documents/pdf/table.h"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <optional>

#include "core/documents/pdf/text_wrap.h"
#include "core/documents/pdf/win_ansi.h"

namespace koralis::pdf {
namespace {

const std::string& cellText(const std::vector<std::string>& row, std::size_t column) {
    static const std::string empty;
    return column < row.size() ? row[column] : empty;
}

struct ContentWidths {
    double least = 0;
    double preferred = 0;
};

ContentWidths measure(Document& document, const std::string& utf8, const Font& font) {
    ContentWidths widths;
    const auto& glyphs = document.glyphWidths(font.bold);
    for (const auto paragraph : paragraphs(utf8)) {
        const std::string encoded = toWinAnsi(paragraph);
        widths.least = std::max(widths.least, longestWordWidth(encoded, glyphs, font.size));
        widths.preferred = std::max(widths.preferred, encodedWidth(encoded, glyphs, font.size));
    }
    return widths;
}

// The level below which `sizes` together take `room`: Σ min(size, level) = room. None when they
// fit whole.
std::optional<double> levelWithin(std::vector<double> sizes, double room) {
    std::sort(sizes.begin(), sizes.end());
    double below = 0;  // the sum of the sizes under the level
    for (std::size_t i = 0; i < sizes.size(); ++i) {
        const auto above = static_cast<double>(sizes.size() - i);
        if (below + above * sizes[i] > room) return std::max((room - below) / above, 0.0);
        below += sizes[i];
    }
    return std::nullopt;
}

// The widths of a table whose longest words do not fit side by side: some word has to be broken
// (text_wrap.h cuts a word wider than its cell), or the columns after it would go off the paper.
// Only the columns whose longest word is wider than the level that lets the least widths fit
// break theirs; every other column keeps its words whole. All columns are then raised to one
// common level, each between its least width (none for a breaking column) and its text on one
// line, so that short columns such as dates and amounts keep their text on one line when the
// room allows, and the breaking columns take the rest.
bool shareOverfullWidth(std::vector<double>& widths, const std::vector<ContentWidths>& content,
                        const std::vector<std::size_t>& sharing, double available) {
    std::vector<double> least;
    for (auto c : sharing) least.push_back(content[c].least);
    const auto wordLevel = levelWithin(least, available);
    if (!wordLevel) return false;
    auto width = [&](std::size_t c, double level) {
        const double floor = content[c].least <= *wordLevel ? content[c].least : 0;
        return std::clamp(level, floor, std::max(floor, content[c].preferred));
    };
    auto total = [&](double level) {
        double sum = 0;
        for (auto c : sharing) sum += width(c, level);
        return sum;
    };
    // The total grows with the level: halve the interval until the level is found to a hair.
    double low = 0;
    double high = 0;
    for (auto c : sharing) high = std::max(high, content[c].preferred);
    for (int i = 0; i < 60; ++i) {
        const double middle = (low + high) / 2;
        (total(middle) <= available ? low : high) = middle;
    }
    for (auto c : sharing) widths[c] = width(c, low);
    return true;
}

// One row laid out: each cell's lines at the column widths.
struct LaidRow {
    std::vector<std::vector<std::string>> cells;
    std::size_t lineCount = 1;
};

class Layout {
  public:
    Layout(Page& page, const Table& table)
        : table_(table),
          style_(table.style),
          page_(&page),
          widths_(columnWidths(page.document(), table, page.width())),
          lineHeight_(mm(style_.fontSize * LINE_HEIGHT_FACTOR)),
          headFont_{style_.fontSize, style_.headBold},
          bodyFont_{style_.fontSize, false} {
        std::vector<std::string> heads;
        for (const auto& column : table.columns) heads.push_back(column.head);
        head_ = lay(heads, headFont_);
    }

    TableEnd draw(double startY) {
        y_ = startY;
        const double bottom = page_->height() - style_.marginBottom;
        // Keep the head with at least the first row (or the first line of it).
        double needed = rowHeight(head_.lineCount);
        if (!table_.rows.empty()) needed += rowHeight(1);
        if (y_ + needed > bottom && y_ > style_.marginTop) newPage();
        drawHead();
        for (std::size_t r = 0; r < table_.rows.size(); ++r) {
            const LaidRow row = lay(table_.rows[r], bodyFont_);
            const bool filled = style_.striped && r % 2 == 0;
            std::size_t from = 0;
            while (from < row.lineCount) {
                const std::size_t left = row.lineCount - from;
                if (y_ + rowHeight(left) > bottom) {
                    const bool fitsFreshPage =
                        style_.marginTop + rowHeight(head_.lineCount) + rowHeight(left) <= bottom;
                    auto fitting = static_cast<std::size_t>(std::max(
                        0.0, std::floor((bottom - y_ - 2 * style_.padding) / lineHeight_ + 1e-9)));
                    // On a page that holds nothing but the head, a line goes there even if it
                    // overflows: a new page would be no larger.
                    if (fitting == 0 && freshPage_) fitting = 1;
                    if (fitsFreshPage || fitting == 0) {
                        newPage();
                        drawHead();
                        continue;
                    }
                    drawRow(row, from, fitting, bodyFont_, false, filled);
                    from += fitting;
                    if (from >= row.lineCount) break;
                    newPage();
                    drawHead();
                    continue;
                }
                drawRow(row, from, left, bodyFont_, false, filled);
                from += left;
                freshPage_ = false;
            }
        }
        return TableEnd{page_->index(), y_};
    }

  private:
    LaidRow lay(const std::vector<std::string>& texts, const Font& font) {
        LaidRow row;
        for (std::size_t c = 0; c < widths_.size(); ++c) {
            const double inner = std::max(widths_[c] - 2 * style_.padding, 0.01);
            auto lines = page_->document().encodedLines(cellText(texts, c), font, inner);
            row.lineCount = std::max(row.lineCount, lines.size());
            row.cells.push_back(std::move(lines));
        }
        return row;
    }

    double rowHeight(std::size_t lines) const {
        return static_cast<double>(lines) * lineHeight_ + 2 * style_.padding;
    }

    void newPage() {
        page_ = &page_->document().addPage(page_->width(), page_->height());
        y_ = style_.marginTop;
        freshPage_ = true;
    }

    void drawHead() { drawRow(head_, 0, head_.lineCount, headFont_, true, true); }

    // Draws lines [from, from + count) of a row as one band at y_, and moves y_ below it.
    void drawRow(const LaidRow& row, std::size_t from, std::size_t count, const Font& font,
                 bool head, bool filled) {
        const double height = rowHeight(count);
        double x = style_.marginLeft;
        const double tableWidth = std::accumulate(widths_.begin(), widths_.end(), 0.0);
        if (filled) {
            page_->fillRect(x, y_, tableWidth, height,
                            head ? style_.headFill : style_.alternateFill);
        }
        TextStyle text;
        text.font = font;
        text.color = head ? style_.headText : style_.bodyText;
        for (std::size_t c = 0; c < widths_.size(); ++c) {
            const auto& lines = row.cells[c];
            const std::size_t end = std::min(lines.size(), from + count);
            const std::size_t shown = end > from ? end - from : 0;
            const auto& column = table_.columns[c];
            text.align = head ? column.headAlign : column.bodyAlign;
            double textX = x + style_.padding;
            if (text.align == Align::Center) textX = x + widths_[c] / 2;
            if (text.align == Align::Right) textX = x + widths_[c] - style_.padding;
            double top = y_ + style_.padding;
            if (style_.valign == VAlign::Middle) {
                top = y_ + (height - static_cast<double>(shown) * lineHeight_) / 2;
            }
            for (std::size_t i = 0; i < shown; ++i) {
                // The glyphs (ascender 0.718, descender 0.207 of the size) centred in the line.
                const double baseline = top + static_cast<double>(i) * lineHeight_ +
                                        lineHeight_ / 2 + mm(font.size) * (0.718 - 0.207) / 2;
                page_->encodedLine(lines[from + i], textX, baseline, text);
            }
            x += widths_[c];
        }
        y_ += height;
    }

    const Table& table_;
    const TableStyle& style_;
    Page* page_;
    std::vector<double> widths_;
    double lineHeight_;
    Font headFont_;
    Font bodyFont_;
    LaidRow head_;
    double y_ = 0;
    bool freshPage_ = false;
};

}  // namespace

std::vector<double> columnWidths(Document& document, const Table& table, double pageWidth) {
    const auto& style = table.style;
    const std::size_t count = table.columns.size();
    std::vector<double> widths(count, 0);
    std::vector<ContentWidths> content(count);
    double available = pageWidth - style.marginLeft - style.marginRight;
    std::vector<std::size_t> sharing;
    for (std::size_t c = 0; c < count; ++c) {
        if (table.columns[c].width > 0) {
            widths[c] = table.columns[c].width;
            available -= widths[c];
            continue;
        }
        auto& cw = content[c];
        cw = measure(document, table.columns[c].head, Font{style.fontSize, style.headBold});
        for (const auto& row : table.rows) {
            const auto body = measure(document, cellText(row, c), Font{style.fontSize, false});
            cw.least = std::max(cw.least, body.least);
            cw.preferred = std::max(cw.preferred, body.preferred);
        }
        cw.least += 2 * style.padding;
        cw.preferred += 2 * style.padding;
        sharing.push_back(c);
    }
    if (shareOverfullWidth(widths, content, sharing, available)) return widths;
    // Share, then take out the columns that fell below their least width, until none does.
    while (!sharing.empty()) {
        double preferredSum = 0;
        for (auto c : sharing) preferredSum += content[c].preferred;
        for (auto c : sharing) {
            widths[c] = preferredSum > 0 ? available * content[c].preferred / preferredSum
                                         : available / static_cast<double>(sharing.size());
        }
        std::vector<std::size_t> still;
        for (auto c : sharing) {
            if (widths[c] < content[c].least) {
                widths[c] = content[c].least;
                available -= widths[c];
            } else {
                still.push_back(c);
            }
        }
        if (still.size() == sharing.size()) break;
        sharing = std::move(still);
    }
    return widths;
}

TableEnd drawTable(Page& page, double startY, const Table& table) {
    return Layout(page, table).draw(startY);
}

BlockStart blockBelow(Document& document, const TableEnd& end, double gap, double height,
                      double lowestBaseline) {
    Page& last = document.page(end.pageIndex);
    if (end.y + gap + height <= lowestBaseline) return {last, end.y + gap};
    return {document.addPage(last.width(), last.height()), TABLE_MARGIN + gap};
}

}  // namespace koralis::pdf
