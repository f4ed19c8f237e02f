// Export plugins in the editor: the Export submenu, the export command with
// its outcomes, and the installed plugins window.
#include "aboutplugins.h"
#include "accesskeys.h"
#include "appinfo.h"
#include "editorinput.h"
#include "fakedialogs.h"
#include "interlang.h"
#include "mainwindowparts.h"
#include "model.h"
#include "pluginfolder.h"
#include "pluginhost.h"
#include "pluginprogram.h"
#include "testfile.h"
#include "testfiles.h"
#include "testsummary.h"
#include "windowsfixture.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QtTest>

#include <memory>

namespace
{

// Test data for one answer. putTest copies the flag to IsRight, and expectedRecord writes the same
// flag as 1 or 0, so input and expectation come from one value.
struct Answer {
    QString text;
    bool right;
};
struct Question {
    QString text;
    QList<Answer> answers;
};
using Questions = QList<Question>;

// Puts the test in the editor as the user does: the title typed, the
// questions from a file through File > Open. A question without answers
// cannot stand in a file before others; it is read with a stand-in answer,
// which is then deleted with --Answer.
void putTest(TfmMain* main, FakeDialogs& dialogs, const QString& title, const Questions& questions)
{
    // With no questions there is no file to open, and only the title is set further down.
    if (!questions.isEmpty()) {
        std::vector<std::unique_ptr<TQuest>> quests;
        for (const Question& q : questions) {
            auto quest = std::make_unique<TQuest>(q.text);
            for (const Answer& a : q.answers) {
                auto answer = std::make_unique<TAnswer>(a.text);
                answer->IsRight = a.right;
                quest->appendAnswer(std::move(answer));
            }
            if (q.answers.isEmpty())
                quest->appendAnswer(std::make_unique<TAnswer>(QStringLiteral("stand-in")));
            quests.push_back(std::move(quest));
        }
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("put.xtest"));
        QString error;
        // A helper that returns nothing cannot hand a failure to its caller, so it ends the
        // program instead of letting a test go on with the wrong contents.
        if (!WriteTestFile(path, title, quests, &error))
            qFatal("test file not written: %s", qPrintable(error));
        // The answer to the open dialog has to be queued before the command is triggered.
        dialogs.openAnswers << path;
        mmOpen(main)->trigger();
        for (int i = 0; i < questions.size(); ++i) {
            if (!questions[i].answers.isEmpty())
                continue;
            SelectRow(lbxQuests(main), i);
            SelectRow(lbxAnswers(main), 0);
            btDelAnswer(main)->click();
        }
    }
    edTitle(main)->setText(title);
    // A count that differs or a message shown on the way means the editor does not hold what the
    // test is about to compare with.
    if (questList(main)->count() != int(questions.size()) || !dialogs.messages.isEmpty())
        qFatal("the test was not put in the editor");
}

// Everything the editor holds of the test, to see that an export left it alone.
QString snapshot(const TfmMain* main)
{
    // Tests take this string before and after an export and compare the two, so only what the
    // title field and Summary give can reveal a change.
    return edTitle(main)->text() + u'\n' + Summary(questList(main)->quests());
}

// Writes the length in bytes, a colon and the UTF-8 text. "€ 5" has three characters but five
// bytes and gives "5:€ 5"; an empty text gives "0:". Thanks to the length, line breaks inside a
// text cannot be mistaken for the end of a field.
QByteArray field(const QString& text)
{
    const QByteArray utf8 = text.toUtf8();
    return QByteArray::number(utf8.size()) + ':' + utf8;
}

// What the recording fixture writes for these arguments.
QByteArray expectedRecord(bool oneRight, const QString& title, const QString& alert,
                          const Questions& questions)
{
    // The result is compared with the fixture's file as one byte string, so the order of the lines
    // and each line end count.
    QByteArray r = "version=1\nhost=yes\n";
    r += "one_right=" + QByteArray(oneRight ? "1" : "0") + '\n';
    r += "title=" + field(title) + '\n';
    r += "alert=" + field(alert) + '\n';
    r += "app=" + field(ApplicationTitle()) + '\n';
    r += "questions=" + QByteArray::number(questions.size()) + '\n';
    // Each question line is followed by its own answers: a right answer "Paris" becomes
    // "a=1,5:Paris". A question without answers adds no line after its own.
    for (const Question& q : questions) {
        r += "q=" + field(q.text) + '\n';
        for (const Answer& a : q.answers)
            r += "a=" + QByteArray(a.right ? "1" : "0") + ',' + field(a.text) + '\n';
    }
    return r;
}

QList<QAction*> pluginItems(const TfmMain* main)
{
    // This is a copy of the menu's action list, so taking the heading out does not touch the menu.
    // What remains is in menu order, and the tests use a position in it as an index into
    // PluginNames.
    QList<QAction*> items = mmExportTo(main)->actions();
    items.removeOne(mmPluginsSub(main));
    return items;
}

// The plugin item whose hint names this caption.
QAction* itemFor(const TfmMain* main, const QString& caption)
{
    // Only the end of the hint is compared, so the plugin's number does not matter. If two plugins
    // share a caption the first one is returned; with no match the result is null.
    for (QAction* a : pluginItems(main))
        if (a->statusTip().endsWith(QStringLiteral(": ") + caption))
            return a;
    return nullptr;
}

} // namespace

// Tests with plugins follow one order: fill a PluginFolder, then make the WindowsFixture, since
// the menu is built from what lies in the folder at start-up. The folder is declared first and so
// outlives the windows. Slots ending in _data supply the rows for the slot of the same name.
class TestGuiPlugins : public QObject
{
    Q_OBJECT
private slots:

    void noPluginsLeaveTheHeadingAlone();
    void exportMenu();
    void pluginCaptionsIgnoreTheLanguage();
    void startupDoesNotWaitForSlowNames();

    void exportPassesTheTestExactly_data();
    void exportPassesTheTestExactly();
    void failedExportSaysSoAndKeepsTheTest_data();
    void failedExportSaysSoAndKeepsTheTest();
    void silentOutcomes_data();
    void silentOutcomes();
    void hangingPluginCanBeCancelled();
    void missingHelperSaysSoAndLogsWhy();
    void cancelBoxSpeaksTheChosenLanguage();

    void pluginsWindowListsEachPluginOnce();
    void namesShowOnOneLine_data();
    void namesShowOnOneLine();
};

void TestGuiPlugins::noPluginsLeaveTheHeadingAlone()
{
    FakeDialogs dialogs;
    WindowsFixture windows(dialogs);
    const QStringList& PluginNames = windows.app->PluginNames();
    TfmMain* main = windows.main();
    // The disabled heading is the submenu's only entry when there is nothing to export through.
    QCOMPARE(mmExportTo(main)->actions(), QList<QAction*>{mmPluginsSub(main)});
    QVERIFY(!mmPluginsSub(main)->isEnabled());
    QVERIFY(PluginNames.isEmpty());
}

void TestGuiPlugins::exportMenu()
{
    // Five files go in: three copies of the recorder, one of them with its extension in capitals,
    // a library that gives no name, and a file that is no library.
    PluginFolder folder;
    QVERIFY(folder.addFixture(QStringLiteral("record"), QStringLiteral("one.xpl")));
    QVERIFY(folder.addFixture(QStringLiteral("record"), QStringLiteral("two.xpl")));
    QVERIFY(folder.addFixture(QStringLiteral("nullname")));
    QVERIFY(folder.addFixture(QStringLiteral("record"), QStringLiteral("Upper.XPL")));
    QVERIFY(folder.addFile(QStringLiteral("junk.xpl")));
    FakeDialogs dialogs;
    WindowsFixture windows(dialogs, PluginProgramPaths(folder));
    const QStringList& PluginNames = windows.app->PluginNames();
    TfmMain* main = windows.main();

    QCOMPARE(mmExportTo(main)->actions().first(), mmPluginsSub(main));
    QVERIFY(!mmPluginsSub(main)->isEnabled());
    const QList<QAction*> items = pluginItems(main);
    // Four of the five files count: the one with the extension in capitals is not listed, while
    // the file that is no library is.
    QCOMPARE(items.size(), 4);
    QCOMPARE(PluginNames.size(), 4);

    QStringList captions;
    for (int i = 0; i < items.size(); ++i) {
        QAction* item = items[i];
        // The object name and the data count from 0 but the hint counts from 1, so the first item
        // is "Plugin0Click" with data 0 and the hint "Plugin #1: ".
        QCOMPARE(item->objectName(), QStringLiteral("Plugin%1Click").arg(i));
        QCOMPARE(item->data().toInt(), i);
        QVERIFY(item->isEnabled());
        const QString prefix = QStringLiteral("Plugin #%1: ").arg(i + 1);
        QVERIFY2(item->statusTip().startsWith(prefix), qPrintable(item->statusTip()));
        const QString caption = item->statusTip().mid(prefix.size());
        // The caption shows literally, whatever access key mark was added to it.
        QCOMPARE(StripAccessMarks(item->text()), caption);
        captions << caption;
        // The order of the plugins is not assumed; the base name at the same index tells which
        // caption to expect. A file that cannot be loaded shows its file name, and a plugin
        // without a name shows an empty caption.
        const QString expected =
            PluginNames[i] == QStringLiteral("junk")       ? QStringLiteral("junk.xpl")
            : PluginNames[i] == QStringLiteral("nullname") ? QString()
                                                           : QStringLiteral("Recorder & Co");
        QCOMPARE(caption, expected);
    }
    // Sorting makes the check independent of the menu order. Capitals sort before small letters
    // here, so "Recorder & Co" comes before "junk.xpl".
    captions.sort();
    QCOMPARE(captions, (QStringList{QString(), QStringLiteral("Recorder & Co"),
                                    QStringLiteral("Recorder & Co"), QStringLiteral("junk.xpl")}));
    QVERIFY(dialogs.messages.isEmpty());
}

void TestGuiPlugins::pluginCaptionsIgnoreTheLanguage()
{
    PluginFolder folder;
    QVERIFY(folder.addFixture(QStringLiteral("record")));
    QVERIFY(QDir(folder.programFolder()).mkpath(QStringLiteral("lang")));
    QVERIFY(WriteFileBytes(folder.programFolder() + QStringLiteral("/lang/Deutsch.lng"),
                           "[language]\nCaptionMenuExport=E&xportieren\n"
                           "CMInstalledPlugins=<< Erweiterungen >>\n"));
    FakeDialogs dialogs;
    WindowsFixture windows(dialogs, PluginProgramPaths(folder));
    TfmMain* main = windows.main();
    QAction* item = pluginItems(main).value(0);
    QVERIFY(item);
    // Taken before the language changes, to be compared with the same item afterwards.
    const QString text = item->text();
    const QString hint = item->statusTip();

    ChooseLanguage(main, QStringLiteral("Deutsch"));

    // The file has "E&xportieren"; once the access key mark is stripped the plain word remains.
    // This also proves that the language really changed, without which the unchanged plugin item
    // would show nothing.
    QCOMPARE(StripAccessMarks(mmExportTo(main)->menuAction()->text()),
             QStringLiteral("Exportieren"));
    QCOMPARE(StripAccessMarks(mmPluginsSub(main)->text()), QStringLiteral("<< Erweiterungen >>"));
    QCOMPARE(item->text(), text);
    QCOMPARE(item->statusTip(), hint);
}

void TestGuiPlugins::startupDoesNotWaitForSlowNames()
{
    PluginFolder folder;
    QVERIFY(folder.addFixture(QStringLiteral("hangname")));
    QVERIFY(folder.addFixture(QStringLiteral("slowname")));
    QVERIFY(folder.addFixture(QStringLiteral("record")));
    FakeDialogs dialogs;
    // Announced before the windows exist, because the warning comes while the test is running.
    // QtTest also fails the test if the announced message does not arrive.
    QTest::ignoreMessage(QtWarningMsg,
                         QRegularExpression("hangname.xpl is listed under its file name: no name "
                                            "within 4000 ms"));
    // The windows are made while the plugins name themselves; the start-up
    // waits for their names only until its deadline.
    WindowsFixture windows(dialogs, PluginProgramPaths(folder, 4000), QDeadlineTimer(300));
    const QStringList& PluginNames = windows.app->PluginNames();
    TfmMain* main = windows.main();
    // A name that is missing gives index -1, for which value() returns null, so the check below
    // catches it.
    const int hang = PluginNames.indexOf(QStringLiteral("hangname"));
    const int slow = PluginNames.indexOf(QStringLiteral("slowname"));
    QAction* hangItem = pluginItems(main).value(hang);
    QAction* slowItem = pluginItems(main).value(slow);
    QVERIFY(hangItem && slowItem);

    // Meanwhile the item shows its file name marked as provisional, and works.
    QCOMPARE(StripAccessMarks(hangItem->text()), QStringLiteral("hangname.xpl…"));
    // The trailing ellipsis marks the file name as provisional in the hint too; it goes away when
    // the name comes or the time runs out.
    QCOMPARE(hangItem->statusTip(), QStringLiteral("Plugin #%1: hangname.xpl…").arg(hang + 1));
    QVERIFY(hangItem->isEnabled());
    // Triggering the item while its name is still being waited for must not bring up an error.
    hangItem->trigger();
    QVERIFY(dialogs.messages.isEmpty());

    // A late name captions its item when it comes; a plugin that never
    // answers gets its file name once its time runs out.
    QTRY_COMPARE_WITH_TIMEOUT(slowItem->statusTip(),
                              QStringLiteral("Plugin #%1: Slow").arg(slow + 1), 10000);
    QCOMPARE(StripAccessMarks(slowItem->text()), QStringLiteral("Slow"));
    QVERIFY(itemFor(main, QStringLiteral("Recorder & Co")));
    // The plugin's limit is 4000 ms, so the 10000 ms allowed here leave room for a slow machine.
    QTRY_COMPARE_WITH_TIMEOUT(hangItem->statusTip(),
                              QStringLiteral("Plugin #%1: hangname.xpl").arg(hang + 1), 10000);
    QCOMPARE(StripAccessMarks(hangItem->text()), QStringLiteral("hangname.xpl"));
}

void TestGuiPlugins::exportPassesTheTestExactly_data()
{
    QTest::addColumn<bool>("oneRight");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("alert"); // empty: the built-in English text
    QTest::addColumn<Questions>("questions");

    // With no questions at all the record ends after "questions=0".
    QTest::newRow("empty test, empty title") << true << QString() << QString() << Questions{};
    QTest::newRow("one right off")
        << false << QStringLiteral("Geography") << QString()
        << Questions{{QStringLiteral("Capital of France?"),
                      {{QStringLiteral("Paris"), true}, {QStringLiteral("Lyon"), false}}}};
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

void TestGuiPlugins::exportPassesTheTestExactly()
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
    // An empty column keeps the built-in text; otherwise the text is replaced directly in the
    // language object, before the export is triggered.
    if (!alert.isEmpty())
        Lang->TextAlert2 = alert;
    // Read back from the language object, so that both cases compare with the text in force at the
    // time of the export.
    const QString sentAlert = Lang->TextAlert2;
    // Makes sure that each row sends an alert with a CR LF in it, so a changed line end would show
    // up in the byte comparison.
    QVERIFY(sentAlert.contains(QStringLiteral("\r\n")));

    QAction* item = itemFor(main, QStringLiteral("Recorder & Co"));
    QVERIFY(item);
    item->trigger();

    // The fixture leaves its record beside the library, under the library's name plus ".record".
    // It is read straight after the trigger, so the command has to return only when the export is
    // over.
    QCOMPARE(ReadFileBytes(folder.path(QStringLiteral("record.xpl.record"))),
             expectedRecord(oneRight, title, sentAlert, questions));
    QVERIFY(dialogs.messages.isEmpty());
    QVERIFY(dialogs.saveSpecs.isEmpty()); // the editor shows no export dialog itself
}

void TestGuiPlugins::failedExportSaysSoAndKeepsTheTest_data()
{
    // Each row names a fixture library that fails in its own way; the user sees one and the same
    // message for them all, and only the log tells the causes apart.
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

void TestGuiPlugins::failedExportSaysSoAndKeepsTheTest()
{
    QFETCH(QString, fixture);
    QFETCH(QString, cause);
    PluginFolder folder;
    // The failing library gets the same file name in each row, so the test finds its item and its
    // log line without knowing the fixture.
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
    QAction* broken = pluginItems(main).value(PluginNames.indexOf(QStringLiteral("broken")));
    QVERIFY(broken);

    // The path is escaped because its dots would otherwise match any character. The closing $
    // demands that the cause ends the message, so extra text behind it would fail.
    const QRegularExpression logged(QStringLiteral("Export through ") +
                                    QRegularExpression::escape(folder.path("broken.xpl")) +
                                    QStringLiteral(" failed: ") + cause + u'$');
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
    // The first argument is true because this test leaves the option for one right answer as it
    // was at start-up.
    QCOMPARE(ReadFileBytes(folder.path(QStringLiteral("record.xpl.record"))),
             expectedRecord(true, QStringLiteral("Kept"), Lang->TextAlert2, questions));
    // Still two: the successful export added no message of its own.
    QCOMPARE(dialogs.messages.size(), 2);
    QCOMPARE(snapshot(main), before);
}

void TestGuiPlugins::silentOutcomes_data()
{
    // In these cases the export command shows no message, whether or not a plugin could run.
    QTest::addColumn<QString>("setup");
    QTest::newRow("not a library") << QStringLiteral("junk");
    QTest::newRow("removed after start-up") << QStringLiteral("removed");
    QTest::newRow("success") << QStringLiteral("success");
}

void TestGuiPlugins::silentOutcomes()
{
    QFETCH(QString, setup);
    PluginFolder folder;
    const QString file = QStringLiteral("plugin.xpl");
    // The two rows that need a real library use the one without a name; the item is found by
    // position, so its empty caption does no harm.
    QVERIFY(setup == QStringLiteral("junk") ? folder.addFile(file)
                                            : folder.addFixture(QStringLiteral("nullname"), file));
    FakeDialogs dialogs;
    WindowsFixture windows(dialogs, PluginProgramPaths(folder));
    TfmMain* main = windows.main();
    putTest(main, dialogs, QStringLiteral("T"), {{QStringLiteral("Q"), {}}});
    const QString before = snapshot(main);
    // The file goes away only after the windows are made; removed earlier, the plugin would have
    // no menu item to trigger.
    if (setup == QStringLiteral("removed"))
        QVERIFY(QFile::remove(folder.path(file)));

    pluginItems(main).value(0)->trigger();
    QVERIFY(dialogs.messages.isEmpty());
    QCOMPARE(snapshot(main), before);
}

void TestGuiPlugins::hangingPluginCanBeCancelled()
{
    PluginFolder folder;
    QVERIFY(folder.addFixture(QStringLiteral("hang")));
    QVERIFY(folder.addFixture(QStringLiteral("record")));
    FakeDialogs dialogs;
    WindowsFixture windows(dialogs, PluginProgramPaths(folder));
    TInterLang* Lang = windows.app->Lang();
    TfmMain* main = windows.main();
    const Questions questions{{QStringLiteral("Q"), {{QStringLiteral("A"), false}}}};
    putTest(main, dialogs, QStringLiteral("Still here"), questions);
    const QString before = snapshot(main);

    // The user presses Cancel once the waiting box shows up.
    bool cancelled = false;
    bool inputBlocked = false;
    QTimer user;
    user.setInterval(50);
    // Runs while the trigger below is still blocked, because the waiting box keeps handling
    // events. That is why the timer is started before the trigger.
    connect(&user, &QTimer::timeout, this, [&] {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (w->objectName() != QStringLiteral("fmPluginWait") || !w->isVisible())
                continue;
            // Meanwhile typing into the editor changes nothing.
            QTest::keyClicks(edTitle(main), QStringLiteral("typed"));
            // The keys were sent to the title field itself, so an unchanged title shows that the
            // editor takes no input while the box is up.
            inputBlocked = edTitle(main)->text() == QStringLiteral("Still here");
            auto* cancel = w->findChild<QPushButton*>(QStringLiteral("btCancel"));
            // Inside the lambda a failed check leaves only the lambda; the test function itself
            // goes on.
            QVERIFY(cancel);
            cancel->click();
            cancelled = true;
            // Stopped after the click so that a later tick does not press Cancel again.
            user.stop();
        }
    });
    user.start();
    itemFor(main, QStringLiteral("Never returns"))->trigger();
    user.stop();

    // Stays false if the waiting box was never found, which would leave the checks below without
    // meaning.
    QVERIFY(cancelled);
    QVERIFY(inputBlocked);
    // Cancelling is the user's own choice and is not reported as an error.
    QVERIFY(dialogs.messages.isEmpty());
    QCOMPARE(snapshot(main), before);
    // Input reaches the editor again.
    QTest::keyClicks(edTitle(main), QStringLiteral("!"));
    QCOMPARE(edTitle(main)->text(), QStringLiteral("Still here!"));
    // Takes back the typed "!", because the record expected below carries the original title.
    edTitle(main)->setText(QStringLiteral("Still here"));
    itemFor(main, QStringLiteral("Recorder & Co"))->trigger();
    QCOMPARE(ReadFileBytes(folder.path(QStringLiteral("record.xpl.record"))),
             expectedRecord(true, QStringLiteral("Still here"), Lang->TextAlert2, questions));
}

void TestGuiPlugins::missingHelperSaysSoAndLogsWhy()
{
    PluginFolder folder;
    QVERIFY(folder.addFixture(QStringLiteral("record")));
    FakeDialogs dialogs;
    WindowsFixture windows(dialogs, PluginProgramPaths(folder));
    TfmMain* main = windows.main();
    const QString helper = folder.path(QStringLiteral("no-such-helper"));
    // Changed only after start-up, when the recorder has already given the name that itemFor looks
    // for below.
    windows.app->programPaths.pluginHostProgram = helper;
    QTest::ignoreMessage(QtWarningMsg,
                         QRegularExpression(QStringLiteral("record.xpl failed: Cannot start ") +
                                            QRegularExpression::escape(helper)));
    itemFor(main, QStringLiteral("Recorder & Co"))->trigger();
    QCOMPARE(dialogs.messages, QStringList{QStringLiteral("Error exporting!")});
    // No record exists, so the plugin's export did not run at all.
    QVERIFY(!QFile::exists(folder.path(QStringLiteral("record.xpl.record"))));
}

void TestGuiPlugins::cancelBoxSpeaksTheChosenLanguage()
{
    PluginFolder folder;
    QVERIFY(folder.addFixture(QStringLiteral("hang")));
    QVERIFY(QDir(folder.programFolder()).mkpath(QStringLiteral("lang")));
    // A translator's text is shown as written, markup-like signs included.
    const QString working = QStringLiteral("Das <b>Plugin</b> arbeitet & arbeitet...");
    // The text holds tags and a single ampersand, so the box would show something else if it read
    // either as markup or as an access key mark.
    QVERIFY(WriteFileBytes(folder.programFolder() + QStringLiteral("/lang/Deutsch.lng"),
                           "[language]\nTextExportWorking=" + working.toUtf8() + '\n'));
    FakeDialogs dialogs;
    WindowsFixture windows(dialogs, PluginProgramPaths(folder));
    TInterLang* Lang = windows.app->Lang();
    TfmMain* main = windows.main();
    ChooseLanguage(main, QStringLiteral("Deutsch"));
    // Confirms that the file was read before the box is opened, so that a failure further down
    // concerns the box and not the language file.
    QCOMPARE(Lang->TextExportWorking, working);

    QString shown;
    Qt::TextFormat format = Qt::AutoText;
    QTimer user;
    user.setInterval(50);
    connect(&user, &QTimer::timeout, this, [&] {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (w->objectName() != QStringLiteral("fmPluginWait") || !w->isVisible())
                continue;
            // Text and format are copied while the box is open, as it may be gone by the time the
            // trigger returns.
            if (const QLabel* label = w->findChild<QLabel*>()) {
                shown = label->text();
                format = label->textFormat();
            }
            w->findChild<QPushButton*>(QStringLiteral("btCancel"))->click();
            user.stop();
        }
    });
    user.start();
    itemFor(main, QStringLiteral("Never returns"))->trigger();
    user.stop();
    QCOMPARE(shown, working);
    QCOMPARE(format, Qt::PlainText);

    // Back in English, the box says so in English.
    mmLangDefault(main)->trigger();
    // Emptied so that the German text from the first run cannot stand in for a box that did not
    // appear.
    shown.clear();
    user.start();
    itemFor(main, QStringLiteral("Never returns"))->trigger();
    user.stop();
    QCOMPARE(shown, QStringLiteral("The export plugin is still working..."));
}

void TestGuiPlugins::pluginsWindowListsEachPluginOnce()
{
    PluginFolder folder;
    QVERIFY(folder.addFixture(QStringLiteral("record")));
    QVERIFY(folder.addFixture(QStringLiteral("nullname")));
    QVERIFY(folder.addFile(QStringLiteral("junk.xpl")));
    FakeDialogs dialogs;
    WindowsFixture windows(dialogs, PluginProgramPaths(folder));
    TfmPlugins* fmPlugins = windows.plugins();
    const QStringList& PluginNames = windows.app->PluginNames();
    TfmMain* main = windows.main();
    QCOMPARE(fmPlugins->size(), QSize(337, 180));

    // Builds the expected lines in the order of PluginNames. Only the recorder's line varies
    // between openings: its own name at first, its file name once the library is deleted.
    auto names = [&](const QString& recordName) {
        QStringList expected;
        for (const QString& base : PluginNames)
            expected << (base == QStringLiteral("record")     ? recordName
                         : base == QStringLiteral("nullname") ? QString()
                                                              : base + QStringLiteral(".xpl"));
        return expected;
    };
    // Opens the window, reads it while it is shown, and closes it like the user.
    bool wasModal = false;
    bool byEscape = false;
    // Returns the lines the window showed. The trigger blocks until the window is closed, so the
    // timer has to do both the reading and the closing; the local timer takes its connection with
    // it on return.
    auto openAndRead = [&] {
        QStringList lines;
        wasModal = false;
        QTimer user;
        user.setInterval(20);
        connect(&user, &QTimer::timeout, fmPlugins, [&] {
            if (!fmPlugins->isVisible())
                return;
            // Stopped before the window is closed, so that the list is read once per opening.
            user.stop();
            // Noted while the window is shown and checked only after it has closed.
            wasModal = fmPlugins->windowModality() == Qt::ApplicationModal;
            for (int i = 0;
                 i < fmPlugins->findChild<QListWidget*>(QStringLiteral("lbxPlugins"))->count(); ++i)
                lines << fmPlugins->findChild<QListWidget*>(QStringLiteral("lbxPlugins"))
                             ->item(i)
                             ->text();
            if (byEscape)
                QTest::keyClick(fmPlugins, Qt::Key_Escape);
            else
                fmPlugins->close();
        });
        user.start();
        mmPluginsInfo(main)->trigger();
        return lines;
    };

    QCOMPARE(openAndRead(), names(QStringLiteral("Recorder & Co")));
    QVERIFY(wasModal);
    QVERIFY(!fmPlugins->isVisible());
    // A second opening must give the same lines; entries left over from the first would show up as
    // duplicates.
    QCOMPARE(openAndRead(), names(QStringLiteral("Recorder & Co")));

    // Deleted after start-up: listed under its file name, while the menu keeps
    // the caption it was given at start-up.
    QVERIFY(QFile::remove(folder.path(QStringLiteral("record.xpl"))));
    // From here on the window is closed with the Escape key instead of close(), so both ways out
    // are covered.
    byEscape = true;
    // The window asks anew at each opening and no longer gets a name from the deleted library.
    QCOMPARE(openAndRead(), names(QStringLiteral("record.xpl")));
    QVERIFY(itemFor(main, QStringLiteral("Recorder & Co")));
    QVERIFY(dialogs.messages.isEmpty());
}

void TestGuiPlugins::namesShowOnOneLine_data()
{
    QTest::addColumn<QByteArray>("name");
    QTest::addColumn<QString>("line");
    QTest::addColumn<bool>("elided");
    QTest::newRow("tab") << QByteArray("Left\tRight") << "Left Right" << false;
    // A CR LF pair counts as one break and gives one space.
    QTest::newRow("CR LF") << QByteArray("Two\r\nLines") << "Two Lines" << false;
    QTest::newRow("LF") << QByteArray("Two\nLines") << "Two Lines" << false;
    QTest::newRow("CR") << QByteArray("Two\rLines") << "Two Lines" << false;
    // Two separate breaks give two spaces; they are not merged into one.
    QTest::newRow("two breaks") << QByteArray("a\n\nb") << "a  b" << false;
    // Each control character turns into a space, and the one at the end stays: "a b c " has a
    // trailing space. The literal is split because a letter such as b right after \x01 would be
    // read as another hex digit.
    QTest::newRow("control characters") << QByteArray("a\x01"
                                                      "b\x7f"
                                                      "c\x1b")
                                        << "a b c " << false;
    // The three bytes are the UTF-8 form of U+2028, which breaks a line although it is not an
    // ASCII control character.
    QTest::newRow("line separator") << QByteArray("a\xe2\x80\xa8"
                                                  "b")
                                    << "a b" << false;
    QTest::newRow("wide") << QByteArray(300, 'W') << QString(300, u'W') << true;
    // 1 << 20 is 1048576 characters, so the hint and the list have to carry a very long name
    // without losing any of it.
    QTest::newRow("1 MB") << QByteArray(1 << 20, 'x') << QString(1 << 20, u'x') << true;
}

void TestGuiPlugins::namesShowOnOneLine()
{
    QFETCH(QByteArray, name);
    QFETCH(QString, line);
    QFETCH(bool, elided);
    PluginFolder folder;
    QVERIFY(folder.addFixture(QStringLiteral("named")));
    // The fixture takes its name from this file, which must be there before the windows are made,
    // since plugins are asked for their names at start-up.
    QVERIFY(WriteFileBytes(folder.path(QStringLiteral("named.xpl.name")), name));
    FakeDialogs dialogs;
    WindowsFixture windows(dialogs, PluginProgramPaths(folder));
    TfmPlugins* fmPlugins = windows.plugins();
    TfmMain* main = windows.main();
    QAction* item = pluginItems(main).value(0);
    QVERIFY(item);

    // The hint holds the whole name, on one line.
    QCOMPARE(item->statusTip(), QStringLiteral("Plugin #1: ") + line);
    const QString caption = StripAccessMarks(item->text());
    // A shortened caption is the beginning of the name plus one ellipsis character; chopped(1)
    // takes that off before the comparison. For the 300 W the caption has to fit into 400 pixels.
    if (elided) {
        // Only the first 80 characters go into the failure text, since the caption may be long.
        QVERIFY2(caption.endsWith(QChar(0x2026)), qPrintable(caption.left(80)));
        QVERIFY(line.startsWith(caption.chopped(1)));
        QVERIFY(mmExportTo(main)->fontMetrics().horizontalAdvance(caption) <= 400);
    } else {
        QCOMPARE(caption, line);
    }
    // The submenu stays narrow enough to read beside the main window.
    QVERIFY2(mmExportTo(main)->sizeHint().width() < 600,
             qPrintable(QString::number(mmExportTo(main)->sizeHint().width())));

    // The installed plugins window lists the whole name on one line.
    QStringList lines;
    // Reads the list from within the window's event loop and closes the window, which lets the
    // blocked trigger below return.
    QTimer user;
    user.setInterval(20);
    connect(&user, &QTimer::timeout, fmPlugins, [&] {
        if (!fmPlugins->isVisible())
            return;
        user.stop();
        for (int i = 0;
             i < fmPlugins->findChild<QListWidget*>(QStringLiteral("lbxPlugins"))->count(); ++i)
            lines << fmPlugins->findChild<QListWidget*>(QStringLiteral("lbxPlugins"))
                         ->item(i)
                         ->text();
        fmPlugins->close();
    });
    user.start();
    mmPluginsInfo(main)->trigger();
    // Here the name is not shortened: even the rows marked as elided must give the full line, and
    // exactly one of it.
    QCOMPARE(lines, QStringList{line});
}

QTEST_MAIN(TestGuiPlugins)
#include "tst_gui_plugins.moc"
