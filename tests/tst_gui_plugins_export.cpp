// The export command: the plugin gets the whole test exactly, and a failed or
// silent export leaves the test in the editor as it was, with the cause logged.
#include "fakedialogs.h"
#include "mainwindowparts.h"
#include "pluginfolder.h"
#include "pluginmenu.h"
#include "pluginprogram.h"
#include "puttest.h"
#include "recordplugin.h"
#include "testfiles.h"
#include "texts/interlang.h"
#include "windowsfixture.h"

#include <QAction>
#include <QtTest>

// Drives the editor's Export menu against small fixture plugins and checks what reaches them and
// what stays behind. A test fills a plugin folder, starts the windows on it, loads a test with
// putTest and triggers a menu item. What the plugin received is read from the record file it
// leaves and compared with the bytes expectedRecord builds from the same values. How an export
// ended shows in the messages FakeDialogs gathers, the warning log and snapshots of the editor.
// The folder and dialogs are declared before the windows, so they outlive them.
class TestGuiPluginsExport : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test calls a slot ending in _data first and then runs its namesake once for every row
    // added there.
    void exportPassesTheTestExactly_data();
    void exportPassesTheTestExactly();
    void failedExportSaysSoAndKeepsTheTest_data();
    void failedExportSaysSoAndKeepsTheTest();
    void silentOutcomes_data();
    void silentOutcomes();
    void missingHelperSaysSoAndLogsWhy();
};

void TestGuiPluginsExport::exportPassesTheTestExactly_data()
{
    QTest::addColumn<bool>("oneRight");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("alert"); // empty: the built-in English text
    QTest::addColumn<Questions>("questions");

    QTest::newRow("empty test, empty title") << true << QString() << QString() << Questions{};
    // The only row with the option off; the other two send it on, so both values are checked.
    QTest::newRow("one right off")
        << false << QStringLiteral("Geography") << QString()
        << Questions{{QStringLiteral("Capital of France?"),
                      {{QStringLiteral("Paris"), true}, {QStringLiteral("Lyon"), false}}}};
    // Mixes Cyrillic, markup, CRLF line ends, an empty answer, an empty question and a question
    // with zero answers. Trimming, newline conversion or dropping empty entries on the way would
    // change the recorded bytes.
    QTest::newRow("texts byte for byte, several right, question without answers")
        << true << QStringLiteral("Тест: <b>&amp;</b> ‘quotes’")
        << QStringLiteral("Пункт меню Options->Only one right answer\r\nmust be checked!")
        << Questions{{QStringLiteral("Line one\r\nline two"),
                      {{QStringLiteral("€ 5"), true},
                       {QString(), false},
                       {QStringLiteral("both right"), true}}},
                     {QStringLiteral("No answers yet"), {}},
                     {QString(), {{QStringLiteral("x"), false}}}};
}

void TestGuiPluginsExport::exportPassesTheTestExactly()
{
    QFETCH(bool, oneRight);
    QFETCH(QString, title);
    QFETCH(QString, alert);
    QFETCH(Questions, questions);

    PluginFolder folder;
    QVERIFY(folder.addFixture(QStringLiteral("record")));
    FakeDialogs dialogs;
    WindowsFixture windows(dialogs, PluginProgramPaths(folder));
    TInterLang* Lang = windows.app->Lang();
    TfmMain* main = windows.main();
    putTest(main, dialogs, title, questions);
    mmOneRight(main)->setChecked(oneRight);
    if (!alert.isEmpty())
        Lang->TextAlert2 = alert;
    const QString sentAlert = Lang->TextAlert2;
    // Both the built-in text and the row's text must hold a CRLF, or the comparison below would
    // prove nothing about line ends in the alert.
    QVERIFY(sentAlert.contains(QStringLiteral("\r\n")));

    QAction* item = itemFor(main, QStringLiteral("Recorder & Co"));
    QVERIFY(item);
    item->trigger();

    // The file is read right after trigger(), so the export has to be finished when trigger()
    // returns.
    QCOMPARE(ReadFileBytes(folder.path(QStringLiteral("record.xpl.record"))),
             expectedRecord(oneRight, title, sentAlert, questions));
    QVERIFY(dialogs.messages.isEmpty());
    QVERIFY(dialogs.saveSpecs.isEmpty()); // the editor shows no export dialog itself
}

void TestGuiPluginsExport::failedExportSaysSoAndKeepsTheTest_data()
{
    QTest::addColumn<QString>("fixture");
    // What the log gives as the cause behind "Error exporting!".
    QTest::addColumn<QString>("cause");
    QTest::newRow("crash") << QStringLiteral("crash") << QStringLiteral("the plugin host crashed");
    QTest::newRow("abort") << QStringLiteral("abort") << QStringLiteral("the plugin host crashed");
    QTest::newRow("exception") << QStringLiteral("throw")
                               << QStringLiteral("ExportTest raised an exception");
    QTest::newRow("no ExportTest")
        << QStringLiteral("noexport") << QStringLiteral("the library has no ExportTest");
}

void TestGuiPluginsExport::failedExportSaysSoAndKeepsTheTest()
{
    QFETCH(QString, fixture);
    QFETCH(QString, cause);
    PluginFolder folder;
    // Each fixture is installed as broken.xpl, so the name lookup and the log pattern below fit
    // every row.
    QVERIFY(folder.addFixture(fixture, QStringLiteral("broken.xpl")));
    QVERIFY(folder.addFixture(QStringLiteral("record")));
    FakeDialogs dialogs;
    WindowsFixture windows(dialogs, PluginProgramPaths(folder));
    TInterLang* Lang = windows.app->Lang();
    const QStringList& PluginNames = windows.app->PluginNames();
    TfmMain* main = windows.main();
    const Questions questions{{QStringLiteral("Q"), {{QStringLiteral("A"), true}}}};
    putTest(main, dialogs, QStringLiteral("Kept"), questions);
    const QString before = snapshot(main);
    // Menu items and PluginNames share one order, so the name's index picks the item. If the name
    // is missing, indexOf gives -1, value(-1) gives null and the check below stops the test.
    QAction* broken = pluginItems(main).value(PluginNames.indexOf(QStringLiteral("broken")));
    QVERIFY(broken);

    // The path is escaped since its dots would match any character; the causes hold no special
    // characters and go in as they are. The closing $ demands that the message end with the cause,
    // as in "failed: the plugin host crashed".
    const QRegularExpression logged(QStringLiteral("Export through ") +
                                    QRegularExpression::escape(folder.path("broken.xpl")) +
                                    QStringLiteral(" failed: ") + cause + u'$');
    // Has to come before the trigger. One call covers one message, and the test fails if that
    // message never arrives, hence another call for the second try.
    QTest::ignoreMessage(QtWarningMsg, logged);
    broken->trigger();
    QCOMPARE(dialogs.messages, QStringList{QStringLiteral("Error exporting!")});
    QCOMPARE(snapshot(main), before);

    // The same plugin runs again, and fails again, on the next try.
    QTest::ignoreMessage(QtWarningMsg, logged);
    broken->trigger();
    QCOMPARE(dialogs.messages.size(), 2);

    // The editor carries on: another plugin still gets the whole test.
    itemFor(main, QStringLiteral("Recorder & Co"))->trigger();
    // This test never touches the one-right option, so true here is its start-up setting.
    QCOMPARE(ReadFileBytes(folder.path(QStringLiteral("record.xpl.record"))),
             expectedRecord(true, QStringLiteral("Kept"), Lang->TextAlert2, questions));
    QCOMPARE(dialogs.messages.size(), 2);
    QCOMPARE(snapshot(main), before);
}

void TestGuiPluginsExport::silentOutcomes_data()
{
    QTest::addColumn<QString>("setup");
    QTest::newRow("not a library") << QStringLiteral("junk");
    QTest::newRow("removed after start-up") << QStringLiteral("removed");
    QTest::newRow("success") << QStringLiteral("success");
}

void TestGuiPluginsExport::silentOutcomes()
{
    QFETCH(QString, setup);
    PluginFolder folder;
    const QString file = QStringLiteral("plugin.xpl");
    QVERIFY(setup == QStringLiteral("junk") ? folder.addFile(file)
                                            : folder.addFixture(QStringLiteral("nullname"), file));
    FakeDialogs dialogs;
    WindowsFixture windows(dialogs, PluginProgramPaths(folder));
    TfmMain* main = windows.main();
    putTest(main, dialogs, QStringLiteral("T"), {{QStringLiteral("Q"), {}}});
    const QString before = snapshot(main);
    // Deleted only now, when the windows are up and the menu already has the item.
    if (setup == QStringLiteral("removed"))
        QVERIFY(QFile::remove(folder.path(file)));

    pluginItems(main).value(0)->trigger();
    QVERIFY(dialogs.messages.isEmpty());
    QCOMPARE(snapshot(main), before);
}

void TestGuiPluginsExport::missingHelperSaysSoAndLogsWhy()
{
    PluginFolder folder;
    QVERIFY(folder.addFixture(QStringLiteral("record")));
    FakeDialogs dialogs;
    WindowsFixture windows(dialogs, PluginProgramPaths(folder));
    TfmMain* main = windows.main();
    const QString helper = folder.path(QStringLiteral("no-such-helper"));
    windows.app->programPaths.pluginHostProgram = helper;
    // Unlike the pattern for broken plugins, this one is open at both ends: what precedes the file
    // name or follows the helper's path is not checked.
    QTest::ignoreMessage(QtWarningMsg,
                         QRegularExpression(QStringLiteral("record.xpl failed: Cannot start ") +
                                            QRegularExpression::escape(helper)));
    itemFor(main, QStringLiteral("Recorder & Co"))->trigger();
    QCOMPARE(dialogs.messages, QStringList{QStringLiteral("Error exporting!")});
    // No record file means the plugin's export never got to write one.
    QVERIFY(!QFile::exists(folder.path(QStringLiteral("record.xpl.record"))));
}

QTEST_MAIN(TestGuiPluginsExport)
#include "tst_gui_plugins_export.moc"
