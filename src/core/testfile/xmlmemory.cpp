#include "testfile/xmlmemory.h"

#include <algorithm>
#include <cstdlib>
#include <malloc.h>

namespace
{

thread_local XmlMemoryBudget* t_budget = nullptr;

// What the allocator keeps beside each block it hands out: its size word.
constexpr qint64 kBlockOverhead = qint64(sizeof(size_t));

// What a block costs the process: all the allocator set aside for it.
qint64 costOf(void* block)
{
    return qint64(malloc_usable_size(block)) + kBlockOverhead;
}

} // namespace

struct XmlMemoryBlocks {
    // A block of `size` bytes is taken from the budget at what it is asked
    // to cost before it exists, and settled at what it costs once it does,
    // which is at most one alignment step more.
    static void* allocate(size_t size)
    {
        XmlMemoryBudget* budget = t_budget;
        const qint64 asked = qint64(size) + kBlockOverhead;
        if (budget && !budget->take(asked))
            return nullptr;
        void* block = std::malloc(size);
        if (budget)
            budget->settle(asked, block ? costOf(block) : 0);
        return block;
    }

    static void* reallocate(void* block, size_t size)
    {
        if (!block)
            return allocate(size);
        XmlMemoryBudget* budget = t_budget;
        const qint64 old = costOf(block);
        const qint64 asked = qint64(size) + kBlockOverhead;
        if (budget && asked > old && !budget->take(asked - old))
            return nullptr;
        void* moved = std::realloc(block, size);
        if (budget)
            budget->settle(std::max<qint64>(asked - old, 0), moved ? costOf(moved) - old : 0);
        return moved;
    }

    static void release(void* block)
    {
        if (!block)
            return;
        if (XmlMemoryBudget* budget = t_budget)
            budget->give(costOf(block));
        std::free(block);
    }
};

qint64 XmlMemoryBudget::ForFile(qint64 fileSize)
{
    return fileSize / 2 + kFixedMargin;
}

bool XmlMemoryBudget::take(qint64 bytes)
{
    if (m_held + bytes > m_limit) {
        m_exceeded = true;
        return false;
    }
    m_held += bytes;
    m_peak = std::max(m_peak, m_held);
    return true;
}

void XmlMemoryBudget::settle(qint64 taken, qint64 cost)
{
    m_held += cost - taken;
    m_peak = std::max(m_peak, m_held);
}

const XML_Memory_Handling_Suite* XmlMemoryBudget::Suite()
{
    static const XML_Memory_Handling_Suite suite{
        &XmlMemoryBlocks::allocate, &XmlMemoryBlocks::reallocate, &XmlMemoryBlocks::release};
    return &suite;
}

XmlMemoryBudget::Use::Use(XmlMemoryBudget& budget) : m_previous(t_budget)
{
    t_budget = &budget;
}

XmlMemoryBudget::Use::Use(std::nullptr_t) : m_previous(t_budget)
{
    t_budget = nullptr;
}

XmlMemoryBudget::Use::~Use()
{
    t_budget = m_previous;
}
