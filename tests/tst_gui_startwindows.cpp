// The windows as the program starts them: an empty test, every component found
// by its name, and the texts, hints and shortcuts of the interface text table.
#include "fakedialogs.h"
#include "mainwindowparts.h"
#include "texts/interlang.h"
#include "windowsfixture.h"

#include "onceshown.h"
#include "overview/lister.h"
#include "pluginmenus/aboutplugins.h"

#include <QAbstractItemView>
#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QWindow>

// Checks the windows straight after construction, before any activation, and then the helper that
// puts work off until a window is on the screen. The first two tests build the full set of windows
// through WindowsFixture and compare captions, names, hints and shortcuts with literals or with
// the text table taken from the application. The last two need only a bare QWidget: OnceShown::Run
// is given a callback, and the test lets the event loop turn until the callback has run, once with
// the window shown and once without.
class TestGuiStartWindows : public QObject
{
    Q_OBJECT
private slots:
    void startsWithAnEmptyTestAndAllWindows()
    {
        FakeDialogs dialogs;
        WindowsFixture w(dialogs);
        TfmLister* fmLister = w.lister();
        TfmPlugins* fmPlugins = w.plugins();
        TfmMain* m = w.main();
        QCOMPARE(m->windowTitle(), QStringLiteral("Vorkel 1.0 beta 3"));
        QCOMPARE(fmLister->windowTitle(), QStringLiteral("Vorkel 1.0 beta 3"));
        QCOMPARE(fmPlugins->windowTitle(), QStringLiteral("Installed Plugins"));
        QVERIFY(fmLister);
        // No activation has been sent yet, so the overview is still hidden and its menu mark is
        // off, as checked below.
        QVERIFY(!fmLister->isVisible());
        QVERIFY(edTitle(m)->text().isEmpty());
        QVERIFY(moText(m)->toPlainText().isEmpty());
        QCOMPARE(questList(m)->count(), 0);
        QCOMPARE(lbQuests(m)->text(), QStringLiteral("Questions"));
        QCOMPARE(lbAnswers(m)->text(), QStringLiteral("Answers"));
        QVERIFY(mmOneRight(m)->isChecked());
        QVERIFY(!mmViewList(m)->isChecked());
        QVERIFY(mmLangDefault(m)->isChecked());
        QVERIFY(!mmPluginsSub(m)->isEnabled());
        // Every component is found by its name.
        for (const char* name :
             {"edTitle", "lbQuests", "lbAnswers", "Bevel1", "lbxQuests", "lbxAnswers", "btAddQuest",
              "btDelQuest", "btSaveQuest", "btAddAnswer", "btDelAnswer", "btSaveAnswer",
              "btSetRight", "moText", "StatusBar1"})
            QVERIFY2(m->findChild<QWidget*>(QString::fromLatin1(name)), name);
        // Menu entries are QAction objects and not widgets, so they need a search of their own. A
        // missing name is printed as the failure message.
        for (const char* name :
             {"mmNew", "mmOpen", "mmSave", "mmPluginsSub", "mmExit", "mmViewList", "mmOneRight",
              "mmLangDefault", "mmAbout", "mmPluginsInfo"})
            QVERIFY2(m->findChild<QAction*>(QString::fromLatin1(name)), name);
        QVERIFY(lbxFull(fmLister));
        QVERIFY(dialogs.messages.isEmpty());
    }

    void textsHintsAndShortcutsComeFromTheTable()
    {
        FakeDialogs dialogs;
        WindowsFixture w(dialogs);
        TfmLister* fmLister = w.lister();
        TInterLang* Lang = w.app->Lang();
        TfmMain* m = w.main();
        QCOMPARE(btAddQuest(m)->text(), QStringLiteral("++Quest"));
        // Compared with the table's field and not a literal, so this checks where the text comes
        // from, whatever its wording.
        QCOMPARE(btSetRight(m)->statusTip(), Lang->HintRightAnser);
        QCOMPARE(moText(m)->statusTip(), Lang->CaptionMemo);
        // The hint belongs in the status bar; a tool tip must not appear as well.
        QVERIFY(btAddQuest(m)->toolTip().isEmpty());
        QCOMPARE(mmNew(m)->statusTip(), QStringLiteral("Create new empty test"));
        QCOMPARE(mmOpen(m)->statusTip(), QStringLiteral("Open existing test in XML format"));
        QCOMPARE(mmNew(m)->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_N));
        QCOMPARE(mmExit(m)->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_F4));
        QCOMPARE(mmAbout(m)->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_F1));
        QCOMPARE(mmViewList(m)->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_L));
        QCOMPARE(mmOneRight(m)->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_R));
        // Captions without a mark get an access key of their own.
        QCOMPARE(mmFile(m)->menuAction()->text(), QStringLiteral("&File"));
        // The key need not be the first letter: here the mark goes before the x of Export.
        QCOMPARE(mmExportTo(m)->menuAction()->text(), QStringLiteral("E&xport"));
        QCOMPARE(mmViewList(m)->text(), QStringLiteral("&View list"));
        // The mark skips the leading signs and the space and lands on the first letter.
        QCOMPARE(mmPluginsSub(m)->text(), QStringLiteral("<< &Plugins >>"));
        QCOMPARE(mmLang(m)->menuAction()->text(), QStringLiteral("&Language"));
        QVERIFY(!lbxFull(fmLister)->statusTip().isEmpty());
    }

    // What start-up leaves until the window is on the screen runs once,
    // after the window's first expose.
    void workWaitsUntilTheWindowIsShown()
    {
        QWidget window;
        window.resize(200, 100);
        int runs = 0;
        bool exposedThen = false;
        window.show();
        // The callback captures by reference, so the window and both variables have to outlive the
        // wait below.
        OnceShown::Run(&window, [&] {
            ++runs;
            // Noted while the work runs; asking after the wait could not tell whether the window
            // was exposed in time.
            exposedThen = window.windowHandle()->isExposed();
        });
        // Run returns before the work is done, even though show() has already been called.
        QCOMPARE(runs, 0);
        // Lets the event loop turn until the count is 1, which is what delivers the expose.
        QTRY_COMPARE(runs, 1);
        QVERIFY(exposedThen);
        // Gone with its work done: nothing can run it again.
        QTRY_VERIFY(window.findChildren<OnceShown*>().isEmpty());
        QCOMPARE(runs, 1);
    }

    // A window the window system never exposes does not keep it waiting.
    void workRunsWhenTheWindowIsNeverExposed()
    {
        QWidget window;
        int runs = 0;
        OnceShown::Run(&window, [&] { ++runs; });
        // A widget that was never shown has no window handle by itself, so this line depends on
        // Run having had one created.
        QVERIFY(!window.windowHandle()->isExposed());
        // Ten seconds instead of Qt Test's usual five, to leave room for the wait that ends
        // without an expose.
        QTRY_COMPARE_WITH_TIMEOUT(runs, 1, 10000);
    }
};

QTEST_MAIN(TestGuiStartWindows)
#include "tst_gui_startwindows.moc"
