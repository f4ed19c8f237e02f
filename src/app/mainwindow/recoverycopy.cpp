#include "mainwindow/recoverycopy.h"

#include "test/changes.h"
#include "testfile/filelog.h"
#include "testfile/testfile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QUuid>

namespace
{

// How long after a change the copy is written: well within two seconds, with
// time to spare for writing a long test.
constexpr int kCopyDelay = 1000;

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
    return copyPath.left(copyPath.size() - kSuffix.size()) + QStringLiteral(".lock");
}

RecoveryCopy::RecoveryCopy(const QString& folder, const TestChanges* changes, Snapshot snapshot,
                           QObject* parent)
    : QObject(parent), m_folder(folder), m_changes(changes), m_snapshot(std::move(snapshot))
{
    m_writer.setMaxThreadCount(1);
    m_timer.setSingleShot(true);
    m_timer.setInterval(kCopyDelay);
    connect(&m_timer, &QTimer::timeout, this, &RecoveryCopy::update);
    if (m_folder.isEmpty())
        return;
    connect(changes, &TestChanges::changed, this, &RecoveryCopy::schedule);
    connect(changes, &TestChanges::saved, this, &RecoveryCopy::schedule);
}

RecoveryCopy::~RecoveryCopy()
{
    m_writer.waitForDone();
}

void RecoveryCopy::schedule()
{
    // Not restarted by later changes: a copy follows within the delay of the
    // first change after the last copy, also while the user keeps typing.
    if (!m_timer.isActive())
        m_timer.start();
}

bool RecoveryCopy::ensureOwnPath()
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
    m_path = path;
    return true;
}

void RecoveryCopy::update()
{
    if (!m_changes->unsaved()) {
        if (m_hasCopy) {
            m_hasCopy = false;
            m_writer.start([path = m_path] { QFile::remove(path); });
        }
        return;
    }
    if (m_hasCopy && m_copiedAt == m_changes->count())
        return;
    if (!ensureOwnPath())
        return;
    m_hasCopy = true;
    m_copiedAt = m_changes->count();
    auto test = std::make_shared<Test>(m_snapshot());
    m_writer.start([path = m_path, test] {
        QString error;
        if (!WriteTestFile(path, test->title, test->quests, &error))
            qCWarning(lcFiles) << "recovery copy not written:" << error;
    });
}

QString RecoveryCopy::claimLeftCopy()
{
    releaseClaimed();
    if (m_folder.isEmpty())
        return {};
    const QFileInfoList copies = QDir(m_folder).entryInfoList(
        {QStringLiteral("*") + kSuffix}, QDir::Files | QDir::Hidden, QDir::Time);
    for (const QFileInfo& copy : copies) {
        const QString path = copy.absoluteFilePath();
        if (path == m_path)
            continue;
        if (auto lock = tryLock(path)) {
            m_claimed = path;
            m_claimedLock = std::move(lock);
            return path;
        }
    }
    return {};
}

void RecoveryCopy::adoptClaimed()
{
    if (m_claimed.isEmpty())
        return;
    m_timer.stop();
    m_writer.waitForDone();
    if (m_hasCopy)
        QFile::remove(m_path);
    m_path = std::exchange(m_claimed, QString());
    m_lock = std::move(m_claimedLock);
    m_hasCopy = true;
    m_copiedAt = m_changes->count();
}

void RecoveryCopy::removeClaimed()
{
    if (m_claimed.isEmpty())
        return;
    QFile::remove(std::exchange(m_claimed, QString()));
    m_claimedLock.reset();
}

void RecoveryCopy::releaseClaimed()
{
    m_claimed.clear();
    m_claimedLock.reset();
}

void RecoveryCopy::removeNow()
{
    m_timer.stop();
    m_writer.waitForDone();
    if (m_hasCopy)
        QFile::remove(m_path);
    m_hasCopy = false;
    m_lock.reset();
}
