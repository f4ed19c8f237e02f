// Start-up to the visible main window, each run a fresh process timed from its
// start to the first expose of its window, beside a bare Qt Widgets window in
// the same run: with no plugin, with 7 plugins installed, and with 7 of which
// one never returns from ExportName (the window must still show within a
// second). Beside them the floor of a window like the editor's: a bare main
// window with a menu bar, which needs a font before it can be sized and so pays
// the font configuration, the font database and the first font, none of which
// the bare window, with no text at all, ever loads. Runs under an Xvfb of its
// own when there is one, else offscreen, with a session bus of its own when
// dbus-daemon is installed, as on a desktop: without one the toolkit's
// accessibility support, woken by the first text box, tries to launch a bus,
// which no desktop session pays. Prints medians, ratios against the bare
// window, and the load; beside them the CPU time of each run's processes (the
// program and the helpers it collected), which a busy machine disturbs far
// less.
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <algorithm>
#include <map>
#include <sys/resource.h>

namespace
{

constexpr int kRounds = 15;
constexpr int kWarmUp = 2;

QString loadAverage()
{
    QFile f(QStringLiteral("/proc/loadavg"));
    return f.open(QIODevice::ReadOnly) ? QString::fromLatin1(f.readAll()).section(u' ', 0, 2)
                                       : QStringLiteral("?");
}

// An X server for the runs: a display number, or empty when there is none.
class Display
{
public:
    Display()
    {
        if (QStandardPaths::findExecutable(QStringLiteral("Xvfb")).isEmpty())
            return;
        const QString numberFile = m_dir.filePath(QStringLiteral("display"));
        // Not reset when its last client leaves, as a desktop's server never
        // is: a reset after each run would be paid by the next run's start.
        m_server.start(QStringLiteral("sh"),
                       {QStringLiteral("-c"),
                        QStringLiteral("exec Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten "
                                       "tcp -noreset 3>\"$0\""),
                        numberFile});
        for (int i = 0; i < 100 && m_number.isEmpty(); ++i) {
            QThread::msleep(50);
            QFile f(numberFile);
            if (f.open(QIODevice::ReadOnly))
                m_number = QString::fromLatin1(f.readAll()).trimmed();
        }
    }
    ~Display()
    {
        m_server.terminate();
        m_server.waitForFinished();
    }
    QString name() const { return m_number.isEmpty() ? QString() : u':' + m_number; }

private:
    QTemporaryDir m_dir;
    QProcess m_server;
    QString m_number;
};

// CPU time, in ms, of every child process collected so far.
double childrenCpuMs()
{
    rusage usage{};
    getrusage(RUSAGE_CHILDREN, &usage);
    return (double(usage.ru_utime.tv_sec) + double(usage.ru_stime.tv_sec)) * 1e3 +
           (double(usage.ru_utime.tv_usec) + double(usage.ru_stime.tv_usec)) / 1e3;
}

// A session bus for the runs: its address, or empty when there is none.
class SessionBus
{
public:
    SessionBus()
    {
        if (QStandardPaths::findExecutable(QStringLiteral("dbus-daemon")).isEmpty())
            return;
        m_daemon.start(QStringLiteral("dbus-daemon"),
                       {QStringLiteral("--session"), QStringLiteral("--nofork"),
                        QStringLiteral("--print-address")});
        if (m_daemon.waitForReadyRead(5000))
            m_address = QString::fromLocal8Bit(m_daemon.readLine()).trimmed();
    }
    ~SessionBus()
    {
        m_daemon.terminate();
        m_daemon.waitForFinished();
    }
    QString address() const { return m_address; }

private:
    QProcess m_daemon;
    QString m_address;
};

struct Case {
    QString name;
    QString program;
    QStringList arguments;
};

} // namespace

class BenchStartup : public QObject
{
    Q_OBJECT
private slots:
    void startup();
};

void BenchStartup::startup()
{
    Display display;
    SessionBus bus;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    if (!bus.address().isEmpty())
        env.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), bus.address());
    if (display.name().isEmpty()) {
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    } else {
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        env.insert(QStringLiteral("DISPLAY"), display.name());
    }

    // Program folders: none, 7 copies of the shipped plugin, 6 and one that hangs.
    QTemporaryDir none, seven, hanging;
    const QString html = QStringLiteral(VORKEL_PROGRAM_DIR "/plugins/html.xpl");
    for (QTemporaryDir* d : {&none, &seven, &hanging})
        QVERIFY(QDir(d->path()).mkpath(QStringLiteral("plugins")));
    for (int i = 1; i <= 7; ++i) {
        QVERIFY(QFile::copy(html, seven.filePath(QStringLiteral("plugins/html%1.xpl").arg(i))));
        if (i < 7)
            QVERIFY(
                QFile::copy(html, hanging.filePath(QStringLiteral("plugins/html%1.xpl").arg(i))));
    }
    QVERIFY(QFile::copy(QStringLiteral(VORKEL_FIXTURE_PLUGINS "/hangname.xpl"),
                        hanging.filePath(QStringLiteral("plugins/hangname.xpl"))));

    const QString helpers = QStringLiteral(VORKEL_PROGRAM_DIR);
    const QList<Case> cases = {
        {QStringLiteral("bare Qt Widgets window"), QStringLiteral(STARTUP_BARE), {}},
        {QStringLiteral("bare main window, menu bar"), QStringLiteral(STARTUP_MENUBAR), {}},
        {QStringLiteral("editor, no plugin"),
         QStringLiteral(STARTUP_EDITOR),
         {none.path(), helpers}},
        {QStringLiteral("editor, 7 plugins"),
         QStringLiteral(STARTUP_EDITOR),
         {seven.path(), helpers}},
        {QStringLiteral("editor, 7 plugins, one hangs"),
         QStringLiteral(STARTUP_EDITOR),
         {hanging.path(), helpers}},
    };

    const QString loadBefore = loadAverage();
    std::map<QString, QList<double>> times;
    std::map<QString, QList<double>> cpuTimes;
    // Rounds interleave the cases, so that a change in the machine's load
    // reaches all of them alike.
    for (int round = 0; round < kWarmUp + kRounds; ++round) {
        for (const Case& c : cases) {
            QProcess process;
            process.setProcessEnvironment(env);
            process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
            const double cpuBefore = childrenCpuMs();
            QElapsedTimer clock;
            clock.start();
            process.start(c.program, c.arguments);
            QVERIFY2(process.waitForReadyRead(30000), qPrintable(c.name));
            const double ms = double(clock.nsecsElapsed()) / 1e6;
            QCOMPARE(process.readAllStandardOutput(), QByteArray("shown\n"));
            QVERIFY2(process.waitForFinished(30000), qPrintable(c.name));
            if (round >= kWarmUp) {
                times[c.name] << ms;
                cpuTimes[c.name] << childrenCpuMs() - cpuBefore;
            }
        }
    }
    const QString loadAfter = loadAverage();

    auto median = [](QList<double> v) {
        std::sort(v.begin(), v.end());
        return v.at(v.size() / 2);
    };
    const double bare = median(times[cases.first().name]);
    const double bareCpu = median(cpuTimes[cases.first().name]);
    const double menuBar = median(times[cases.at(1).name]);
    qInfo().noquote() << QStringLiteral(
                             "Start-up to the visible window, median of %1 runs (%2, %3):")
                             .arg(kRounds)
                             .arg(display.name().isEmpty() ? QStringLiteral("offscreen")
                                                           : QStringLiteral("Xvfb"),
                                  bus.address().isEmpty() ? QStringLiteral("no session bus")
                                                          : QStringLiteral("session bus"));
    for (const Case& c : cases) {
        const double m = median(times[c.name]);
        const double cpu = median(cpuTimes[c.name]);
        qInfo().noquote() << QStringLiteral("  %1  %2 ms  %3 x bare  %8 x menu bar  (min %4 ms, "
                                            "max %5 ms)  CPU %6 ms  %7 x bare")
                                 .arg(c.name, -30)
                                 .arg(m, 7, 'f', 1)
                                 .arg(m / bare, 5, 'f', 2)
                                 .arg(*std::min_element(times[c.name].begin(), times[c.name].end()),
                                      0, 'f', 1)
                                 .arg(*std::max_element(times[c.name].begin(), times[c.name].end()),
                                      0, 'f', 1)
                                 .arg(cpu, 6, 'f', 1)
                                 .arg(cpu / bareCpu, 5, 'f', 2)
                                 .arg(m / menuBar, 5, 'f', 2);
    }
    qInfo().noquote() << QStringLiteral("  load average before: %1, after: %2, cores: %3")
                             .arg(loadBefore, loadAfter)
                             .arg(QThread::idealThreadCount());
}

QTEST_GUILESS_MAIN(BenchStartup)
#include "bench_startup.moc"
