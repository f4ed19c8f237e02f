#include "testfile/xmlmemory.h"

#include <cstddef>
#include <cstdlib>
#include <new>

namespace
{

thread_local XmlMemoryBudget* t_budget = nullptr;

// Put before each block: its budget and size, aligned as malloc aligns.
struct alignas(std::max_align_t) BlockHeader {
    XmlMemoryBudget* budget;
    size_t size;
};

BlockHeader* headerOf(void* block)
{
    return static_cast<BlockHeader*>(block) - 1;
}

} // namespace

struct XmlMemoryBlocks {
    static void* allocate(size_t size)
    {
        XmlMemoryBudget* budget = t_budget;
        if (budget && !budget->take(qint64(size)))
            return nullptr;
        void* raw = std::malloc(sizeof(BlockHeader) + size);
        if (!raw) {
            if (budget)
                budget->give(qint64(size));
            return nullptr;
        }
        auto* header = new (raw) BlockHeader{budget, size};
        return header + 1;
    }

    static void* reallocate(void* block, size_t size)
    {
        if (!block)
            return allocate(size);
        BlockHeader* header = headerOf(block);
        XmlMemoryBudget* budget = header->budget;
        const size_t old = header->size;
        if (budget && size > old && !budget->take(qint64(size - old)))
            return nullptr;
        void* raw = std::realloc(header, sizeof(BlockHeader) + size);
        if (!raw) {
            if (budget && size > old)
                budget->give(qint64(size - old));
            return nullptr;
        }
        header = static_cast<BlockHeader*>(raw);
        if (budget && size < old)
            budget->give(qint64(old - size));
        header->size = size;
        return header + 1;
    }

    static void release(void* block)
    {
        if (!block)
            return;
        BlockHeader* header = headerOf(block);
        if (header->budget)
            header->budget->give(qint64(header->size));
        std::free(header);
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
    if (m_held > m_peak)
        m_peak = m_held;
    return true;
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

XmlMemoryBudget::Use::~Use()
{
    t_budget = m_previous;
}
