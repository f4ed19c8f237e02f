// Feeds arbitrary bytes to the test file reader. Besides crashes and sanitizer
// reports it checks one property: a test read to its end is written and read
// again unchanged.
#include "testfile/testfile.h"

#include <QByteArray>

#include <cstdlib>

namespace
{

bool sameTest(const TestFileRead& a, const TestFileRead& b)
{
    return a.title == b.title && a.quests == b.quests;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes =
        QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size));
    const TestFileRead read = ReadTestData(bytes);
    if (read.end != TestFileEnd::Complete)
        return 0;
    QByteArray written;
    QString error;
    // A text that XML cannot hold is refused by the writer; anything else must come back.
    if (!TestFileBytes(read.title, read.quests, &written, &error))
        return 0;
    const TestFileRead again = ReadTestData(written);
    if (again.end != TestFileEnd::Complete || !sameTest(read, again))
        std::abort();
    return 0;
}
