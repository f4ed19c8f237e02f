// vorkel-tool plugins and export, run as a user would run them, with the
// shipped plugins in the program folder and the helper beside the tool.
#include "pluginfolder.h"
#include "testfiles.h"
#include "zipentries.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

namespace
{

// commandLineErrors() changes the current folder before it calls run(), so the directory macros
// must expand to absolute paths. Each macro is a string literal that the compiler joins to the
// literal after it.
const QString kTool = QStringLiteral(VORKEL_PROGRAM_DIR "/vorkel-tool");
const QString kPlugins = QStringLiteral(VORKEL_PROGRAM_DIR "/plugins/");
// The fixture paths below are built from this value at start-up, so it has to stay above them:
// constants in one source file are initialized from top to bottom.
const QString kData = QStringLiteral(VORKEL_TEST_DATA "/");
const QString kGolden = QStringLiteral(VORKEL_TEST_DATA "/golden/");
// Questions of every kind: see the file.
const QString kFixture = kData + QStringLiteral("export.xtest");
// Only questions with one right answer, for Aiken.
const QString kOneRight = kData + QStringLiteral("export-oneright.xtest");

// The outcome of one tool run. The exit code stays -1, with both texts empty, unless the process
// ended by itself, so a crash or a timeout can never pass for the 0, 1 or 2 that the tests expect.
struct Run {
    int exitCode = -1;
    QString out;
    QString err;
};

// Starts the tool, blocks until it ends and only then reads both streams. QProcess buffers them
// while waiting, so long output does not stall the tool, and it keeps them apart, which lets a
// test demand that one of them is empty.
Run run(const QStringList& args)
{
    QProcess process;
    process.start(kTool, args);
    Run r;
    // A tool that cannot be started makes the wait return false, as does one still running after
    // 120000 ms, two minutes. The exit status is checked too because exitCode() means nothing
    // after a crash.
    if (!process.waitForFinished(120000) || process.exitStatus() != QProcess::NormalExit)
        return r;
    r.exitCode = process.exitCode();
    r.out = QString::fromUtf8(process.readAllStandardOutput());
    r.err = QString::fromUtf8(process.readAllStandardError());
    return r;
}

// Builds the whole command line, with extra placed before the test file. With --one-right in extra
// it reads: export --plugin PLUGIN --one-right TEST -o OUT.
Run exportTest(const QString& plugin, const QString& test, const QString& out,
               const QStringList& extra = {})
{
    return run(QStringList{QStringLiteral("export"), QStringLiteral("--plugin"), plugin} + extra +
               QStringList{test, QStringLiteral("-o"), out});
}

// The files under folder, by path relative to it.
QMap<QString, QByteArray> filesUnder(const QString& folder)
{
    // A QMap sorts by path, so its keys can be compared with those of another map whatever order
    // the folder is walked in.
    QMap<QString, QByteArray> files;
    QDirIterator it(folder, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        // The relative path uses forward slashes, as zip entry names do:
        // golden/qti/imsmanifest.xml is stored under "imsmanifest.xml".
        files.insert(QDir(folder).relativeFilePath(path), ReadFileBytes(path));
    }
    return files;
}

} // namespace

// Qt Test runs these slots in the order they are declared. A slot ending in _data is not a test
// itself: it runs before the slot of the same name, which is then called once for each row it
// added.
class TestToolExport : public QObject
{
    Q_OBJECT

private slots:
    void listsShippedPlugins();
    void goldenFiles_data();
    void goldenFiles();
    void htmlPage();
    void pdfSheet();
    void refusalsWriteNothing_data();
    void refusalsWriteNothing();
    void passesTestAndOption();
    void commandLineErrors_data();
    void commandLineErrors();
    void exportHelp_data();
    void exportHelp();
};

// Expects one line per plugin on standard output, a display name and a path with a tab between
// them. Names and files are gathered first and checked afterwards, so the order of the lines does
// not matter.
void TestToolExport::listsShippedPlugins()
{
    const Run r = run({QStringLiteral("plugins")});
    QCOMPARE(r.exitCode, 0);
    QVERIFY2(r.err.isEmpty(), qPrintable(r.err));
    QMap<QString, QString> files; // display name -> file name
    // The output ends in a newline, and without SkipEmptyParts the empty piece after it would fail
    // the field count.
    for (const QString& line : r.out.split(u'\n', Qt::SkipEmptyParts)) {
        const QStringList fields = line.split(u'\t');
        // This has to come before fields[1] is read: a failed QCOMPARE leaves the function, so a
        // line without a tab is reported instead of indexing past the end.
        QCOMPARE(fields.size(), 2);
        QVERIFY2(QFileInfo(fields[1]).isFile(), qPrintable(line));
        files.insert(fields[0], QFileInfo(fields[1]).fileName());
    }
    // value() gives an empty string for a display name that is not listed, so a missing plugin
    // shows up as a mismatch here.
    QCOMPARE(files.value(QStringLiteral("Moodle GIFT (.txt)")), QStringLiteral("gift.xpl"));
    QCOMPARE(files.value(QStringLiteral("Moodle XML (.xml)")), QStringLiteral("moodlexml.xpl"));
    QCOMPARE(files.value(QStringLiteral("Aiken (.txt)")), QStringLiteral("aiken.xpl"));
    QCOMPARE(files.value(QStringLiteral("QTI 2.1 package (.zip)")), QStringLiteral("qti.xpl"));
    QCOMPARE(files.value(QStringLiteral("QTI 1.2 package for Canvas (.zip)")),
             QStringLiteral("qti12.xpl"));
    // Looked up by file name alone, so the display name of this plugin is left open.
    QVERIFY(files.values().contains(QStringLiteral("html.xpl")));
    // Every plugin the build ships.
    for (const QString& name : QStringLiteral(VORKEL_SHIPPED_PLUGINS).split(u','))
        QVERIFY2(files.values().contains(name + QStringLiteral(".xpl")), qPrintable(name));
}

// Each row is a successful export: a plugin, a test, the expected result and pieces of text that
// must appear among the messages. The column names and types must match the QFETCH lines in
// goldenFiles().
void TestToolExport::goldenFiles_data()
{
    QTest::addColumn<QString>("plugin");
    QTest::addColumn<QString>("test");
    QTest::addColumn<QString>("golden"); // a file, or a folder with a zip's entries
    QTest::addColumn<QStringList>("messages");

    // Every Moodle format leaves out the question without a right answer and says so.
    const QStringList leftOut{QStringLiteral("Question 3 (Which number is negative?)")};
    // The plugin named by file name, display name and path alike.
    QTest::newRow("GIFT") << QStringLiteral("gift") << kFixture << QStringLiteral("gift.txt")
                          << (leftOut + QStringList{QStringLiteral("left out of the GIFT file")});
    QTest::newRow("Moodle XML") << QStringLiteral("Moodle XML (.xml)") << kFixture
                                << QStringLiteral("moodle.xml")
                                << (leftOut + QStringList{QStringLiteral("Moodle XML file")});
    // Aiken holds a text on one line and says whose lines it joined.
    QTest::newRow("Aiken") << QStringLiteral("aiken") << kOneRight << QStringLiteral("aiken.txt")
                           << QStringList{
                                  QStringLiteral("joined with spaces"),
                                  QStringLiteral("Question 1 (Capital of France? Pick one.)"),
                                  QStringLiteral("Question 3 (A & B")};
    // The golden value names a folder here, which makes goldenFiles() open the output as a zip and
    // compare it entry by entry.
    QTest::newRow("QTI") << kPlugins + QStringLiteral("qti.xpl") << kFixture
                         << QStringLiteral("qti")
                         << (leftOut + QStringList{QStringLiteral("left out of the package")});
    QTest::newRow("QTI 1.2") << QStringLiteral("QTI 1.2 package for Canvas (.zip)") << kFixture
                             << QStringLiteral("qti12")
                             << (leftOut + QStringList{QStringLiteral("left out of the package")});
}

void TestToolExport::goldenFiles()
{
    QFETCH(QString, plugin);
    QFETCH(QString, test);
    QFETCH(QString, golden);
    QFETCH(QStringList, messages);

    QTemporaryDir dir;
    // The name has no extension, and the last check wants exactly this name in the folder, so the
    // tool must use the path as given and add no suffix.
    const QString out = dir.filePath(QStringLiteral("out"));
    const Run r = exportTest(plugin, test, out);
    QVERIFY2(r.exitCode == 0, qPrintable(r.err));
    // Notes about left out or joined text arrive on standard error although the exit code is 0.
    // Other text beside the expected pieces is tolerated.
    for (const QString& m : messages)
        QVERIFY2(r.err.contains(m), qPrintable(r.err));
    // A row without expected messages demands silence, so an unforeseen warning fails it.
    if (messages.isEmpty())
        QVERIFY2(r.err.isEmpty(), qPrintable(r.err));

    const QString goldenPath = kGolden + golden;
    // What lies on disk picks the comparison: gift.txt is a file and is compared as one text, qti
    // is a folder and is compared as a package.
    if (QFileInfo(goldenPath).isDir()) {
        QStringList order;
        // The map is sorted by name and so loses the archive's own sequence; order keeps it for
        // the check that the manifest comes first.
        QMap<QString, QByteArray> entries = ZipEntries(out, &order);
        QCOMPARE(order.value(0), QStringLiteral("imsmanifest.xml"));
        // Every identifier starts with one made for this export from a random
        // UUID; the golden files have "vorkel-PACKAGE" in its place, and
        static const QRegularExpression packageId(QStringLiteral(
            "identifier=\"(vorkel-[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-"
            "[0-9a-f]{12})-manifest\""));
        // The capture stops before "-manifest", leaving the bare identifier, so the same string
        // can be found wherever another ending follows it.
        const QRegularExpressionMatch id =
            packageId.match(QString::fromUtf8(entries.value(QStringLiteral("imsmanifest.xml"))));
        // Without a match captured(1) is empty and the replacements below would have no identifier
        // to look for, so the test has to stop here.
        QVERIFY(id.hasMatch());
        // in the entries' names too (a folder per quiz, named after it).
        QMap<QString, QByteArray> named;
        // The keys of a QMap cannot be changed in place, so the renamed entries go into a second
        // map, which also sorts them by their new names. Names and contents are both copied before
        // the replacement.
        for (auto it = entries.begin(); it != entries.end(); ++it)
            named.insert(
                QString(it.key()).replace(id.captured(1), QStringLiteral("vorkel-PACKAGE")),
                QByteArray(it.value()).replace(id.captured(1).toUtf8(), "vorkel-PACKAGE"));
        entries = named;
        const QMap<QString, QByteArray> expected = filesUnder(goldenPath);
        // Comparing the names first catches missing and surplus entries alike; after that, walking
        // the expected files covers the whole package.
        QCOMPARE(entries.keys(), expected.keys());
        for (auto it = expected.begin(); it != expected.end(); ++it)
            QCOMPARE(QString::fromUtf8(entries.value(it.key())), QString::fromUtf8(it.value()));
    } else {
        QCOMPARE(QString::fromUtf8(ReadFileBytes(out)),
                 QString::fromUtf8(ReadFileBytes(goldenPath)));
    }
    // Nothing beside the output: the side file the plugin writes first is gone.
    QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
             QStringList{QStringLiteral("out")});
}

void TestToolExport::htmlPage()
{
    QTemporaryDir dir;
    const QString out = dir.filePath(QStringLiteral("page.html"));
    const Run r = exportTest(QStringLiteral("html"), kOneRight, out);
    QVERIFY2(r.exitCode == 0, qPrintable(r.err));
    const QString page = QString::fromUtf8(ReadFileBytes(out));
    QVERIFY(page.contains(QStringLiteral("<html")));
    // The Cyrillic text must stand in the page as UTF-8 characters; numeric references such as
    // &#1057; for its first letter would fail.
    QVERIFY(page.contains(QStringLiteral("Столица России?")));
}

// Through the helper, which runs a graphical application: the plugin draws
// with it, and the sheet ends with the key.
void TestToolExport::pdfSheet()
{
    QTemporaryDir dir;
    const QString out = dir.filePath(QStringLiteral("sheet.pdf"));
    const Run r = exportTest(QStringLiteral("Printable test (PDF)"), kFixture, out);
    QVERIFY2(r.exitCode == 0, qPrintable(r.err));
    const QByteArray pdf = ReadFileBytes(out);
    QVERIFY(pdf.startsWith("%PDF-"));
    // trimmed() allows for a line break after the end marker.
    QVERIFY(pdf.trimmed().endsWith("%%EOF"));
    QProcess text;
    // pdftotext must be installed and on the search path. The final "-" sends the extracted text
    // to standard output, where the test reads it.
    text.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), out, QStringLiteral("-")});
    QVERIFY(text.waitForFinished(60000) && text.exitCode() == 0);
    // simplified() turns every run of spaces and line breaks into one space, so a question that
    // wraps in the layout is still found as one phrase.
    const QString sheet = QString::fromUtf8(text.readAllStandardOutput()).simplified();
    QVERIFY2(sheet.contains(QStringLiteral("Which number is negative?")), qPrintable(sheet));
    // The key is a file of its own beside the sheet, and the message says so.
    QVERIFY(!sheet.contains(QStringLiteral("Answer key")));
    // The key's name comes from the output's, with the addition placed before the extension:
    // sheet.pdf gives "sheet (answer key).pdf".
    const QString keyFile = dir.filePath(QStringLiteral("sheet (answer key).pdf"));
    QVERIFY2(r.err.contains(keyFile), qPrintable(r.err));
    QProcess keyText;
    keyText.start(QStringLiteral("pdftotext"),
                  {QStringLiteral("-layout"), keyFile, QStringLiteral("-")});
    QVERIFY(keyText.waitForFinished(60000) && keyText.exitCode() == 0);
    const QString key = QString::fromUtf8(keyText.readAllStandardOutput()).simplified();
    QVERIFY2(key.startsWith(QStringLiteral("Answer key")), qPrintable(key));
    // Question 3 has no right answer. The Moodle and QTI exports leave it out, while here it is
    // printed and the key says so under its number.
    QVERIFY(key.contains(QStringLiteral("3. no right answer")));
}

// Each row is an export that must fail with exit code 1. The last column lists text that must not
// appear, which guards against blaming the wrong question or giving the wrong cause.
void TestToolExport::refusalsWriteNothing_data()
{
    QTest::addColumn<QString>("plugin");
    QTest::addColumn<QString>("test");
    QTest::addColumn<QString>("output"); // relative to a fresh folder
    QTest::addColumn<QStringList>("messages");
    QTest::addColumn<QStringList>("notInMessages");

    // One run names all the offending questions, 2, 3 and 4, while 1 and 5 must go unmentioned.
    QTest::newRow("Aiken, questions without one right answer")
        << QStringLiteral("aiken") << kFixture << QStringLiteral("old.txt")
        << QStringList{QStringLiteral("Menu item Options->Only one right answer"),
                       QStringLiteral("Question 2 (Какие города — столицы?)"),
                       QStringLiteral("Question 3 (Which number is negative?)"),
                       QStringLiteral("Question 4 (Which are even? \"quoted\" ]]> --)"),
                       QStringLiteral("aiken.xpl wrote nothing")}
        << QStringList{QStringLiteral("Question 1"), QStringLiteral("Question 5")};
    // The parent folder does not exist, and the comparison of folder listings afterwards proves
    // that it was not created.
    QTest::newRow("GIFT, folder missing")
        << QStringLiteral("gift") << kOneRight << QStringLiteral("missing/out.txt")
        << QStringList{QStringLiteral("Cannot write"), QStringLiteral("No such file or directory"),
                       QStringLiteral("gift.xpl wrote nothing")}
        << QStringList{};
    QTest::newRow("QTI, output is a folder")
        << QStringLiteral("qti") << kOneRight << QStringLiteral("folder")
        << QStringList{QStringLiteral("Cannot write"), QStringLiteral("qti.xpl wrote nothing")}
        << QStringList{};
    // The crash has to stay in the plugin host: the tool itself must survive to report it and
    // return 1, since run() would give -1 if the tool died too.
    QTest::newRow("plugin crashes")
        << QStringLiteral("crash") << kOneRight << QStringLiteral("old.txt")
        << QStringList{QStringLiteral("crash.xpl: the plugin host crashed")} << QStringList{};
    QTest::newRow("plugin throws")
        << QStringLiteral("throw") << kOneRight << QStringLiteral("old.txt")
        << QStringList{QStringLiteral("raised an exception")} << QStringList{};
    QTest::newRow("no ExportTest")
        << QStringLiteral("noexport") << kOneRight << QStringLiteral("old.txt")
        << QStringList{QStringLiteral("has no ExportTest")} << QStringList{};
    // A test that cannot be opened: the cause alone, no place in the file.
    QTest::newRow("test file not read")
        << QStringLiteral("gift") << kData + QStringLiteral("missing.xtest")
        << QStringLiteral("old.txt")
        << QStringList{QStringLiteral("missing.xtest: No such file or directory\n")}
        << QStringList{QStringLiteral("Line:"), QStringLiteral("\n\n")};
    // A file that exists but cannot be replaced is not "missing".
    QTest::newRow("output in /proc")
        << QStringLiteral("gift") << kOneRight << QStringLiteral("/proc/version")
        << QStringList{QStringLiteral("Cannot write /proc/version"),
                       QStringLiteral("gift.xpl wrote nothing")}
        << QStringList{QStringLiteral("Cannot write /proc/version:\nNo such file or directory")};
    // The loader's own reason, as the helper sends it.
    QTest::newRow("plugin does not load")
        << QStringLiteral("broken") << kOneRight << QStringLiteral("old.txt")
        << QStringList{QStringLiteral("broken.xpl: the plugin library did not load: "),
                       QStringLiteral("broken.xpl: file too short")}
        << QStringList{};
}

void TestToolExport::refusalsWriteNothing()
{
    QFETCH(QString, plugin);
    QFETCH(QString, test);
    QFETCH(QString, output);
    QFETCH(QStringList, messages);
    QFETCH(QStringList, notInMessages);

    PluginFolder fixtures; // the misbehaving fixture plugins, named by path
    // Replaces a fixture's name by its path. "broken" is a file added on the spot, other names are
    // offered to addFixture(), and one it does not accept stays as written for the tool to look
    // up. A fixture that failed to build up would thus be an unknown plugin, with exit code 2
    // instead of 1.
    if (plugin == u"broken" && fixtures.addFile(QStringLiteral("broken.xpl")))
        plugin = fixtures.path(QStringLiteral("broken.xpl"));
    else if (fixtures.addFixture(plugin))
        plugin = fixtures.path(plugin + QStringLiteral(".xpl"));
    QTemporaryDir dir;
    // The target of the row whose output is a folder. It is made for every row, so it belongs to
    // the listing taken below.
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("folder")));
    // An older export in place stays as it was.
    const QByteArray old = "older export\n";
    QVERIFY(WriteFileBytes(dir.filePath(QStringLiteral("old.txt")), old));
    // Taken after the set-up and before the export, so any difference later comes from the tool or
    // the plugin.
    const QStringList before =
        QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);

    // A relative output such as old.txt lands in the fresh folder, while /proc/version is passed
    // as it is.
    const Run r = exportTest(plugin, test, output.startsWith(u'/') ? output : dir.filePath(output));
    // 1 stands for an export that was tried and failed; mistakes in the command line give 2, as
    // commandLineErrors() checks.
    QCOMPARE(r.exitCode, 1);
    for (const QString& m : messages)
        QVERIFY2(r.err.contains(m), qPrintable(r.err));
    for (const QString& m : notInMessages)
        QVERIFY2(!r.err.contains(m), qPrintable(r.err));
    // The listing below compares names only, so the old file's bytes need a check of their own.
    QCOMPARE(ReadFileBytes(dir.filePath(QStringLiteral("old.txt"))), old);
    QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
             before);
}

// Exports the same test with and without --one-right and reads from the record what reached the
// plugin. The option must change the flag and leave the title, alert, program name and questions
// as they are.
void TestToolExport::passesTestAndOption()
{
    // The recording fixture writes what it receives beside itself, not to OUT.
    PluginFolder fixtures;
    QVERIFY(fixtures.addFixture(QStringLiteral("record")));
    const QString plugin = fixtures.path(QStringLiteral("record.xpl"));
    const QString record = plugin + QStringLiteral(".record");
    QTemporaryDir dir;
    for (const bool oneRight : {true, false}) {
        const Run r =
            exportTest(plugin, kOneRight, dir.filePath(QStringLiteral("out")),
                       oneRight ? QStringList{QStringLiteral("--one-right")} : QStringList{});
        // The plugin runs to its end, yet the export counts as failed because OUT was not written.
        QCOMPARE(r.exitCode, 1);
        QVERIFY2(r.err.contains(QStringLiteral("record.xpl wrote nothing")), qPrintable(r.err));
        const QString got = QString::fromUtf8(ReadFileBytes(record));
        QVERIFY2(got.contains(oneRight ? QStringLiteral("one_right=1\n")
                                       : QStringLiteral("one_right=0\n")),
                 qPrintable(got));
        // The number before the colon is the length of the text, line break included: 15
        // characters, 2 for CR LF and 11 more make 28.
        QVERIFY(got.contains(QStringLiteral("title=28:Capitals & more\r\nsecond line\n")));
        // Counted the same way: 40 characters, 2 for CR LF and 35 more make 77.
        QVERIFY(got.contains(QStringLiteral("alert=77:Menu item Options->Only one right "
                                            "answer\r\nmust be checked! Examine your test!\n")));
        QVERIFY(got.contains(QStringLiteral("app=17:Vorkel 1.0 beta 3\n")));
        QVERIFY(got.contains(QStringLiteral("questions=3\n")));
        // The question's line break reaches the plugin as CR LF; joining the lines with a space,
        // as the Aiken export does, is left to the plugin.
        QVERIFY(got.contains(QStringLiteral("Capital of France?\r\nPick one.")));
        // Removed so that the second pass cannot read the first one's record. It also fails if
        // there was no record to remove.
        QVERIFY(QFile::remove(record));
    }
}

void TestToolExport::commandLineErrors_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("message");

    // A relative name on purpose: commandLineErrors() runs the tool in an empty folder, where a
    // file written by mistake would show.
    const QString out = QStringLiteral("never-written.txt");
    QTest::newRow("no plugin") << QStringList{QStringLiteral("export"), kOneRight,
                                              QStringLiteral("-o"), out}
                               << 2 << QStringLiteral("export needs --plugin");
    QTest::newRow("no output") << QStringList{QStringLiteral("export"), QStringLiteral("--plugin"),
                                              QStringLiteral("gift"), kOneRight}
                               << 2 << QStringLiteral("export needs -o OUT");
    QTest::newRow("two tests") << QStringList{QStringLiteral("export"),
                                              QStringLiteral("--plugin"),
                                              QStringLiteral("gift"),
                                              kOneRight,
                                              kFixture,
                                              QStringLiteral("-o"),
                                              out}
                               << 2 << QStringLiteral("exactly one test file");
    // An -o that ends the line gets its own message, different from the one for leaving -o out.
    QTest::newRow("-o without value")
        << QStringList{QStringLiteral("export"), QStringLiteral("--plugin"), QStringLiteral("gift"),
                       kOneRight, QStringLiteral("-o")}
        << 2 << QStringLiteral("-o needs a value");
    // The plugin, test and output are missing as well, but the unknown option is what must be
    // reported.
    QTest::newRow("unknown option")
        << QStringList{QStringLiteral("export"), QStringLiteral("--fast")} << 2
        << QStringLiteral("unknown option '--fast'");
    // "Moodle" only begins two display names, "Moodle GIFT (.txt)" and "Moodle XML (.xml)". A
    // partial name must not select either of them, and the message goes on to list what is
    // installed.
    QTest::newRow("unknown plugin")
        << QStringList{QStringLiteral("export"), QStringLiteral("--plugin"),
                       QStringLiteral("Moodle"), kOneRight,
                       QStringLiteral("-o"),     out}
        << 2 << QStringLiteral("no plugin 'Moodle'; installed: ");
    QTest::newRow("plugins with an argument")
        << QStringList{QStringLiteral("plugins"), QStringLiteral("all")} << 2
        << QStringLiteral("plugins takes no arguments");
}

void TestToolExport::exportHelp_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::newRow("export --help")
        << QStringList{QStringLiteral("export"), QStringLiteral("--help")};
    QTest::newRow("export -h") << QStringList{QStringLiteral("export"), QStringLiteral("-h")};
    // Help wins over the missing test file and output, which would otherwise end in exit code 2.
    QTest::newRow("--help among other arguments")
        << QStringList{QStringLiteral("export"), QStringLiteral("--plugin"), QStringLiteral("gift"),
                       QStringLiteral("--help")};
    // The general help must contain the export usage too, since this row goes through the same
    // checks.
    QTest::newRow("vorkel-tool --help") << QStringList{QStringLiteral("--help")};
}

// The export usage, saying that an existing output file is replaced.
void TestToolExport::exportHelp()
{
    QFETCH(QStringList, args);
    const Run r = run(args);
    QCOMPARE(r.exitCode, 0);
    QVERIFY2(r.err.isEmpty(), qPrintable(r.err));
    // Searched in the raw output, so the three spaces after "export" count.
    QVERIFY2(r.out.contains(QStringLiteral("export   --plugin NAME|FILE")), qPrintable(r.out));
    // simplified() lets the sentence match even where the help text wraps it.
    QVERIFY2(r.out.simplified().contains(QStringLiteral("An existing OUT is replaced")),
             qPrintable(r.out));
}

void TestToolExport::commandLineErrors()
{
    QFETCH(QStringList, args);
    QFETCH(int, exitCode);
    QFETCH(QString, message);
    // Relative output names land in the current folder, which must stay empty.
    QTemporaryDir dir;
    // The current folder belongs to the whole test process and is inherited by the tool. It is put
    // back before the first check, because a failing check returns at once and would leave later
    // tests in a folder that is about to be deleted.
    const QString before = QDir::currentPath();
    QDir::setCurrent(dir.path());
    const Run r = run(args);
    QDir::setCurrent(before);
    QCOMPARE(r.exitCode, exitCode);
    QVERIFY2(r.err.contains(message), qPrintable(r.err));
    // Complaints belong on standard error alone, so a script reading standard output gets nothing
    // from a failed call.
    QVERIFY(r.out.isEmpty());
    QVERIFY(QDir(dir.path()).isEmpty());
}

// This process needs no display, because the drawing for the PDF is done by the helper. The moc
// file is included below because a class with Q_OBJECT is defined in this source file.
QTEST_GUILESS_MAIN(TestToolExport)
#include "tst_tool_export.moc"
