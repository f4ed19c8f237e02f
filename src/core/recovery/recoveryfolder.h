// The files of the recovery copies: a copy of a test with unsaved changes, so
// that a crash or a killed session loses at most the last moment's work.
//
// A copy is a test file in the recovery folder (the user's state folder),
// written with the test file writer, which replaces it as a whole, on a
// thread of its own: the caller's thread only copies the test (its texts
// are shared, not copied). When to write a copy is the caller's to say.
//
// Each running editor keeps a copy of its own under a name of its own and
// holds a lock file beside it while it runs; a copy whose lock nobody holds
// was left by an editor that ended without removing it, and can be claimed.
// A lock is never stale by age (an editor may run for days): only one whose
// process has gone is taken over.
#pragma once

#include "test/document.h"
#include "testfile/testfile.h"

#include <QString>
#include <QThreadPool>

#include <memory>

class QLockFile;

class RecoveryFolder final
{
public:
    // folder ends in the path delimiter; an empty folder keeps no copies.
    explicit RecoveryFolder(const QString& folder);
    // Waits for a write in progress; the copy and its lock file stay (as
    // after a crash) unless removeNow removed them.
    ~RecoveryFolder();
    RecoveryFolder(const RecoveryFolder&) = delete;
    RecoveryFolder& operator=(const RecoveryFolder&) = delete;

    bool keepsCopies() const { return !m_folder.isEmpty(); }
    // Whether this editor has a copy (written, being written or adopted).
    bool hasCopy() const { return m_hasCopy; }
    // This editor's copy; empty before the first write.
    QString ownPath() const { return m_path; }

    // Starts writing test as this editor's copy, after any write in progress.
    // False, with the cause logged, when no copy of its own could be made
    // (the folder cannot be made, or no lock taken).
    bool write(TestContent test);
    // Removes this editor's copy after any write in progress; the lock stays.
    void remove();
    // Waits until the writes started so far are done.
    void waitForWrites();
    // Removes this editor's copy and its lock now (a normal end).
    void removeNow();

    // The newest copy that an editor left behind, locked for this one from
    // now on; empty when there is none.
    QString claimLeftCopy();
    // The claimed copy is restored: it becomes this editor's own copy, in
    // place of any it had.
    void adoptClaimed();
    // The claimed copy is dropped: it is removed.
    void removeClaimed();
    // The claimed copy is left as it is, for a later start.
    void releaseClaimed();

private:
    bool ensureOwnPath();

    QString m_folder;
    QThreadPool m_writer;
    QString m_path;
    std::unique_ptr<QLockFile> m_lock;
    bool m_hasCopy = false;
    QString m_claimed;
    std::unique_ptr<QLockFile> m_claimedLock;
};

// The path of the lock file that an editor holds for the copy at path.
QString RecoveryLockPath(const QString& copyPath);
