// vorkel-tool, run as a user would run it from the program folder.
#include "testfiles.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <cstdio>
#include <unistd.h>

namespace
{

// Starts the built tool as a child process and compares its exit code, standard output and
// standard error with what is expected. The helper run starts a program directly, while runBytes
// builds a shell script and hands that to run. The exit codes tested are 0 when the files are good
// or help was asked for, 1 when at least one file is not good, and 2 for wrong usage. Test files
// live in a QTemporaryDir made by the slot that needs them, so they vanish when it returns.
const QString kTool = QStringLiteral(VORKEL_PROGRAM_DIR "/vorkel-tool");
// The title and counts expected in several slots are those of this sample. The macro must expand
// to a string literal, as it is joined to the text beside it.
const QString kSample = QStringLiteral(VORKEL_TEST_DATA "/sample.xtest");

struct Run {
    // Stays -1 when the program did not finish normally. A normal exit on Unix gives 0 to 255, so
    // the two cannot be mixed up.
    int exitCode = -1;
    QString out;
    QString err;
};

// An empty folder leaves the child in this process's working directory, which dashDashEndsOptions
// relies on.
Run run(const QStringList& args, const QString& folder = QString(), const QString& program = kTool)
{
    QProcess process;
    process.setWorkingDirectory(folder);
    process.start(program, args);
    Run r;
    // waitForFinished is also false when the program could not start. After a crash it is true, so
    // the exit status is tested too. On a timeout the QProcess destructor kills the child.
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit)
        return r;
    r.exitCode = process.exitCode();
    r.out = QString::fromUtf8(process.readAllStandardOutput());
    r.err = QString::fromUtf8(process.readAllStandardError());
    return r;
}

// Runs the tool with arguments given as bytes, which QProcess cannot pass when
// they are not UTF-8: a shell builds each argument from octal escapes.
Run runBytes(const QList<QByteArray>& args, const QString& folder)
{
    QByteArray script;
    // After sh -c and the script, the next argument becomes $0, here kTool, so its path needs no
    // quoting. exec puts the tool in place of the shell, so the exit code is the tool's own.
    QByteArray call = "exec \"$0\"";
    for (qsizetype i = 0; i < args.size(); ++i) {
        QByteArray octal;
        // Without the cast a byte such as E9 could be a negative char. Short escapes like \12 end
        // correctly, as a backslash or the x follows and neither is an octal digit.
        for (const char c : args[i])
            octal += '\\' + QByteArray::number(static_cast<unsigned char>(c), 8);
        // The trailing x keeps a final line break from being eaten by $(...).
        const QByteArray var = "a" + QByteArray::number(i);
        // For the argument "a" at index 0 this adds a0=$(printf '\141x'); a0=${a0%x}; and the call
        // gains "$a0", quoted against splitting.
        script += var + "=$(printf '" + octal + "x'); " + var + "=${" + var + "%x}; ";
        call += " \"$" + var + "\"";
    }
    return run({QStringLiteral("-c"), QString::fromLatin1(script + call), kTool}, folder,
               QStringLiteral("/bin/sh"));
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
        // One bad file must not stop the others: each gets its line, in argument order, and the
        // exit code is 1 although the first is good.
        const Run r = run({QStringLiteral("check"), kSample, empty, noAnswers, broken, missing});
        QCOMPARE(r.exitCode, 1);
        const QStringList lines = r.out.split(u'\n');
        QCOMPARE(lines.size(), 6); // five lines and the end of the last
        QVERIFY(lines[0].startsWith(kSample + QStringLiteral(": ok,")));
        QCOMPARE(lines[1], empty + QStringLiteral(": Test does not contain any questions!"));
        QCOMPARE(lines[2], noAnswers + QStringLiteral(": Question without answers!"));
        // The three lines of an XML error are joined with " | " so that the file takes one line.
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
        // A good file follows the unknown option, yet it must not be reported on: usage() wants
        // standard output empty here.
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
        // No folder is passed to run here, so the tool inherits this one. A relative name is
        // needed, since a full path would not begin with a dash.
        QDir::setCurrent(dir.path());
        const Run r =
            run({QStringLiteral("check"), QStringLiteral("--"), QStringLiteral("-odd.xtest")});
        QCOMPARE(r.exitCode, 1);
        QCOMPARE(r.out, QStringLiteral("-odd.xtest: Test does not contain any questions!\n"));
        // Without "--" the name is an option, and the message says how to check it.
        const Run option = run({QStringLiteral("check"), QStringLiteral("-odd.xtest")});
        QCOMPARE(option.exitCode, 2);
        QVERIFY2(option.err.contains(QStringLiteral("put \"--\" before it")),
                 qPrintable(option.err));
        QVERIFY(option.err.contains(QStringLiteral("vorkel-tool check -- -draft.xtest")));
    }

    // Whatever a file's name holds, it is found by its bytes and reported on one line.
    void oddFileNames_data()
    {
        QTest::addColumn<QByteArray>("name");
        QTest::addColumn<QString>("shown");
        QTest::newRow("line break")
            << QByteArray("two\nlines.xtest") << QStringLiteral("two\\nlines.xtest");
        QTest::newRow("carriage return and tab")
            << QByteArray("a\rb\tc.xtest") << QStringLiteral("a\\rb\\tc.xtest");
        QTest::newRow("escape and delete")
            << QByteArray("\x1B[31m\x7F.xtest") << QStringLiteral("\\x1B[31m\\x7F.xtest");
        // The literals are split because a \x escape takes in the hex digits that follow, and b
        // and c are such digits. C2 85 is U+0085 and E2 80 A8 is U+2028, each shown with four
        // digits.
        QTest::newRow("next line and line separator") << QByteArray("a\xC2\x85"
                                                                    "b\xE2\x80\xA8"
                                                                    "c.xtest")
                                                      << QStringLiteral("a\\u0085b\\u2028c.xtest");
        QTest::newRow("trailing line break")
            << QByteArray("end.xtest\n") << QStringLiteral("end.xtest\\n");
        // Doubling keeps this name apart from one with a real line break, which is shown with a
        // single backslash.
        QTest::newRow("backslash doubled")
            << QByteArray("back\\n.xtest") << QStringLiteral("back\\\\n.xtest");
        QTest::newRow("Latin-1, not UTF-8")
            << QByteArray("\xE9t\xE9.xtest") << QStringLiteral("\\xE9t\\xE9.xtest");
        QTest::newRow("truncated UTF-8")
            << QByteArray("a\xD0.xtest") << QStringLiteral("a\\xD0.xtest");
        QTest::newRow("UTF-8 shown as it is") << QByteArray("Тест \xF0\x9F\x98\x80.xtest")
                                              << QString::fromUtf8("Тест \U0001F600.xtest");
    }

    void oddFileNames()
    {
        QFETCH(QByteArray, name);
        QFETCH(QString, shown);
        QTemporaryDir dir;
        QVERIFY(WriteFileBytes(dir.path() + u'/' + QString::fromLatin1("plain.xtest"),
                               ReadFileBytes(kSample)));
        // The name is made by its bytes, which QFile could not spell.
        const QByteArray path = QFile::encodeName(dir.path()) + '/' + name;
        QVERIFY(::rename(QFile::encodeName(dir.filePath("plain.xtest")).constData(),
                         path.constData()) == 0);

        // The same file is named before and after "--", so it must be found both ways and two
        // equal lines come out.
        const Run ok = runBytes({"check", name, "--", name}, dir.path());
        QCOMPARE(ok.exitCode, 0);
        const QString line = shown + QStringLiteral(": ok, title \"Sample test\", 2 questions, "
                                                    "5 answers, 2 right answers\n");
        QCOMPARE(ok.out, line + line);
        QVERIFY2(ok.err.isEmpty(), qPrintable(ok.err));

        // A missing file of such a name is reported on one line too, by that name.
        QVERIFY(::unlink(path.constData()) == 0);
        const Run missing = runBytes({"check", name}, dir.path());
        QCOMPARE(missing.exitCode, 1);
        // The name stands twice in this line, at its start and within the message, so a line break
        // left raw in either place would raise the count.
        QCOMPARE(missing.out.count(u'\n'), 1);
        QVERIFY2(missing.out.startsWith(shown + QStringLiteral(": Cannot read \"") + shown),
                 qPrintable(missing.out));
    }

    // Texts from the file are shown on one line as well.
    void controlCharactersInTitle()
    {
        QTemporaryDir dir;
        // Character references are used since XML parsing turns a literal tab or line break in an
        // attribute into a space. CR LF, LF and CR each become one " | ", while the tab is shown
        // as \t.
        const QString file = WriteFileIn(
            dir, QStringLiteral("t.xtest"),
            "<testing title='a&#9;b&#13;&#10;c&#10;d&#13;e'><quest questtext='q'><a><t>x</t>"
            "<f>0</f></a></quest></testing>");
        const Run r = run({QStringLiteral("check"), file});
        QCOMPARE(r.exitCode, 0);
        QCOMPARE(r.out, file + QStringLiteral(": ok, title \"a\\tb | c | d | e\", 1 question, "
                                              "1 answer, 0 right answers\n"));
    }

    void emptyName()
    {
        // An empty name counts as a bad file, with exit code 1, and not as a usage error; the
        // sample after it is still checked.
        const Run r = run({QStringLiteral("check"), QString(), kSample});
        QCOMPARE(r.exitCode, 1);
        QVERIFY2(r.err.isEmpty(), qPrintable(r.err)); // no warning from Qt
        const QStringList lines = r.out.split(u'\n');
        QCOMPARE(lines.size(), 3);
        QCOMPARE(lines[0], QStringLiteral(": Cannot read \"\": the file name is empty"));
        QVERIFY(lines[1].startsWith(kSample + QStringLiteral(": ok,")));
    }
};

QTEST_GUILESS_MAIN(TestTool)
#include "tst_tool.moc"
