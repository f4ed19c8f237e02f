// A memory budget for expat: every block it allocates is counted at what it
// costs the process (the allocator's own word beside it and its rounding up
// included, which for the many small blocks of a deeply nested document are
// a large part), and once a document would make it hold more than the
// budget, the allocation fails and expat stops with XML_ERROR_NO_MEMORY.
//
// expat's allocation functions take no context, so the budget that counts an
// allocation is the one in use on this thread (XmlMemoryBudget::Use). Every
// call into a parser that may allocate or free, its creation included, runs
// under the Use of the parser's budget; only the parser's freeing, after
// which the budget is not asked again, may run under none.
#pragma once

#include <cstdint>

#include <cstddef>

#include <expat.h>

class XmlMemoryBudget
{
public:
    // The budget of a document of `fileSize` bytes: half the file again plus
    // a fixed margin. An ordinary test file needs a few kilobytes of expat;
    // only shapes no test file has (a start tag of many megabytes, elements
    // nested hundreds of thousands deep, hundreds of thousands of
    // attributes) need more.
    static std::int64_t ForFile(std::int64_t fileSize);
    static constexpr std::int64_t kFixedMargin = std::int64_t(16) << 20;

    explicit XmlMemoryBudget(std::int64_t limit) : m_limit(limit) {}
    XmlMemoryBudget(const XmlMemoryBudget&) = delete;
    XmlMemoryBudget& operator=(const XmlMemoryBudget&) = delete;

    std::int64_t limit() const { return m_limit; }
    // Bytes held now, and the most held at any time.
    std::int64_t held() const { return m_held; }
    std::int64_t peak() const { return m_peak; }
    // Whether an allocation was refused because of the budget.
    bool exceeded() const { return m_exceeded; }

    // The allocation functions to hand to XML_ParserCreate_MM.
    static const XML_Memory_Handling_Suite* Suite();

    // While it lives, expat's allocations on this thread count against budget.
    class Use
    {
    public:
        explicit Use(XmlMemoryBudget& budget);
        // While it lives, expat's allocations on this thread count against no budget.
        explicit Use(std::nullptr_t);
        ~Use();
        Use(const Use&) = delete;
        Use& operator=(const Use&) = delete;

    private:
        XmlMemoryBudget* m_previous;
    };

private:
    friend struct XmlMemoryBlocks;

    bool take(std::int64_t bytes);
    void give(std::int64_t bytes) { m_held -= bytes; }
    // Replaces `taken` bytes taken before an allocation by what it cost.
    void settle(std::int64_t taken, std::int64_t cost);

    const std::int64_t m_limit;
    std::int64_t m_held = 0;
    std::int64_t m_peak = 0;
    bool m_exceeded = false;
};
