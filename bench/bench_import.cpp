// Importing a test of 10,000 questions through each importing plugin (loaded
// as the helper loads it, for the one call), beside opening the same test as
// .xtest in the same run; then hostile shapes beside an ordinary file of the
// same format and size, which must read in a few times what that takes. The
// ratios slot prints them all in one run, with the machine's load.
#include "benchcost.h"
#include "importcases.h"
#include "testfile/testfile.h"
#include "zipentries.h"

#include <QFileInfo>
#include <QTest>

#include <expat.h>
#include <zip.h>

#include <ctime>
#include <functional>

namespace
{

// Both the size of the generated test and the count printed in the report, so a change here keeps
// the two in step. With 4 answers a question it makes 40,000 answers.
constexpr int kQuestions = 10000;

// The texts depend on q alone, so a larger test starts with the questions of a smaller one and
// runs are comparable. The topic number wraps at 97.
TQuests generate(int count)
{
    TQuests questions;
    for (int q = 0; q < count; ++q) {
        TQuest question{
            QStringLiteral("Question %1: which of the following statements about topic %2 "
                           "holds? Вопрос & <ответ>")
                .arg(q)
                .arg(q % 97),
            {}};
        // Answer q % 4 is right, and in multiples of 5 the one after it too. Question 5 has
        // answers 1 and 2 right, question 6 only answer 2. The two indexes always differ, so the
        // importers meet both single and multiple right answers.
        for (int a = 0; a < 4; ++a)
            question.Answers << TAnswer{
                QStringLiteral("Answer %1 to question %2, some text\r\nwith a line break")
                    .arg(a)
                    .arg(q),
                a == q % 4 || (q % 5 == 0 && a == (q + 1) % 4)};
        questions << question;
    }
    return questions;
}

// An ordinary file of the plugin's format of at least size bytes.
QByteArray ordinary(const char* plugin, qsizetype size)
{
    const QString name = QString::fromLatin1(plugin);
    // A sample of 100 questions gives the bytes per question, so the export must not come back
    // empty: its size is the divisor below.
    const QByteArray one = ExportCase(name, generate(100)).file;
    // Multiplying first keeps the precision of the integer division, and the + 1 makes up for its
    // rounding down. For 1,048,576 bytes and a sample of 50,000, 104,857,600 / 50,000 gives 2097,
    // so 2098 questions are generated.
    return ExportCase(name, generate(int(100 * size / one.size()) + 1)).file;
}

// The file is under 1 KB, but each entity holds ten references to the one before it. Fully
// expanded, l12 would be 10^12 copies of "ha".
QByteArray billionLaughs()
{
    QByteArray xml = "<?xml version=\"1.0\"?>\n<!DOCTYPE quiz [\n<!ENTITY l0 \"ha\">\n";
    for (int k = 1; k <= 12; ++k)
        xml += "<!ENTITY l" + QByteArray::number(k) + " \"" +
               QByteArray("&l" + QByteArray::number(k - 1) + ";").repeated(10) + "\">\n";
    return xml + "]>\n<quiz><question type=\"multichoice\"><name><text>&l12;</text></name>"
                 "</question></quiz>\n";
}

// A QTI package with one item and 64 MB of one byte beside it.
QByteArray zipBomb()
{
    TQuests one = generate(1);
    QByteArray zip = ExportCase(QStringLiteral("qti.xpl"), one).file;
    QTemporaryDir dir;
    // The package goes to disk because zip_open takes a path. The folder is removed on return, so
    // the result is handed back as bytes.
    const QString path = WriteFileIn(dir, QStringLiteral("bomb.zip"), zip);
    int error = 0;
    zip_t* archive = zip_open(QFile::encodeName(path).constData(), 0, &error);
    // libzip reads a buffer source only when the archive is closed, so the padding must outlive
    // zip_close. The last argument of zip_source_buffer, 0, leaves the memory to this array.
    const QByteArray padding(64 * 1024 * 1024, ' ');
    zip_source_t* data =
        zip_source_buffer(archive, padding.constData(), zip_uint64_t(padding.size()), 0);
    zip_file_add(archive, "padding.xml", data, 0);
    // The added entry reaches the file only here, so the bytes must be read after this call.
    zip_close(archive);
    return ReadFileBytes(path);
}

// A bare expat pass (namespaces resolved, handlers that keep nothing) over
// data in blocks of 1 MB, as the importers feed it: the floor of reading a
// file of this size.
void bareExpatPass(const QByteArray& data)
{
    XML_Parser parser = XML_ParserCreateNS(nullptr, '\x01');
    // The empty handlers make expat prepare and pass on names, attributes and text, work it could
    // partly skip with none set.
    XML_SetElementHandler(
        parser, [](void*, const XML_Char*, const XML_Char**) {}, [](void*, const XML_Char*) {});
    XML_SetCharacterDataHandler(parser, [](void*, const XML_Char*, int) {});
    const qsizetype block = 1 << 20;
    // The last block is the one that ends at data.size(), and it alone is flagged final. 2,621,440
    // bytes go in as two blocks of 1,048,576 and a final one of 524,288. Empty data is never
    // parsed at all.
    for (qsizetype done = 0; done < data.size(); done += block) {
        const qsizetype part = qMin(block, data.size() - done);
        XML_Parse(parser, data.constData() + done, int(part), done + part == data.size());
    }
    XML_ParserFree(parser);
}

// The QTI 1.2 package's assessment: the one file of its questions.
QByteArray assessmentOf(const QString& zip)
{
    // The map runs in key order and the first match wins. Entries at the top level have no slash
    // and are passed over; with no match the result is empty.
    const QMap<QString, QByteArray> entries = ZipEntries(zip);
    for (auto it = entries.begin(); it != entries.end(); ++it)
        if (it.key().contains(u'/') && !it.key().endsWith(u"/assessment_meta.xml"))
            return it.value();
    return {};
}

} // namespace

class BenchImport : public QObject
{
    Q_OBJECT

private slots:
    // The targets are only printed. The slot fails when a file can't be written or an ordinary
    // import goes wrong, not when a ratio is too high.
    void ratios()
    {
        const TQuests questions = generate(kQuestions);
        const QString xtest = m_dir.filePath(QStringLiteral("test.xtest"));
        QString error;
        QVERIFY2(WriteTestFile(xtest, QStringLiteral("Large test"), questions, &error),
                 qPrintable(error));
        qInfo("load average before: %s", LoadAverage().constData());
        const struct {
            const char* plugin;
            const char* file;
        } formats[] = {{"gift.xpl", "test.txt"},
                       {"moodlexml.xpl", "test.xml"},
                       {"qti.xpl", "test.zip"},
                       {"qti12.xpl", "test12.zip"}};
        for (const auto& f : formats) {
            const QString plugin = QString::fromLatin1(f.plugin);
            const PluginExport e = ExportCase(plugin, questions, false, "Large test");
            QVERIFY(e.written);
            const QString path = WriteFileIn(m_dir, QString::fromLatin1(f.file), e.file);
            // An untimed import first shows that the plugin reads the whole test, since the timed
            // calls drop their results. Only the number of questions is compared, not their texts.
            const PluginImport check = ImportCase(plugin, path);
            QCOMPARE(check.result, 0);
            QCOMPARE(check.questions.size(), questions.size());
            // The results come in the order of the calls: times[0] is the import, times[1] the
            // open.
            const auto times =
                BestOfInTurns({[&] { ImportCase(plugin, path); }, [&] { ReadTestFile(xtest); }}, 5,
                              CpuOf::Process);
            qInfo("%s import of %d questions (%.1f MB): %s | open of the same test as .xtest "
                  "(%.1f MB) %s | import / open = %s (target <= 2)",
                  f.plugin, kQuestions, double(e.file.size()) / 1e6, CostText(times[0]).constData(),
                  double(QFileInfo(xtest).size()) / 1e6, CostText(times[1]).constData(),
                  RatioText(times[0], times[1]).constData());
            // The QByteArray makes this a comparison of text; two plain char pointers would
            // compare addresses.
            if (QByteArray(f.plugin) == "qti12.xpl") {
                // What the QTI 1.2 import costs beyond reading its assessment
                // at all, which is several times the bytes of the test file.
                const QByteArray assessment = assessmentOf(path);
                // Read beforehand, so that the pass over it times parsing without file access.
                const QByteArray xtestBytes = ReadFileBytes(xtest);
                // The import is timed again here, so that its ratio to the bare pass comes from
                // the same turns.
                const auto floors = BestOfInTurns({[&] { ImportCase(plugin, path); },
                                                   [&] { bareExpatPass(assessment); },
                                                   [&] { bareExpatPass(xtestBytes); }},
                                                  5, CpuOf::Process);
                qInfo("qti12.xpl: its assessment (%.1f MB) in a bare expat pass %s | import / "
                      "that pass = %s | the pass / a bare expat pass of the .xtest = %s",
                      double(assessment.size()) / 1e6, CostText(floors[1]).constData(),
                      RatioText(floors[0], floors[1]).constData(),
                      RatioText(floors[1], floors[2]).constData());
            }
        }

        const QByteArray tenMb(10 * 1024 * 1024, 'x');
        QByteArray braces;
        for (int k = 0; k < 2000000; ++k)
            braces += "{\n";
        // Sizes are printed in units of 1e6 bytes, so the 10 MB line shows as 10.5. The braces
        // come to 4,000,003 bytes, the nested elements to 7,000,013.
        const struct {
            const char* name;
            const char* plugin;
            QByteArray bytes;
        } shapes[] = {
            {"GIFT: a 10 MB line without answers", "gift.xpl", tenMb + "\n"},
            {"GIFT: a 10 MB answer", "gift.xpl", "Q? {=" + tenMb + " ~b}\n"},
            {"GIFT: 2,000,000 lines of braces", "gift.xpl", "Q? " + braces},
            {"Moodle XML: billion laughs", "moodlexml.xpl", billionLaughs()},
            {"Moodle XML: 1,000,000 nested elements", "moodlexml.xpl",
             "<quiz>" + QByteArray("<a>").repeated(1000000) + QByteArray("</a>").repeated(1000000) +
                 "</quiz>"},
            {"QTI: a zip bomb (64 MB of one byte)", "qti.xpl", zipBomb()},
        };
        for (const auto& shape : shapes) {
            const QString plugin = QString::fromLatin1(shape.plugin);
            const QString hostile = WriteFileIn(m_dir, QStringLiteral("hostile"), shape.bytes);
            // The 1 MB floor matters for the entity file and the zip bomb, which are tiny on disk.
            // Without it they would be measured against a file of a few questions.
            const QString ordinaryFile =
                WriteFileIn(m_dir, QStringLiteral("ordinary"),
                            ordinary(shape.plugin, qMax(shape.bytes.size(), qsizetype(1) << 20)));
            // Either outcome is accepted: a result of 0 is reported as read, anything else as
            // refused.
            const PluginImport check = ImportCase(plugin, hostile);
            const auto times = BestOfInTurns(
                {[&] { ImportCase(plugin, hostile); }, [&] { ImportCase(plugin, ordinaryFile); }},
                3, CpuOf::Process);
            qInfo("%s (%.1f MB, %s): %s | ordinary file of that size (at least 1 MB) %s | ratio %s "
                  "(target <= 3)",
                  shape.name, double(shape.bytes.size()) / 1e6,
                  check.result == 0 ? "read" : "refused", CostText(times[0]).constData(),
                  CostText(times[1]).constData(), RatioText(times[0], times[1]).constData());
        }
        qInfo("load average after: %s", LoadAverage().constData());
    }

private:
    // Holds the files of all formats and shapes until the test object is destroyed.
    QTemporaryDir m_dir;
};

// No window is opened, so the benchmark runs without a display.
QTEST_GUILESS_MAIN(BenchImport)
#include "bench_import.moc"
