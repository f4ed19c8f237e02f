/*
 * Keeps one recovery copy for this editor and takes over copies whose lock nobody holds. The first
 * write() reserves a fresh path and lock, then queues the file work on a one-thread pool; remove()
 * queues behind it, while removeNow() and adoptClaimed() drain the pool before they touch the
 * file. A left copy is claimed first, then adopted, removed or released; adopting moves its path
 * and lock into this editor's own. Queued jobs capture their own path and data, so they never read
 * the members.
 */
#include "recovery/recoveryfolder.h"

#include "testfile/filelog.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QUuid>

#include <utility>

namespace
{

const QString kSuffix = QStringLiteral(".xtest");

std::unique_ptr<QLockFile> tryLock(const QString& copyPath)
{
    auto lock = std::make_unique<QLockFile>(RecoveryLockPath(copyPath));
    // Never stale by age: an editor may run for days. A lock whose process
    // has gone is taken over; one a running editor holds never is.
    lock->setStaleLockTime(0);
    if (!lock->tryLock(0))
        return nullptr;
    return lock;
}

} // namespace

QString RecoveryLockPath(const QString& copyPath)
{
    // "ab.xtest" gives "ab.lock". The suffix is cut by length alone, so copyPath must end in
    // kSuffix.
    return copyPath.left(copyPath.size() - kSuffix.size()) + QStringLiteral(".lock");
}

RecoveryFolder::RecoveryFolder(const QString& folder) : m_folder(folder)
{
    // A single thread runs the jobs in the order they were started, so a removal cannot overtake
    // an earlier write.
    m_writer.setMaxThreadCount(1);
}

RecoveryFolder::~RecoveryFolder()
{
    m_writer.waitForDone();
}

bool RecoveryFolder::ensureOwnPath()
{
    if (m_lock)
        return true;
    if (!QDir().mkpath(m_folder)) {
        qCWarning(lcFiles) << "cannot create the recovery folder" << m_folder;
        return false;
    }
    // The copies hold the user's tests: only the user may read them.
    QFile::setPermissions(m_folder,
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    const QString path = m_folder + QUuid::createUuid().toString(QUuid::WithoutBraces) + kSuffix;
    m_lock = tryLock(path);
    if (!m_lock) {
        qCWarning(lcFiles) << "cannot lock a recovery copy in" << m_folder;
        return false;
    }
    // Set only once the lock is held: after a failed try the next write starts again with a new
    // name.
    m_path = path;
    return true;
}

bool RecoveryFolder::write(TestContent test)
{
    if (!keepsCopies() || !ensureOwnPath())
        return false;
    m_hasCopy = true;
    auto shared = std::make_shared<TestContent>(std::move(test));
    m_writer.start([path = m_path, shared] {
        QString error;
        if (!WriteTestFile(path, shared->title, shared->quests, &error))
            qCWarning(lcFiles) << "recovery copy not written:" << error;
    });
    return true;
}

void RecoveryFolder::remove()
{
    if (!m_hasCopy)
        return;
    m_hasCopy = false;
    m_writer.start([path = m_path] { QFile::remove(path); });
}

void RecoveryFolder::waitForWrites()
{
    m_writer.waitForDone();
}

void RecoveryFolder::removeNow()
{
    m_writer.waitForDone();
    if (m_hasCopy)
        QFile::remove(m_path);
    m_hasCopy = false;
    m_lock.reset();
}

QString RecoveryFolder::claimLeftCopy()
{
    releaseClaimed();
    if (!keepsCopies())
        return {};
    const QFileInfoList copies = QDir(m_folder).entryInfoList(
        {QStringLiteral("*") + kSuffix}, QDir::Files | QDir::Hidden, QDir::Time);
    for (const QFileInfo& copy : copies) {
        const QString path = copy.absoluteFilePath();
        if (path == m_path)
            continue;
        // A copy whose lock is held elsewhere is passed over without waiting, and the next older
        // one is tried.
        if (auto lock = tryLock(path)) {
            m_claimed = path;
            m_claimedLock = std::move(lock);
            return path;
        }
    }
    return {};
}

void RecoveryFolder::adoptClaimed()
{
    if (m_claimed.isEmpty())
        return;
    // A write still queued would otherwise bring the old copy back after its removal.
    m_writer.waitForDone();
    if (m_hasCopy)
        QFile::remove(m_path);
    m_path = std::exchange(m_claimed, QString());
    m_lock = std::move(m_claimedLock);
    m_hasCopy = true;
}

void RecoveryFolder::removeClaimed()
{
    if (m_claimed.isEmpty())
        return;
    // The file goes before its lock, so no other editor can claim the copy in between.
    QFile::remove(std::exchange(m_claimed, QString()));
    m_claimedLock.reset();
}

void RecoveryFolder::releaseClaimed()
{
    m_claimed.clear();
    m_claimedLock.reset();
}
