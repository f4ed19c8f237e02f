// When the editor writes the recovery copy of its test: about a second after
// a change while the test has unsaved changes, never while a key is handled;
// the copy goes once the test is saved or dropped. The files themselves,
// their locks and the copies other editors left are RecoveryFolder's
// (recovery/recoveryfolder.h).
#pragma once

#include "recovery/recoveryfolder.h"

#include <QObject>
#include <QString>
#include <QTimer>

class TestDocument;

class RecoveryCopy final : public QObject
{
    Q_OBJECT
public:
    // folder ends in the path delimiter; an empty folder keeps no copies.
    RecoveryCopy(const QString& folder, const TestDocument* test, QObject* parent = nullptr);

    // The copies an editor left behind: see RecoveryFolder.
    RecoveryFolder& folder() { return m_folder; }
    // The claimed copy is restored: it becomes this editor's own copy, current
    // with the test as it stands.
    void adoptClaimed();
    // Removes this editor's copy, after a write in progress (a normal end).
    void removeNow();

private:
    void schedule();
    void update();

    const TestDocument* m_test;
    RecoveryFolder m_folder;
    QTimer m_timer;
    quint64 m_copiedAt = 0;
};
