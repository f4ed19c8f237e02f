// Aiken files read back: what the Aiken plugin exports comes back with the
// same texts and right answers (a table, and a randomised test with a fixed
// seed), every fault of a file is refused naming its line, a 10 MB line is
// refused without being kept, and vorkel-tool import writes the test file.
//
// What cannot round-trip: Aiken holds one line per text (line breaks become
// spaces), exactly one right answer per question, at most 26 answers, no
// title (the test is named after the file) and no blank answer.
#include "pluginexport.h"
#include "plugins/pluginimport.h"
#include "testfile/testfile.h"
#include "toolrun.h"

#include <QRandomGenerator>
#include <QtTest>

namespace
{

// Programs and helpers are both looked up in VORKEL_PROGRAM_DIR, a string literal set by the
// build. importBytes hands these paths to its imports; the tool test does not use them and starts
// vorkel-tool by its full path.
ProgramPaths shippedProgram()
{
    ProgramPaths paths = ProgramPathsIn(QStringLiteral(VORKEL_PROGRAM_DIR));
    paths.useHelpersIn(QStringLiteral(VORKEL_PROGRAM_DIR));
    return paths;
}

// A full path, joined at compile time from adjacent literals. The tool test passes it to --plugin
// once, and the bare name "aiken" elsewhere, so both ways to name a plugin are covered.
const QString kAiken = QStringLiteral(VORKEL_PROGRAM_DIR "/plugins/aiken.xpl");

// True only when the file opened and took all the bytes. WriteOnly empties an existing file first,
// which lets the tool test reuse one input path. The QFile closes on return, so the bytes are
// written out before an importer opens the path.
bool writeFile(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

// The file name matters as much as the bytes, because the import takes the test's title from it.
// The temporary directory is deleted on return, so a caller can look only at the result, not at
// the file.
PluginImportResult importBytes(const QByteArray& bytes, const QString& name = "bank.txt")
{
    QTemporaryDir dir;
    const QString path = dir.filePath(name);
    if (!writeFile(path, bytes))
        return {};
    return ImportWithPlugin(shippedProgram(), kAiken, path);
}

// Empty when the two lists hold the same texts and right flags; else the first difference.
QString difference(const TQuests& got, const TQuests& expected)
{
    // Sizes are compared first, here and again for the answers of each question, so that one index
    // can serve both lists below without running past the end of the shorter one.
    if (got.size() != expected.size())
        return QStringLiteral("%1 questions where %2 were expected")
            .arg(got.size())
            .arg(expected.size());
    for (qsizetype i = 0; i < got.size(); ++i) {
        // Texts and answers are compared by position, so a changed order counts as a difference
        // too. Both texts go into the message with a single arg call: a "%1" inside the first text
        // is then not taken for the placeholder of the second.
        if (got[i].Text != expected[i].Text)
            return QStringLiteral("question %1: \"%2\" for \"%3\"")
                .arg(i + 1)
                .arg(got[i].Text, expected[i].Text);
        if (got[i].Answers.size() != expected[i].Answers.size())
            return QStringLiteral("question %1: %2 answers").arg(i + 1).arg(got[i].Answers.size());
        for (qsizetype k = 0; k < got[i].Answers.size(); ++k)
            if (got[i].Answers[k].Text != expected[i].Answers[k].Text ||
                got[i].Answers[k].IsRight != expected[i].Answers[k].IsRight)
                return QStringLiteral("question %1, answer %2: \"%3\" (%4)")
                    .arg(i + 1)
                    .arg(k + 1)
                    .arg(got[i].Answers[k].Text)
                    .arg(got[i].Answers[k].IsRight);
    }
    return {};
}

// Exports the questions with the Aiken plugin and imports the file it wrote.
PluginImportResult exportAndImport(const TQuests& questions)
{
    // ExportCase gives back the bytes of the written file and the plugin's messages. When nothing
    // was written, the messages go to the log, since the empty result returned then does not tell
    // why the export failed.
    const PluginExport exported = ExportCase(QStringLiteral("aiken.xpl"), questions);
    if (!exported.written) {
        qWarning() << "not exported:" << exported.messages;
        return {};
    }
    // The name has a space and a digit before its suffix; roundTrip expects exactly "Chemistry 2"
    // back as the title.
    return importBytes(exported.file, QStringLiteral("Chemistry 2.txt"));
}

} // namespace

// Qt Test runs the private slots as tests and pairs a slot with the one of the same name plus
// _data, which fills its table. A renamed test needs its _data slot renamed as well, or its QFETCH
// calls find no data.
class TestImportAiken : public QObject
{
    Q_OBJECT
private slots:
    void roundTrip_data();
    void roundTrip();
    void randomisedRoundTrip();
    void faultsNameTheirLine_data();
    void faultsNameTheirLine();
    void tenMegabyteLineIsRefused();
    void readsWhatOthersWrite();
    void toolImportsToATestFile();
};

void TestImportAiken::roundTrip_data()
{
    QTest::addColumn<QStringList>("questions"); // as in pluginexport.h
    QTest::addColumn<QStringList>("imported");  // empty: as exported
    // A row's string is the question text, then its answers split off by "|", with "+" before a
    // right answer and "-" before a wrong one.
    QTest::newRow("one question") << QStringList{"Capital of France?|-Rome|+Paris"}
                                  << QStringList{};
    QTest::newRow("several, right anywhere")
        << QStringList{"First?|+a|-b|-c", "Second?|-a|-b|+c", "Third (3)?|-x|+y"} << QStringList{};
    QTest::newRow("non-ASCII and markup as text")
        << QStringList{"Ωμέγα <b>&amp;</b> ü?|+€ 5|-\"quoted\" 'single'"} << QStringList{};
    // The upper limit, one answer for each letter A to Z. The right one is last, so the key has to
    // be Z.
    QTest::newRow("26 answers") << QStringList{"Letters?|-a|-b|-c|-d|-e|-f|-g|-h|-i|-j|-k|-l|-m|-n|"
                                               "-o|-p|-q|-r|-s|-t|-u|-v|-w|-x|-y|+z"}
                                << QStringList{};
    // The text "ANSWER: B" stands behind its option letter in the file, so it must be read as
    // option A and not as the key. Taken for the key, it would make the second answer right.
    QTest::newRow("answer that looks like a key")
        << QStringList{"Which line?|+ANSWER: B|-B. b"} << QStringList{};
    // The break and the two spaces after it shrink to one space: "one\r\n  two" is expected back
    // as "one two".
    QTest::newRow("line breaks become spaces") << QStringList{"Two\r\nlines?|+one\r\n  two|-three"}
                                               << QStringList{"Two lines?|+one two|-three"};
    // Both "-" and "- " count as blank. Leaving them out moves the letters: "kept" is the second
    // answer here but the first in the file, so the key must be A, counted after the blanks are
    // gone.
    QTest::newRow("blank wrong answer left out")
        << QStringList{"Blank?|-|+kept|- |-other"} << QStringList{"Blank?|+kept|-other"};
}

void TestImportAiken::roundTrip()
{
    QFETCH(QStringList, questions);
    QFETCH(QStringList, imported);
    const PluginImportResult r = exportAndImport(CaseQuestions(questions));
    // The error is compared before the end state, so a failing run shows the importer's own words
    // first.
    QCOMPARE(r.error, QString());
    QCOMPARE(r.end, PluginImportResult::End::Imported);
    // Aiken has no title: the test is named after the file.
    QCOMPARE(r.title, QStringLiteral("Chemistry 2"));
    // What Aiken cannot hold is already lost at export, so reading the file back has nothing to
    // report, even for the rows whose texts changed.
    QVERIFY(r.notes.isEmpty());
    const QString diff =
        difference(r.quests, CaseQuestions(imported.isEmpty() ? questions : imported));
    QVERIFY2(diff.isEmpty(), qPrintable(diff));
}

void TestImportAiken::randomisedRoundTrip()
{
    // Texts Aiken holds as they are: one line, no spaces at the ends, not
    // taken for an option or the key (they start with a lower-case letter).
    QRandomGenerator random(20261217);
    // Besides letters it holds characters that have a role in Aiken lines (".", ")", ":"), markup
    // characters and non-ASCII ones, which take more than one byte in UTF-8.
    const QString alphabet = QStringLiteral("abcxyzABCXYZ0129 .,;:?!()[]{}<>&\"'#=~%/\\äöüßéΩж€中");
    const auto text = [&] {
        // The leading letter also keeps the text from being blank. A blank wrong answer would be
        // left out at export, and the answer counts would no longer match.
        QString t(1, QChar(u'a' + random.bounded(26)));
        // The upper bound is excluded: 0 to 59 more characters, so 1 to 60 in all before trimming.
        const int length = random.bounded(0, 60);
        for (int i = 0; i < length; ++i)
            t += alphabet.at(random.bounded(int(alphabet.size())));
        // Since the first character is a letter, this can only take spaces off the end, which
        // Aiken would not give back.
        return t.trimmed();
    };
    TQuests questions;
    for (int i = 0; i < 300; ++i) {
        TQuest q{text() + u'?', {}};
        // Gives 2 to 26 answers, as 27 is excluded; a 27th answer would have no letter.
        const int answers = random.bounded(2, 27);
        // An index from 0 to answers - 1. As k equals it once in the loop, each question gets the
        // one right answer Aiken demands. Two answers may have equal texts, which is harmless
        // because difference goes by position.
        const int right = random.bounded(answers);
        for (int k = 0; k < answers; ++k)
            q.Answers << TAnswer{text(), k == right};
        questions << q;
    }
    const PluginImportResult r = exportAndImport(questions);
    QCOMPARE(r.error, QString());
    const QString diff = difference(r.quests, questions);
    QVERIFY2(diff.isEmpty(), qPrintable(diff));
}

void TestImportAiken::faultsNameTheirLine_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QString>("cause");
    QTest::newRow("question without ANSWER:, another follows")
        << QByteArray("Q?\nA. a\nB. b\n\nNext?\nA. x\nANSWER: A\n")
        << QStringLiteral("Line 5: the question that starts on line 1 has no ANSWER: line.");
    // With no question after it, the fault is put on the last line, 7. CR LF counts as one line
    // break; counted as two, the numbers would be about twice as high.
    QTest::newRow("question without ANSWER: at the end")
        << QByteArray("First?\r\nA) a\r\nANSWER: A\r\n\r\nQ?\r\nA) a\r\nB) b\r\n")
        << QStringLiteral("Line 7: the question that starts on line 5 has no ANSWER: line.");
    QTest::newRow("answer letter with no option")
        << QByteArray("Q?\nA. a\nB. b\nANSWER: C\n")
        << QStringLiteral("Line 4: the answer C is not an option of the question that starts "
                          "on line 1.");
    QTest::newRow("options without a question")
        << QByteArray("\n\nA. a\nB. b\nANSWER: A\n")
        << QStringLiteral("Line 3: an option without a question before it.");
    QTest::newRow("ANSWER: without a question")
        << QByteArray("Q?\nA. a\nANSWER: A\nANSWER: A\n")
        << QStringLiteral("Line 4: an ANSWER: line without a question before it.");
    QTest::newRow("option given twice") << QByteArray("Q?\nA. a\nA. b\nANSWER: A\n")
                                        << QStringLiteral("Line 3: the option A is given twice.");
    // The key is case-sensitive: "a" is refused although option A exists.
    QTest::newRow("key not a letter")
        << QByteArray("Q?\nA. a\nANSWER: a\n")
        << QStringLiteral("Line 3: ANSWER: must be followed by one capital letter, A to Z.");
    // With no question at all there is no line to blame, so this message and the next carry no
    // number.
    QTest::newRow("empty file") << QByteArray()
                                << QStringLiteral("The file holds no Aiken question.");
    QTest::newRow("blank lines only")
        << QByteArray("\n  \n\t\n") << QStringLiteral("The file holds no Aiken question.");
}

void TestImportAiken::faultsNameTheirLine()
{
    QFETCH(QByteArray, file);
    QFETCH(QString, cause);
    const PluginImportResult r = importBytes(file);
    QCOMPARE(r.error, cause);
    QCOMPARE(r.end, PluginImportResult::End::Refused);
    // Questions read before the fault are dropped too, such as the complete "First?" in the second
    // row.
    QVERIFY(r.quests.empty());
}

void TestImportAiken::tenMegabyteLineIsRefused()
{
    const QByteArray line(10 * 1024 * 1024, 'x');
    for (const QByteArray& file :
         {QByteArray("Q?\n") + line + "\nANSWER: A\n", QByteArray("Q?\nA. ") + line}) {
        const PluginImportResult r = importBytes(file);
        QCOMPARE(r.end, PluginImportResult::End::Refused);
        QCOMPARE(r.error, QStringLiteral("Line 2: the line is longer than 1048576 bytes."));
    }
}

void TestImportAiken::readsWhatOthersWrite()
{
    // Written by hand as the format is published: "A)" options, a byte order
    // mark, spaces around lines, a question over two lines, CR LF endings.
    const QByteArray file = "\xEF\xBB\xBF"
                            "What does HTML stand for?\r\n"
                            "  A) Hypertext Markup Language  \r\n"
                            "B) Hyper Tool Mark Language\r\n"
                            "ANSWER:B\r\n"
                            "\r\n"
                            "Which planet\r\n"
                            "is largest?\r\n"
                            "A. Earth\r\n"
                            "B. Jupiter\r\n"
                            "ANSWER: B";
    // Only the last suffix is cut off for the title, so "web.quiz.txt" becomes "web.quiz".
    const PluginImportResult r = importBytes(file, QStringLiteral("web.quiz.txt"));
    QCOMPARE(r.error, QString());
    QCOMPARE(r.title, QStringLiteral("web.quiz"));
    // A question over two lines keeps its break as CR LF here. That differs from the export, which
    // turns breaks into spaces to fit one line.
    const QString diff = difference(
        r.quests,
        CaseQuestions(
            {"What does HTML stand for?|-Hypertext Markup Language|+Hyper Tool Mark Language",
             "Which planet\r\nis largest?|-Earth|+Jupiter"}));
    QVERIFY2(diff.isEmpty(), qPrintable(diff));
}

void TestImportAiken::toolImportsToATestFile()
{
    QTemporaryDir dir;
    const QString input = dir.filePath(QStringLiteral("quiz.txt"));
    const QString output = dir.filePath(QStringLiteral("quiz.xtest"));
    const QString tool = QStringLiteral(VORKEL_PROGRAM_DIR "/vorkel-tool");
    QVERIFY(writeFile(input, "Q?\nA. a\nB. b\nANSWER: B\n"));
    ToolRun run = RunTool(tool, {"import", "--plugin", "aiken", input, "-o", output});
    // The exit code counts only if the process finished, so that is checked first. On failure the
    // tool's standard error becomes the test's message.
    QVERIFY2(run.finished && run.exitCode == 0, run.err.constData());
    const TestFileRead read = ReadTestFile(output);
    QCOMPARE(read.end, TestFileEnd::Complete);
    QCOMPARE(read.title, QStringLiteral("quiz"));
    // Checked before the next line indexes the first question. Answers[1] is option B, the one the
    // key names.
    QCOMPARE(read.quests.size(), 1);
    QVERIFY(read.quests[0].Answers[1].IsRight);

    // Refused: the cause with its line on standard error, nothing written.
    const QString refusedOut = dir.filePath(QStringLiteral("refused.xtest"));
    // Overwrites the earlier input with a question that has no key, so the same path now leads to
    // a refusal.
    QVERIFY(writeFile(input, "Q?\nA. a\n"));
    run = RunTool(tool, {"import", "--plugin", kAiken, input, "-o", refusedOut});
    QCOMPARE(run.exitCode, 1);
    // The whole output is compared: input path, cause and one line break, with nothing before or
    // after.
    QCOMPARE(QString::fromUtf8(run.err),
             input + QStringLiteral(": Line 2: the question that starts on line 1 has no "
                                    "ANSWER: line.\n"));
    QVERIFY(!QFile::exists(refusedOut));

    // A wrong command line, as export says it.
    run = RunTool(tool, {"import", "--plugin", "no such plugin", input, "-o", refusedOut});
    // Exit code 2 stands for a wrong command line, 1 for a refused file and 0 for success, so a
    // script can tell them apart.
    QCOMPARE(run.exitCode, 2);
    run = RunTool(tool, {"import", "--plugin", "aiken", input});
    QCOMPARE(run.exitCode, 2);
    // Only a part is looked for, so the tool may print more around this sentence.
    QVERIFY(run.err.contains("import needs -o OUT.xtest."));
}

// Runs the tests without a GUI application, so no display is needed. The .moc include below is
// required because a class with Q_OBJECT is defined in this .cpp file.
QTEST_GUILESS_MAIN(TestImportAiken)
#include "tst_import_aiken.moc"
