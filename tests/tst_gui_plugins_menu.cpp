// The Export submenu: one item per installed plugin, captioned with the name
// the plugin gives itself, in every interface language, and usable before
// every plugin has named itself.
#include "fakedialogs.h"
#include "mainwindowparts.h"
#include "pluginfolder.h"
#include "pluginmenu.h"
#include "pluginprogram.h"
#include "testfiles.h"
#include "texts/accesskeys.h"
#include "windowsfixture.h"

#include <QAction>
#include <QDir>
#include <QMenu>
#include <QtTest>

class TestGuiPluginsMenu : public QObject
{
    Q_OBJECT
private slots:
    void noPluginsLeaveTheHeadingAlone();
    void exportMenu();
    void pluginCaptionsIgnoreTheLanguage();
    void startupDoesNotWaitForSlowNames();
    void namesAreAskedWhenTheProgramSaysSo();
};

void TestGuiPluginsMenu::noPluginsLeaveTheHeadingAlone()
{
    FakeDialogs dialogs;
    WindowsFixture windows(dialogs);
    const QStringList& PluginNames = windows.app->PluginNames();
    TfmMain* main = windows.main();
    QCOMPARE(mmExportTo(main)->actions(), QList<QAction*>{mmPluginsSub(main)});
    QVERIFY(!mmPluginsSub(main)->isEnabled());
    QVERIFY(PluginNames.isEmpty());
}

void TestGuiPluginsMenu::exportMenu()
{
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
    QCOMPARE(items.size(), 4);
    QCOMPARE(PluginNames.size(), 4);

    QStringList captions;
    for (int i = 0; i < items.size(); ++i) {
        QAction* item = items[i];
        QCOMPARE(item->objectName(), QStringLiteral("Plugin%1Click").arg(i));
        QCOMPARE(item->data().toInt(), i);
        QVERIFY(item->isEnabled());
        const QString prefix = QStringLiteral("Plugin #%1: ").arg(i + 1);
        QVERIFY2(item->statusTip().startsWith(prefix), qPrintable(item->statusTip()));
        const QString caption = item->statusTip().mid(prefix.size());
        // The caption shows literally, whatever access key mark was added to it.
        QCOMPARE(StripAccessMarks(item->text()), caption);
        captions << caption;
        const QString expected =
            PluginNames[i] == QStringLiteral("junk")       ? QStringLiteral("junk.xpl")
            : PluginNames[i] == QStringLiteral("nullname") ? QString()
                                                           : QStringLiteral("Recorder & Co");
        QCOMPARE(caption, expected);
    }
    captions.sort();
    QCOMPARE(captions, (QStringList{QString(), QStringLiteral("Recorder & Co"),
                                    QStringLiteral("Recorder & Co"), QStringLiteral("junk.xpl")}));
    QVERIFY(dialogs.messages.isEmpty());
}

void TestGuiPluginsMenu::pluginCaptionsIgnoreTheLanguage()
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
    const QString text = item->text();
    const QString hint = item->statusTip();

    ChooseLanguage(main, QStringLiteral("Deutsch"));

    QCOMPARE(StripAccessMarks(mmExportTo(main)->menuAction()->text()),
             QStringLiteral("Exportieren"));
    QCOMPARE(StripAccessMarks(mmPluginsSub(main)->text()), QStringLiteral("<< Erweiterungen >>"));
    QCOMPARE(item->text(), text);
    QCOMPARE(item->statusTip(), hint);
}

void TestGuiPluginsMenu::startupDoesNotWaitForSlowNames()
{
    PluginFolder folder;
    QVERIFY(folder.addFixture(QStringLiteral("hangname")));
    QVERIFY(folder.addFixture(QStringLiteral("slowname")));
    QVERIFY(folder.addFixture(QStringLiteral("record")));
    FakeDialogs dialogs;
    QTest::ignoreMessage(QtWarningMsg,
                         QRegularExpression("hangname.xpl is listed under its file name: no name "
                                            "within 4000 ms"));
    // The windows are made while the plugins name themselves, and start-up
    // does not wait for their names (no deadline, as in the program).
    WindowsFixture windows(dialogs, PluginProgramPaths(folder, 4000), QDeadlineTimer(0));
    const QStringList& PluginNames = windows.app->PluginNames();
    TfmMain* main = windows.main();
    const int hang = int(PluginNames.indexOf(QStringLiteral("hangname")));
    const int slow = int(PluginNames.indexOf(QStringLiteral("slowname")));
    QAction* hangItem = pluginItems(main).value(hang);
    QAction* slowItem = pluginItems(main).value(slow);
    QVERIFY(hangItem && slowItem);

    // Meanwhile the item shows its file name marked as provisional, and works.
    QCOMPARE(StripAccessMarks(hangItem->text()), QStringLiteral("hangname.xpl…"));
    QCOMPARE(hangItem->statusTip(), QStringLiteral("Plugin #%1: hangname.xpl…").arg(hang + 1));
    QVERIFY(hangItem->isEnabled());
    hangItem->trigger();
    QVERIFY(dialogs.messages.isEmpty());

    // A late name captions its item when it comes; a plugin that never
    // answers gets its file name once its time runs out.
    QTRY_COMPARE_WITH_TIMEOUT(slowItem->statusTip(),
                              QStringLiteral("Plugin #%1: Slow").arg(slow + 1), 10000);
    QCOMPARE(StripAccessMarks(slowItem->text()), QStringLiteral("Slow"));
    QTRY_VERIFY(itemFor(main, QStringLiteral("Recorder & Co")));
    QTRY_COMPARE_WITH_TIMEOUT(hangItem->statusTip(),
                              QStringLiteral("Plugin #%1: hangname.xpl").arg(hang + 1), 10000);
    QCOMPARE(StripAccessMarks(hangItem->text()), QStringLiteral("hangname.xpl"));
}

void TestGuiPluginsMenu::namesAreAskedWhenTheProgramSaysSo()
{
    // The program asks for the names once its window is on the screen. Here
    // the name helper's file is gone before the windows ask: had the helper
    // started with the windows, the plugin would still be named.
    PluginFolder folder;
    QVERIFY(folder.addFixture(QStringLiteral("record")));
    const ProgramPaths program = PluginProgramWithOwnNameHelper(folder);
    QVERIFY(!program.pluginNameProgram.isEmpty());
    FakeDialogs dialogs;
    VorkelApp app;
    app.programPaths = program;
    app.dialogs = &dialogs;
    app.AskPluginNamesLater();
    app.CreateWindows();
    QAction* item = pluginItems(app.fmMain()).value(0);
    QVERIFY(item);
    QCOMPARE(StripAccessMarks(item->text()), QStringLiteral("record.xpl…"));

    QVERIFY(QFile::remove(program.pluginNameProgram));
    QTest::ignoreMessage(QtWarningMsg,
                         QRegularExpression("record.xpl is listed under its file name: cannot "
                                            "start .*vorkel-plugin-name"));
    app.AskPluginNames();
    QTRY_COMPARE(StripAccessMarks(item->text()), QStringLiteral("record.xpl"));
}

QTEST_MAIN(TestGuiPluginsMenu)
#include "tst_gui_plugins_menu.moc"
