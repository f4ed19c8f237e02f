#include "xmlmemorybudget.h"

#include <algorithm>
#include <cstdlib>
#include <malloc.h>

namespace
{

thread_local XmlMemoryBudget* t_budget = nullptr;

// What the allocator keeps beside each block it hands out: its size word.
constexpr std::int64_t kBlockOverhead = std::int64_t(sizeof(size_t));

// What a block costs the process: all the allocator set aside for it.
std::int64_t costOf(void* block)
{
    return std::int64_t(malloc_usable_size(block)) + kBlockOverhead;
}

} // namespace

struct XmlMemoryBlocks {
    // A block of `size` bytes is taken from the budget at what it is asked
    // to cost before it exists, and settled at what it costs once it does,
    // which is at most one alignment step more.
    static void* allocate(size_t size)
    {
        XmlMemoryBudget* budget = t_budget;
        const std::int64_t asked = std::int64_t(size) + kBlockOverhead;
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
        const std::int64_t old = costOf(block);
        const std::int64_t asked = std::int64_t(size) + kBlockOverhead;
        if (budget && asked > old && !budget->take(asked - old))
            return nullptr;
        void* moved = std::realloc(block, size);
        if (budget)
            budget->settle(std::max<std::int64_t>(asked - old, 0), moved ? costOf(moved) - old : 0);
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

std::int64_t XmlMemoryBudget::ForFile(std::int64_t fileSize)
{
    return fileSize / 2 + kFixedMargin;
}

bool XmlMemoryBudget::take(std::int64_t bytes)
{
    if (m_held + bytes > m_limit) {
        m_exceeded = true;
        return false;
    }
    m_held += bytes;
    m_peak = std::max(m_peak, m_held);
    return true;
}

void XmlMemoryBudget::settle(std::int64_t taken, std::int64_t cost)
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
