// A recovery copy of the test while it has unsaved changes, so that a crash
// or a killed session loses at most the last moment's work.
//
// The copy is a test file in the recovery folder (the user's state folder),
// written with the test file writer, which replaces it as a whole. It is
// written by a timer about a second after a change, never while a key is
// handled: the window's thread only copies the test (its texts are shared,
// not copied), and a thread of its own builds and writes the file. The copy
// is removed once the test is saved, dropped or the program ends normally.
//
// Each running editor keeps a copy of its own under a name of its own and
// holds a lock file beside it while it runs; a copy whose lock nobody holds
// was left by an editor that ended without removing it, and the next start
// offers to restore it.
#pragma once

#include "test/model.h"

#include <QObject>
#include <QString>
#include <QThreadPool>
#include <QTimer>

#include <functional>
#include <memory>
#include <vector>

class QLockFile;
class TestChanges;

class RecoveryCopy final : public QObject
{
    Q_OBJECT
public:
    // The test as it stands: its title and a copy of its questions.
    struct Test {
        QString title;
        std::vector<std::unique_ptr<TQuest>> quests;
    };
    using Snapshot = std::function<Test()>;

    // folder ends in the path delimiter; an empty folder keeps no copies.
    RecoveryCopy(const QString& folder, const TestChanges* changes, Snapshot snapshot,
                 QObject* parent = nullptr);
    // Waits for a write in progress; the copy stays (removeNow removes it).
    ~RecoveryCopy() override;

    // The newest copy that an editor left behind, locked for this one from
    // now on; empty when there is none.
    QString claimLeftCopy();
    // The claimed copy is restored: it becomes this editor's own copy.
    void adoptClaimed();
    // The claimed copy is dropped: it is removed.
    void removeClaimed();
    // The claimed copy is left as it is, for a later start.
    void releaseClaimed();

    // Removes this editor's copy, after a write in progress (a normal end).
    void removeNow();

private:
    void schedule();
    void update();
    bool ensureOwnPath();

    QString m_folder;
    const TestChanges* m_changes;
    Snapshot m_snapshot;
    QTimer m_timer;
    QThreadPool m_writer;
    QString m_path;
    std::unique_ptr<QLockFile> m_lock;
    bool m_hasCopy = false;
    quint64 m_copiedAt = 0;
    QString m_claimed;
    std::unique_ptr<QLockFile> m_claimedLock;
};

// The path of the lock file that an editor holds for the copy at path.
QString RecoveryLockPath(const QString& copyPath);
