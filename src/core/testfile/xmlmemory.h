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

#include <QtGlobal>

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
    static qint64 ForFile(qint64 fileSize);
    static constexpr qint64 kFixedMargin = qint64(16) << 20;

    explicit XmlMemoryBudget(qint64 limit) : m_limit(limit) {}
    XmlMemoryBudget(const XmlMemoryBudget&) = delete;
    XmlMemoryBudget& operator=(const XmlMemoryBudget&) = delete;

    qint64 limit() const { return m_limit; }
    // Bytes held now, and the most held at any time.
    qint64 held() const { return m_held; }
    qint64 peak() const { return m_peak; }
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

    bool take(qint64 bytes);
    void give(qint64 bytes) { m_held -= bytes; }
    // Replaces `taken` bytes taken before an allocation by what it cost.
    void settle(qint64 taken, qint64 cost);

    const qint64 m_limit;
    qint64 m_held = 0;
    qint64 m_peak = 0;
    bool m_exceeded = false;
};
