// The installed plugins window, and plugin names of any shape in it and in the
// Export submenu: each on one line, long ones shortened in the menu only.
#include "fakedialogs.h"
#include "mainwindowparts.h"
#include "pluginfolder.h"
#include "pluginmenu.h"
#include "pluginmenus/aboutplugins.h"
#include "pluginprogram.h"
#include "testfiles.h"
#include "texts/accesskeys.h"
#include "windowsfixture.h"

#include <QAction>
#include <QListWidget>
#include <QMenu>
#include <QTimer>
#include <QtTest>

// Runs the plugins window and the Export submenu against temporary plugin folders and compares the
// shown text with what each plugin calls itself. Each test fills a PluginFolder first and builds a
// WindowsFixture on it afterwards, since the menu items are expected to be there as soon as the
// windows are. Triggering the menu action returns only once the modal window has closed, so a
// repeating timer plays the user: it waits until the window is ready, copies the list's lines into
// locals and closes the window. The checks then run on those copies.
class TestGuiPluginsWindow : public QObject
{
    Q_OBJECT
private slots:
    void pluginsWindowListsEachPluginOnce();
    // Qt Test calls this slot first, then runs namesShowOnOneLine once for each row it adds.
    void namesShowOnOneLine_data();
    void namesShowOnOneLine();
    void showsBeforeNamesCome();
};

void TestGuiPluginsWindow::pluginsWindowListsEachPluginOnce()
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

    // Expected lines in the order of PluginNames, which holds base names without the extension.
    // The record plugin shows the name passed in, nullname an empty line, and junk falls back to
    // junk.xpl.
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
    // The timer's lambda reads this by reference, so setting it between two openings changes how
    // the next one is closed.
    bool byEscape = false;
    auto openAndRead = [&] {
        QStringList lines;
        wasModal = false;
        QTimer user;
        user.setInterval(20);
        connect(&user, &QTimer::timeout, fmPlugins, [&] {
            // A tick before the last name has arrived is skipped; reading then could pick up text
            // that is still to be replaced.
            if (!fmPlugins->isVisible() || !fmPlugins->AllNamesShown())
                return;
            // Stopped before reading, so that no later tick can add the same lines again.
            user.stop();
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
    // A second opening must give the same lines; a list that was added to instead of refilled
    // would be twice as long.
    QCOMPARE(openAndRead(), names(QStringLiteral("Recorder & Co")));

    // Deleted after start-up: listed under its file name, while the menu keeps
    // the caption it was given at start-up.
    QVERIFY(QFile::remove(folder.path(QStringLiteral("record.xpl"))));
    byEscape = true;
    // The window has to ask for names on each opening: one remembered from the opening before
    // would still read Recorder & Co.
    QCOMPARE(openAndRead(), names(QStringLiteral("record.xpl")));
    QVERIFY(itemFor(main, QStringLiteral("Recorder & Co")));
    QVERIFY(dialogs.messages.isEmpty());
}

void TestGuiPluginsWindow::namesShowOnOneLine_data()
{
    QTest::addColumn<QByteArray>("name");
    QTest::addColumn<QString>("line");
    QTest::addColumn<bool>("elided");
    QTest::newRow("tab") << QByteArray("Left\tRight") << "Left Right" << false;
    // CR LF counts as one break and gives one space, while the two LFs in the "two breaks" row
    // give two.
    QTest::newRow("CR LF") << QByteArray("Two\r\nLines") << "Two Lines" << false;
    QTest::newRow("LF") << QByteArray("Two\nLines") << "Two Lines" << false;
    QTest::newRow("CR") << QByteArray("Two\rLines") << "Two Lines" << false;
    QTest::newRow("two breaks") << QByteArray("a\n\nb") << "a  b" << false;
    // The literal is split because a hex escape takes in every hex digit after it: "\x01b" would
    // be the single character 0x1b.
    QTest::newRow("control characters") << QByteArray("a\x01"
                                                      "b\x7f"
                                                      "c\x1b")
                                        << "a b c " << false;
    // The three bytes are U+2028 in UTF-8. The literal is split here too, as b is a hex digit.
    QTest::newRow("line separator") << QByteArray("a\xe2\x80\xa8"
                                                  "b")
                                    << "a b" << false;
    QTest::newRow("wide") << QByteArray(300, 'W') << QString(300, u'W') << true;
    QTest::newRow("1 MB") << QByteArray(1 << 20, 'x') << QString(1 << 20, u'x') << true;
}

void TestGuiPluginsWindow::namesShowOnOneLine()
{
    QFETCH(QByteArray, name);
    QFETCH(QString, line);
    QFETCH(bool, elided);
    PluginFolder folder;
    QVERIFY(folder.addFixture(QStringLiteral("named")));
    // Has to be written before the windows are built, because the menu item made from this name is
    // checked right after.
    QVERIFY(WriteFileBytes(folder.path(QStringLiteral("named.xpl.name")), name));
    FakeDialogs dialogs;
    WindowsFixture windows(dialogs, PluginProgramPaths(folder));
    TfmPlugins* fmPlugins = windows.plugins();
    TfmMain* main = windows.main();
    // value(0) gives a null pointer for an empty menu, so the next check fails instead of the test
    // crashing.
    QAction* item = pluginItems(main).value(0);
    QVERIFY(item);

    // The hint holds the whole name, on one line.
    QCOMPARE(item->statusTip(), QStringLiteral("Plugin #1: ") + line);
    const QString caption = StripAccessMarks(item->text());
    if (elided) {
        QVERIFY2(caption.endsWith(QChar(0x2026)), qPrintable(caption.left(80)));
        // Without its last character, the ellipsis, the caption must be an unchanged beginning of
        // the name.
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
    QTimer user;
    user.setInterval(20);
    connect(&user, &QTimer::timeout, fmPlugins, [&] {
        if (!fmPlugins->isVisible() || !fmPlugins->AllNamesShown())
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
    // Holds for the elided rows as well: the 1 MB name must come back with all its 1,048,576
    // characters.
    QCOMPARE(lines, QStringList{line});
}

// A plugin that never names itself neither delays the window nor holds back
// the user: the window shows at once, each line takes its name as it comes,
// and the window closes while the hanging plugin is still being asked.
void TestGuiPluginsWindow::showsBeforeNamesCome()
{
    PluginFolder folder;
    QVERIFY(folder.addFixture(QStringLiteral("hangname")));
    QVERIFY(folder.addFixture(QStringLiteral("record")));
    FakeDialogs dialogs;
    // QDeadlineTimer(0) has already expired when it is handed over.
    WindowsFixture windows(dialogs, PluginProgramPaths(folder, 60000), QDeadlineTimer(0));
    TfmPlugins* fmPlugins = windows.plugins();
    const QStringList& PluginNames = windows.app->PluginNames();
    // List rows follow PluginNames, so an index here is also the row in the window. A missing
    // plugin gives -1, which the check below catches before it is used as a row.
    const int hang = int(PluginNames.indexOf(QStringLiteral("hangname")));
    const int record = int(PluginNames.indexOf(QStringLiteral("record")));
    QVERIFY(hang >= 0 && record >= 0);
    auto* list = fmPlugins->findChild<QListWidget*>(QStringLiteral("lbxPlugins"));

    QStringList firstSeen;
    QString recordLine;
    bool closedEarly = false;
    QTimer user;
    user.setInterval(10);
    connect(&user, &QTimer::timeout, fmPlugins, [&] {
        if (!fmPlugins->isVisible())
            return;
        // Filled on the first tick that finds the window open, to record what the user sees before
        // the hanging plugin has answered.
        if (firstSeen.isEmpty()) {
            for (int i = 0; i < list->count(); ++i)
                firstSeen << list->item(i)->text();
        }
        // Waits for this one line, not for AllNamesShown, which stays false while hangname is
        // still being asked.
        if (list->item(record)->text() != QStringLiteral("Recorder & Co"))
            return;
        user.stop();
        recordLine = list->item(record)->text();
        // Taken before Escape is sent, to prove that a name was still outstanding when the window
        // was told to close.
        closedEarly = !fmPlugins->AllNamesShown() &&
                      list->item(hang)->text() == QStringLiteral("hangname.xpl…");
        QTest::keyClick(fmPlugins, Qt::Key_Escape);
    });
    user.start();
    mmPluginsInfo(windows.main())->trigger();
    QVERIFY(!fmPlugins->isVisible());
    QCOMPARE(firstSeen.value(hang), QStringLiteral("hangname.xpl…"));
    QCOMPARE(recordLine, QStringLiteral("Recorder & Co"));
    QVERIFY(closedEarly);
}

QTEST_MAIN(TestGuiPluginsWindow)
#include "tst_gui_plugins_window.moc"
