// An import through the helper: the test a plugin reads comes back whole
// with its notes, and a plugin that crashes, hangs, throws, writes garbage
// where the replies go, fails or passes a limit yields no test but a cause.
// The name helper says which plugins import and with which filter.
#include "pluginfolder.h"
#include "pluginprogram.h"
#include "plugins/pluginimport.h"
#include "plugins/pluginnamequery.h"

#include <QtTest>

namespace
{

using End = PluginImportResult::End;

} // namespace

// The end column below is stored in a QVariant, which needs the enum known to Qt's meta-type
// system. The macro specialises a Qt template, so it must stay outside the unnamed namespaces and
// ahead of the first addColumn<End>.
Q_DECLARE_METATYPE(PluginImportResult::End)

class TestPluginImport : public QObject
{
    Q_OBJECT
private slots:
    void importsTheTestWithItsNotes();
    // Qt Test pairs this slot with the next by the _data suffix and runs the other once per row;
    // renaming one alone breaks the pair.
    void misbehavingPluginsGiveNoTest_data();
    void misbehavingPluginsGiveNoTest();
    void nameHelperSaysWhichPluginsImport();
};

namespace
{

// Imports a file holding word with the fixture plugin fixture.
PluginImportResult importWord(const QString& fixture, const QByteArray& word,
                              const QString& fileName = QStringLiteral("bank.fix"))
{
    PluginFolder folder;
    // QVERIFY cannot be used here, since it leaves with a bare return and this function returns a
    // value. A failed set-up gives a default result instead, and the caller's comparisons have to
    // catch it.
    if (!folder.addFixture(fixture))
        return {};
    ProgramPaths program = PluginProgramPaths(folder);
    // In milliseconds. The hang row expects "1.5 s" in its cause, so the two change together.
    program.pluginImportTimeout = 1500;
    const QString file = folder.programFolder() + u'/' + fileName;
    QFile f(file);
    if (!f.open(QIODevice::WriteOnly) || f.write(word) != word.size())
        return {};
    // QFile buffers what it writes. Without the close the word could still be in memory when the
    // plugin reads the file.
    f.close();
    return ImportWithPlugin(program, folder.path(fixture + QStringLiteral(".xpl")), file);
}

} // namespace

void TestPluginImport::importsTheTestWithItsNotes()
{
    // The word in the file picks what the importer fixture does; "ok" is the one that yields a
    // test.
    const PluginImportResult r = importWord(QStringLiteral("importer"), "ok");
    QCOMPARE(r.end, End::Imported);
    // A byte that is not UTF-8 arrives as the replacement character.
    QCOMPARE(r.title, QStringLiteral("Imported\uFFFD title"));
    // Has to come before the indexing below: a failed QCOMPARE leaves the slot, so quests[0] and
    // quests[1] are reached only when both exist.
    QCOMPARE(r.quests.size(), std::size_t(2));
    // A plugin's lone LF is a line break of the editor's own kind.
    QCOMPARE(r.quests[0].Text, QStringLiteral("First\r\nline two"));
    QCOMPARE(r.quests[0].answerCount(), 2);
    QCOMPARE(r.quests[0].answerAt(0)->Text, QStringLiteral("right"));
    QVERIFY(r.quests[0].answerAt(0)->IsRight);
    // A null text is an empty one.
    QCOMPARE(r.quests[0].answerAt(1)->Text, QString());
    QVERIFY(!r.quests[0].answerAt(1)->IsRight);
    QCOMPARE(r.quests[1].Text, QStringLiteral("Second"));
    QCOMPARE(r.quests[1].answerCount(), 0);
    // A note does not spoil the import: two questions arrive, and the one left out is only
    // reported.
    QCOMPARE(r.notes, QStringList{QStringLiteral("Question 3 (an essay) was left out.")});
    QVERIFY(r.error.isEmpty());
}

void TestPluginImport::misbehavingPluginsGiveNoTest_data()
{
    QTest::addColumn<QString>("fixture");
    QTest::addColumn<QByteArray>("word");
    QTest::addColumn<End>("end");
    QTest::addColumn<QString>("cause");
    const QString importer = QStringLiteral("importer");
    // Shared start of the causes for the four rows where the plugin's test breaks a rule or passes
    // a limit.
    const QString limit = QStringLiteral("the plugin's test passes a limit: ");
    // Failed is expected where the plugin crashes, hangs, throws, damages the reply or has no
    // ImportTest; Refused where it reports failure itself or hands over a test that is not
    // accepted.
    QTest::newRow("crash") << importer << QByteArray("crash") << End::Failed
                           << QStringLiteral("the plugin importer.xpl gave no test: the plugin "
                                             "host crashed");
    QTest::newRow("hang") << importer << QByteArray("hang") << End::Failed
                          << QStringLiteral("the plugin importer.xpl did not finish within 1.5 s");
    QTest::newRow("throw") << importer << QByteArray("throw") << End::Failed
                           << QStringLiteral("importer.xpl: the plugin raised an exception");
    QTest::newRow("garbage on every output")
        << importer << QByteArray("garbage") << End::Failed
        << QStringLiteral("the plugin importer.xpl gave no test: the plugin host sent a damaged "
                          "reply: a frame of impossible length");
    // The plugin's own words are expected unchanged, with no plugin name put before them.
    QTest::newRow("fails with a cause") << importer << QByteArray("fail") << End::Refused
                                        << QStringLiteral("Line 3: not my format.");
    QTest::newRow("fails without a cause")
        << importer << QByteArray("silent") << End::Refused
        << QStringLiteral("the plugin could not read the file (it returned 2 and gave no cause)");
    QTest::newRow("answer before a question")
        << importer << QByteArray("before") << End::Refused
        << limit + QStringLiteral("an answer came before any question");
    QTest::newRow("answers of one question")
        << importer << QByteArray("answers") << End::Refused
        << limit + QStringLiteral("question 1 has more than 1000 answers");
    QTest::newRow("text") << importer << QByteArray("text") << End::Refused
                          << limit + QStringLiteral("the text of question 1 is longer than "
                                                    "1048576 bytes");
    QTest::newRow("notes") << importer << QByteArray("notes") << End::Refused
                           << limit + QStringLiteral("more than 100000 notes");
    // Here the fixture makes the difference, not the word: "ok" imports well with the other
    // plugin.
    QTest::newRow("no ImportTest") << QStringLiteral("named") << QByteArray("ok") << End::Failed
                                   << QStringLiteral("named.xpl: the plugin has no ImportTest");
}

void TestPluginImport::misbehavingPluginsGiveNoTest()
{
    QFETCH(QString, fixture);
    QFETCH(QByteArray, word);
    QFETCH(End, end);
    QFETCH(QString, cause);
    const PluginImportResult r = importWord(fixture, word);
    // Compared before the end because a mismatch prints both texts, which tells more than a
    // differing enum value.
    QCOMPARE(r.error, cause);
    QCOMPARE(r.end, end);
    // Nothing partial may come through, even when the plugin had already handed over questions
    // before it passed a limit.
    QVERIFY(r.quests.empty());
    QVERIFY(r.notes.isEmpty());
}

void TestPluginImport::nameHelperSaysWhichPluginsImport()
{
    PluginFolder folder;
    QVERIFY(folder.addFixture(QStringLiteral("importer")));
    QVERIFY(folder.addFixture(QStringLiteral("named")));
    // The order of the paths sets the indexes used below: 0 is importer.xpl, 1 is named.xpl.
    PluginNameQuery query(PluginProgramPaths(folder), {folder.path(QStringLiteral("importer.xpl")),
                                                       folder.path(QStringLiteral("named.xpl"))});
    QVERIFY(query.waitForNames(QDeadlineTimer(60000)));
    QCOMPARE(query.name(0), QStringLiteral("Importer"));
    QVERIFY(query.imports(0));
    // The form Qt's file dialogs take: a label with its patterns in brackets, entries parted by
    // two semicolons.
    QCOMPARE(query.importFilter(0), QStringLiteral("Fixture (*.fix);;All files (*)"));
    QVERIFY(!query.imports(1));
    QCOMPARE(query.importFilter(1), QString());
}

// A core application is enough here, so the test runs without a display.
QTEST_GUILESS_MAIN(TestPluginImport)
#include "tst_plugin_import.moc"
