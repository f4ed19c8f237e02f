// Where the blocks of the printed test go on the pages: each block (a
// question, a title, a line of the answer key) is kept whole on one page when
// it fits on a page at all, and split only at one of its line ends otherwise.
#pragma once

#include <vector>

struct PrintBlock {
    // Height of the block, in the page's units.
    double height = 0;
    // Offsets from the block's top at which it may be cut across two pages
    // (the ends of its text lines), in ascending order.
    std::vector<double> breaks;
    // The block starts a new page (the answer key does).
    bool newPage = false;
    // Empty space below the block when another follows on the same page.
    double spaceAfter = 0;
};

// One piece of a block on one page: the part of the block from sliceTop to
// sliceBottom (offsets within the block) drawn at y on page.
struct Placement {
    int block = 0;
    int page = 0;
    double y = 0;
    double sliceTop = 0;
    double sliceBottom = 0;
};

struct PageLayout {
    std::vector<Placement> placements;
    int pageCount = 1;
};

// Lays the blocks out one after another on pages pageHeight high.
PageLayout LayOutPages(const std::vector<PrintBlock>& blocks, double pageHeight);
