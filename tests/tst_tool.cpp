// vorkel-tool, run as a user would run it from the program folder.
#include "testfiles.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

namespace
{

const QString kTool = QStringLiteral(VORKEL_PROGRAM_DIR "/vorkel-tool");
const QString kSample = QStringLiteral(VORKEL_TEST_DATA "/sample.xtest");

struct Run {
    int exitCode = -1;
    QString out;
    QString err;
};

Run run(const QStringList& args, const QString& folder = QString())
{
    QProcess process;
    process.setWorkingDirectory(folder);
    process.start(kTool, args);
    Run r;
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit)
        return r;
    r.exitCode = process.exitCode();
    r.out = QString::fromUtf8(process.readAllStandardOutput());
    r.err = QString::fromUtf8(process.readAllStandardError());
    return r;
}

} // namespace

class TestTool : public QObject
{
    Q_OBJECT

private slots:
    void checksGoodFile()
    {
        const Run r = run({QStringLiteral("check"), kSample});
        QCOMPARE(r.exitCode, 0);
        QCOMPARE(r.out, kSample + QStringLiteral(": ok, title \"Sample test\", 2 questions, "
                                                 "5 answers, 2 right answers\n"));
        QVERIFY(r.err.isEmpty());
    }

    void reportsEveryFile()
    {
        QTemporaryDir dir;
        const QString empty = WriteFileIn(dir, QStringLiteral("empty.xtest"), "<testing/>");
        const QString noAnswers = WriteFileIn(
            dir, QStringLiteral("noanswers.xtest"),
            "<testing title='Ünï'><quest questtext='q'><a><t>1</t></a></quest><quest/></testing>");
        const QString broken =
            WriteFileIn(dir, QStringLiteral("broken.xtest"), "<testing>\n<a></b>");
        const QString missing = dir.filePath(QStringLiteral("missing.xtest"));
        const Run r = run({QStringLiteral("check"), kSample, empty, noAnswers, broken, missing});
        QCOMPARE(r.exitCode, 1);
        const QStringList lines = r.out.split(u'\n');
        QCOMPARE(lines.size(), 6); // five lines and the end of the last
        QVERIFY(lines[0].startsWith(kSample + QStringLiteral(": ok,")));
        QCOMPARE(lines[1], empty + QStringLiteral(": Test does not contain any questions!"));
        QCOMPARE(lines[2], noAnswers + QStringLiteral(": Question without answers!"));
        QCOMPARE(lines[3], broken + QStringLiteral(": Opening and ending tag mismatch. | Line: 2 | "
                                                   "<a></b>"));
        QVERIFY2(lines[4].startsWith(missing + QStringLiteral(": Cannot read")),
                 qPrintable(lines[4]));
    }

    void singularCounts()
    {
        QTemporaryDir dir;
        const QString one =
            WriteFileIn(dir, QStringLiteral("one.xtest"),
                        "<testing title='T'><quest questtext='q'><a><t>x</t><f>0</f></a></quest>"
                        "</testing>");
        const Run r = run({QStringLiteral("check"), one});
        QCOMPARE(r.exitCode, 0);
        QCOMPARE(r.out, one + QStringLiteral(": ok, title \"T\", 1 question, 1 answer, "
                                             "0 right answers\n"));
    }

    void usage_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<int>("exitCode");
        QTest::newRow("--help") << QStringList{QStringLiteral("--help")} << 0;
        QTest::newRow("check --help")
            << QStringList{QStringLiteral("check"), QStringLiteral("--help")} << 0;
        QTest::newRow("nothing") << QStringList{} << 2;
        QTest::newRow("unknown command") << QStringList{QStringLiteral("fix"), kSample} << 2;
        QTest::newRow("check without files") << QStringList{QStringLiteral("check")} << 2;
        QTest::newRow("unknown option")
            << QStringList{QStringLiteral("check"), QStringLiteral("--fast"), kSample} << 2;
    }

    void usage()
    {
        QFETCH(QStringList, args);
        QFETCH(int, exitCode);
        const Run r = run(args);
        QCOMPARE(r.exitCode, exitCode);
        // Help goes to standard output; a usage error explains itself on standard error.
        const QString& text = exitCode == 0 ? r.out : r.err;
        QVERIFY2(text.contains(QStringLiteral("Usage: vorkel-tool check FILE...")),
                 qPrintable(text));
        if (exitCode == 0)
            QVERIFY(r.err.isEmpty());
        else
            QVERIFY(r.out.isEmpty());
    }

    void dashDashEndsOptions()
    {
        QTemporaryDir dir;
        const QString dashed = WriteFileIn(dir, QStringLiteral("-odd.xtest"), "<testing/>");
        QVERIFY(QFile::exists(dashed));
        QDir::setCurrent(dir.path());
        const Run r =
            run({QStringLiteral("check"), QStringLiteral("--"), QStringLiteral("-odd.xtest")});
        QCOMPARE(r.exitCode, 1);
        QCOMPARE(r.out, QStringLiteral("-odd.xtest: Test does not contain any questions!\n"));
    }
};

QTEST_GUILESS_MAIN(TestTool)
#include "tst_tool.moc"
