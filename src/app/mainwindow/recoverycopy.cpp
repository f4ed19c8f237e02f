#include "mainwindow/recoverycopy.h"

#include "test/document.h"

namespace
{

// How long after a change the copy is written: well within two seconds, with
// time to spare for writing a long test.
constexpr int kCopyDelay = 1000;

} // namespace

RecoveryCopy::RecoveryCopy(const QString& folder, const TestDocument* test, QObject* parent)
    : QObject(parent), m_test(test), m_folder(folder)
{
    m_timer.setSingleShot(true);
    m_timer.setInterval(kCopyDelay);
    connect(&m_timer, &QTimer::timeout, this, &RecoveryCopy::update);
    if (!m_folder.keepsCopies())
        return;
    connect(test, &TestDocument::changed, this, &RecoveryCopy::schedule);
    connect(test, &TestDocument::saved, this, &RecoveryCopy::schedule);
}

void RecoveryCopy::schedule()
{
    // Not restarted by later changes: a copy follows within the delay of the
    // first change after the last copy, also while the user keeps typing.
    if (!m_timer.isActive())
        m_timer.start();
}

void RecoveryCopy::update()
{
    if (!m_test->unsaved()) {
        m_folder.remove();
        return;
    }
    if (m_folder.hasCopy() && m_copiedAt == m_test->count())
        return;
    if (m_folder.write(m_test->content()))
        m_copiedAt = m_test->count();
}

void RecoveryCopy::adoptClaimed()
{
    m_timer.stop();
    m_folder.adoptClaimed();
    m_copiedAt = m_test->count();
}

void RecoveryCopy::removeNow()
{
    m_timer.stop();
    m_folder.removeNow();
}
