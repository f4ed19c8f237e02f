#include "filebybytes.h"

#include <QFile>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

FileByBytes::FileByBytes(const QByteArray& name)
{
    if (name.isEmpty()) {
        m_error = QStringLiteral("the file name is empty");
        return;
    }
    const QString decoded = QFile::decodeName(name);
    if (QFile::encodeName(decoded) == name) {
        m_path = decoded;
        return;
    }
    // Non-blocking, so that opening a pipe without a writer cannot hang; the
    // reader decides what it accepts.
    m_fd = ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (m_fd < 0) {
        m_error = QString::fromLocal8Bit(std::strerror(errno));
        return;
    }
    m_path = QStringLiteral("/proc/self/fd/%1").arg(m_fd);
}

FileByBytes::~FileByBytes()
{
    if (m_fd >= 0)
        ::close(m_fd);
}
