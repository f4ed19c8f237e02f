#include "pagination.h"

#include <algorithm>

namespace
{

// The deepest allowed cut of the block below from that fits into room; from
// itself when there is none.
double deepestBreak(const PrintBlock& block, double from, double room)
{
    double best = from;
    for (double b : block.breaks) {
        if (b > from && b - from <= room)
            best = std::max(best, b);
    }
    return best;
}

} // namespace

PageLayout LayOutPages(const std::vector<PrintBlock>& blocks, double pageHeight)
{
    PageLayout layout;
    int page = 0;
    double y = 0;
    auto newPage = [&] {
        ++page;
        y = 0;
    };
    for (int i = 0; i < int(blocks.size()); ++i) {
        const PrintBlock& block = blocks[size_t(i)];
        if (block.newPage && (y > 0 || !layout.placements.empty()))
            newPage();
        // A block that does not fit below the last one but fits on a page of
        // its own moves to the next page whole.
        if (y + block.height > pageHeight && block.height <= pageHeight && y > 0)
            newPage();
        double from = 0;
        while (block.height - from > pageHeight - y) {
            double to = deepestBreak(block, from, pageHeight - y);
            if (to <= from) {
                if (y > 0) {
                    newPage();
                    continue;
                }
                // Not even one line fits on an empty page: cut it at the page's end.
                to = from + pageHeight;
            }
            layout.placements.push_back(Placement{i, page, y, from, to});
            from = to;
            newPage();
        }
        if (block.height > from || block.height == 0) {
            layout.placements.push_back(Placement{i, page, y, from, block.height});
            y += block.height - from;
        }
        y += block.spaceAfter;
    }
    layout.pageCount = page + 1;
    return layout;
}
