// A record a plugin hands the host (include/vorkel/plugin.h): the host reads
// only as much of it as both know, so that a plugin built against another
// release of the header is read right.
#pragma once

#include "vorkel/plugin.h"

#include <algorithm>
#include <cstring>

// The part of record that this host knows: the smaller of its stated size and
// the host's size of the type is copied, the rest stays zero, and the copy's
// size is the part read, so that VORKEL_RECORD_HOLDS finds every field past it
// absent. A null record reads as one with every field absent.
template <typename Record> Record KnownPartOfRecord(const Record* record)
{
    Record known{};
    if (!record)
        return known;
    const std::size_t part = std::min<std::size_t>(record->size, sizeof(Record));
    std::memcpy(&known, record, part);
    known.size = static_cast<uint32_t>(part);
    return known;
}
