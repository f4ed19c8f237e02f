// The editor and the plugins' helper outlive a file-size limit: both ignore
// SIGXFSZ, so a write past the limit fails with a message (see
// tst_testfile_save) instead of ending the program with the user's test.
#include <QFile>
#include <QProcess>
#include <QTest>

#include <csignal>

namespace
{

// Whether the running process ignores SIGXFSZ, from its signal mask in /proc.
bool ignoresFileSizeSignal(qint64 pid)
{
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly))
        return false;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("SigIgn:")) {
            bool ok = false;
            const quint64 mask = line.mid(7).trimmed().toULongLong(&ok, 16);
            return ok && (mask & (quint64(1) << (SIGXFSZ - 1)));
        }
    }
    return false;
}

} // namespace

class FileSizeSignalTest : public QObject
{
    Q_OBJECT

private slots:
    void programsIgnoreIt_data()
    {
        QTest::addColumn<QString>("program");
        QTest::newRow("editor") << QStringLiteral("vorkel");
        // It waits for its request on standard input, which stays open.
        QTest::newRow("plugin helper") << QStringLiteral("vorkel-plugin-host");
    }

    void programsIgnoreIt()
    {
        QFETCH(QString, program);
        QProcess process;
        process.setProgram(QStringLiteral(VORKEL_PROGRAM_DIR "/") + program);
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        process.setProcessEnvironment(env);
        // Starts from the default action, whatever this test was started with:
        // an ignored signal would be inherited and prove nothing.
        process.setChildProcessModifier([] { std::signal(SIGXFSZ, SIG_DFL); });
        process.start();
        QVERIFY2(process.waitForStarted(), qPrintable(process.errorString()));
        QTRY_VERIFY_WITH_TIMEOUT(ignoresFileSizeSignal(process.processId()), 60000);
        QCOMPARE(process.state(), QProcess::Running);
        process.kill();
        process.waitForFinished();
    }
};

QTEST_GUILESS_MAIN(FileSizeSignalTest)
#include "tst_filesizesignal.moc"
