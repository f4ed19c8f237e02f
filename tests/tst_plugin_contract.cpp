// The plugin contract across releases: a plugin built against the header as
// released (tests/plugins/frozen) exports and imports through today's host
// with every question, answer text and right flag intact, and a plugin of a
// later release, whose records hold a field more, finds that field absent in
// the host's records, while the host takes its longer records. The host
// reads of a plugin's record only what both know.
#include "pluginfolder.h"
#include "pluginlayout.h"
#include "pluginprogram.h"
#include "pluginrecord.h"
#include "plugins/pluginimport.h"
#include "testfile/testfile.h"
#include "testfiles.h"
#include "vorkel/plugin.h"

#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <algorithm>
#include <cstring>
#include <functional>
#include <memory>

namespace
{

using End = PluginImportResult::End;

// Questions of every kind: line breaks, markup characters, no right answer,
// several right answers, letters outside ASCII.
const QString kExportTest = QStringLiteral(VORKEL_TEST_DATA "/export.xtest");

// A text as the recording fixtures write it: its UTF-8 length, a colon, its bytes.
QByteArray field(const QString& text)
{
    const QByteArray utf8 = text.toUtf8();
    return QByteArray::number(utf8.size()) + ':' + utf8;
}

// Exports kExportTest with the fixture through vorkel-tool and today's
// helper; the fixture's record of what it received, or empty.
QByteArray exportRecord(const QString& fixture)
{
    PluginFolder folder;
    if (!folder.addFixture(fixture))
        return {};
    const QString plugin = folder.path(fixture + QStringLiteral(".xpl"));
    QTemporaryDir out;
    QProcess tool;
    tool.start(QStringLiteral(VORKEL_PROGRAM_DIR "/vorkel-tool"),
               {QStringLiteral("export"), QStringLiteral("--plugin"), plugin, kExportTest,
                QStringLiteral("-o"), out.filePath(QStringLiteral("never-written"))});
    if (!tool.waitForFinished(120000))
        return {};
    return ReadFileBytes(plugin + QStringLiteral(".record"));
}

// The questions of kExportTest as the file reader reads them, each line
// built by lineOf from the question (answer null) or an answer.
QByteArray expectedQuestions(const std::function<QByteArray(const TQuest&, const TAnswer*)>& lineOf)
{
    const TestFileRead read = ReadTestFile(kExportTest);
    if (read.end != TestFileEnd::Complete)
        return "the test file was not read: " + read.error.toUtf8();
    QByteArray lines = "questions=" + QByteArray::number(qsizetype(read.quests.size())) + '\n';
    for (const TQuest& quest : read.quests) {
        lines += lineOf(quest, nullptr);
        for (int i = 0; i < quest.answerCount(); ++i)
            lines += lineOf(quest, quest.answerAt(i));
    }
    return lines;
}

QByteArray questionsPartOf(const QByteArray& record)
{
    const qsizetype at = record.indexOf("\nquestions=");
    return at < 0 ? QByteArray() : record.mid(at + 1);
}

} // namespace

Q_DECLARE_METATYPE(PluginImportResult::End)

class TestPluginContract : public QObject
{
    Q_OBJECT
private slots:
    void releasedLayoutStands();
    void releasedPluginExports();
    void laterPluginFindsTodaysRecordsShorter();
    void pluginsOfEveryReleaseImport_data();
    void pluginsOfEveryReleaseImport();
    void recordOutOfPlaceRefusesTheImport_data();
    void recordOutOfPlaceRefusesTheImport();
    void hostReadsOnlyWhatItKnows_data();
    void hostReadsOnlyWhatItKnows();
};

void TestPluginContract::releasedLayoutStands()
{
    const std::vector<PluginLayoutEntry> released = ReleasedPluginLayout();
    const std::vector<PluginLayoutEntry> today = VORKEL_RELEASE_1_LAYOUT;
    QCOMPARE(today.size(), released.size());
    for (std::size_t i = 0; i < today.size(); ++i) {
        QCOMPARE(QString::fromStdString(today[i].what), QString::fromStdString(released[i].what));
        QVERIFY2(today[i] == released[i], today[i].what.c_str());
    }
}

void TestPluginContract::releasedPluginExports()
{
    const QByteArray record = exportRecord(QStringLiteral("frozen_record"));
    QVERIFY2(
        record.startsWith("version=" + QByteArray::number(VORKEL_TEST_VERSION) + "\nhost=yes\n"),
        record.constData());
    QVERIFY(record.contains("\ntitle=" + field(ReadTestFile(kExportTest).title) + '\n'));
    const QByteArray expected = expectedQuestions([](const TQuest& q, const TAnswer* a) {
        if (!a)
            return "q=" + field(q.Text) + '\n';
        return "a=" + QByteArray(a->IsRight ? "1" : "0") + ',' + field(a->Text) + '\n';
    });
    QCOMPARE(questionsPartOf(record), expected);
}

void TestPluginContract::laterPluginFindsTodaysRecordsShorter()
{
    const QByteArray record = exportRecord(QStringLiteral("later"));
    QVERIFY2(record.startsWith("version=" + QByteArray::number(VORKEL_TEST_VERSION) + '\n'),
             record.constData());
    // Each record states today's size: the later release's field is past it.
    const QByteArray questionRecord =
        "qrecord=" + QByteArray::number(qsizetype(sizeof(VorkelQuestionRecord))) +
        ",reserved,later_text absent\n";
    const QByteArray answerRecord =
        "arecord=" + QByteArray::number(qsizetype(sizeof(VorkelAnswerRecord))) +
        ",reserved,later_text absent\n";
    const QByteArray expected =
        expectedQuestions([&](const TQuest& q, const TAnswer* a) -> QByteArray {
            if (!a)
                return "q=" + field(q.Text) + '\n' + questionRecord;
            return "a=" + QByteArray(a->IsRight ? "1" : "0") + ',' + field(a->Text) + '\n' +
                   answerRecord;
        });
    QCOMPARE(questionsPartOf(record), expected);
}

void TestPluginContract::pluginsOfEveryReleaseImport_data()
{
    QTest::addColumn<QString>("fixture");
    QTest::newRow("released header") << QStringLiteral("frozen_importer");
    QTest::newRow("today's header") << QStringLiteral("importer");
    QTest::newRow("later header, with records") << QStringLiteral("later");
}

void TestPluginContract::pluginsOfEveryReleaseImport()
{
    QFETCH(QString, fixture);
    PluginFolder folder;
    QVERIFY(folder.addFixture(fixture));
    const QString file = folder.programFolder() + QStringLiteral("/bank.fix");
    QVERIFY(WriteFileBytes(file, "ok"));
    const PluginImportResult r =
        ImportWithPlugin(PluginProgramPaths(folder), folder.path(fixture + ".xpl"), file);
    QVERIFY2(r.error.isEmpty(), qPrintable(r.error));
    QCOMPARE(r.end, End::Imported);
    QCOMPARE(r.title, QStringLiteral("Imported\uFFFD title"));
    QCOMPARE(r.quests.size(), std::size_t(2));
    QCOMPARE(r.quests[0].Text, QStringLiteral("First\r\nline two"));
    QCOMPARE(r.quests[0].answerCount(), 2);
    QCOMPARE(r.quests[0].answerAt(0)->Text, QStringLiteral("right"));
    QVERIFY(r.quests[0].answerAt(0)->IsRight);
    QCOMPARE(r.quests[0].answerAt(1)->Text, QString());
    QVERIFY(!r.quests[0].answerAt(1)->IsRight);
    QCOMPARE(r.quests[1].Text, QStringLiteral("Second"));
    QCOMPARE(r.quests[1].answerCount(), 0);
    QCOMPARE(r.notes, QStringList{QStringLiteral("Question 3 (an essay) was left out.")});
}

void TestPluginContract::recordOutOfPlaceRefusesTheImport_data()
{
    QTest::addColumn<QByteArray>("word");
    QTest::addColumn<QString>("cause");
    QTest::newRow("question's record first")
        << QByteArray("early") << QStringLiteral("a question's record came before any question");
    QTest::newRow("answer's record first")
        << QByteArray("early-answer")
        << QStringLiteral("an answer's record came before any answer");
}

void TestPluginContract::recordOutOfPlaceRefusesTheImport()
{
    QFETCH(QByteArray, word);
    QFETCH(QString, cause);
    PluginFolder folder;
    QVERIFY(folder.addFixture(QStringLiteral("later")));
    const QString file = folder.programFolder() + QStringLiteral("/bank.fix");
    QVERIFY(WriteFileBytes(file, word));
    const PluginImportResult r = ImportWithPlugin(PluginProgramPaths(folder),
                                                  folder.path(QStringLiteral("later.xpl")), file);
    QCOMPARE(r.end, End::Refused);
    QVERIFY2(r.error.contains(cause), qPrintable(r.error));
    QVERIFY(r.quests.empty());
}

void TestPluginContract::hostReadsOnlyWhatItKnows_data()
{
    QTest::addColumn<uint32_t>("stated");
    QTest::addColumn<uint32_t>("read");
    QTest::addColumn<bool>("holdsReserved");
    const auto known = uint32_t(sizeof(VorkelQuestionRecord));
    QTest::newRow("shorter: an earlier release") << uint32_t(4) << uint32_t(4) << false;
    QTest::newRow("as long") << known << known << true;
    QTest::newRow("longer: a later release") << known + 24 << known << true;
    QTest::newRow("no size") << uint32_t(0) << uint32_t(0) << false;
}

void TestPluginContract::hostReadsOnlyWhatItKnows()
{
    QFETCH(uint32_t, stated);
    QFETCH(uint32_t, read);
    QFETCH(bool, holdsReserved);
    // The plugin's record in a block of exactly its stated size (at least
    // the size field), so that the sanitizer sees any read past it.
    const std::size_t block = std::max<std::size_t>(stated, sizeof(uint32_t));
    std::unique_ptr<unsigned char[]> bytes(new unsigned char[block]);
    std::memset(bytes.get(), 0x5A, block);
    std::memcpy(bytes.get(), &stated, sizeof stated);
    const auto* record = reinterpret_cast<const VorkelQuestionRecord*>(bytes.get());
    const VorkelQuestionRecord known = KnownPartOfRecord(record);
    QCOMPARE(known.size, read);
    QCOMPARE(bool(VORKEL_RECORD_HOLDS(VorkelQuestionRecord, &known, reserved)), holdsReserved);
    // A field read is the plugin's; one absent is zero.
    QCOMPARE(known.reserved, holdsReserved ? 0x5A5A5A5Au : 0u);
}

QTEST_GUILESS_MAIN(TestPluginContract)
#include "tst_plugin_contract.moc"
