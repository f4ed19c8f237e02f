/*
 * Turns each LF written to it into CR LF and gathers the text in m_chunk, which goes to the target
 * once it holds 64 KiB. A smaller rest waits for finish(), so that call must come last. The first
 * failure is kept, and later writes return -1.
 */
#include "crlfdevice.h"

#include <cstring>

namespace
{

constexpr qsizetype kChunk = 64 * 1024;

} // namespace

CrLfDevice::CrLfDevice(QIODevice* target) : m_target(target)
{
    m_chunk.reserve(kChunk + 1024);
    open(QIODevice::WriteOnly | QIODevice::Unbuffered);
}

bool CrLfDevice::passOn()
{
    // A write cut short says nothing; writing the rest brings the reason
    // (a full disk, a size limit) from the system.
    const char* p = m_chunk.constData();
    qint64 left = m_chunk.size();
    while (!m_failed && left > 0) {
        const qint64 written = m_target->write(p, left);
        if (written <= 0) {
            m_failed = true;
            m_failure = m_target->errorString();
        } else {
            p += written;
            left -= written;
        }
    }
    // Emptied after a failure too, so the chunk cannot keep growing.
    m_chunk.resize(0);
    return !m_failed;
}

bool CrLfDevice::finish()
{
    return passOn();
}

qint64 CrLfDevice::readData(char*, qint64)
{
    return -1;
}

qint64 CrLfDevice::writeData(const char* data, qint64 size)
{
    const char* p = data;
    const char* const end = data + size;
    while (p < end) {
        const char* lf = static_cast<const char*>(std::memchr(p, '\n', size_t(end - p)));
        const char* stop = lf ? lf : end;
        m_chunk.append(p, stop - p);
        if (lf)
            m_chunk.append("\r\n", 2);
        p = lf ? lf + 1 : end;
        if (m_chunk.size() >= kChunk && !passOn())
            return -1;
    }
    // Counts the caller's bytes, not those stored: a, LF, b returns 3 though 4 bytes were
    // appended.
    return m_failed ? -1 : size;
}
