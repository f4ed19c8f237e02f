// The box shown while a plugin exports: it blocks input to the editor, its
// Cancel ends a plugin that never returns, and it speaks the chosen language.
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
#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

// Exports through a plugin that does not return and lets a timer play the user. trigger() comes
// back only when the export is over, so whatever concerns the waiting box has to happen in the
// timer's slot, which runs while trigger() is still busy. The slot looks for the box among the
// top-level widgets, examines it, clicks Cancel and stops the timer. It leaves its findings in
// local variables that the test body checks afterwards.
class TestGuiPluginsWait : public QObject
{
    Q_OBJECT
private slots:
    void hangingPluginCanBeCancelled();
    void cancelBoxSpeaksTheChosenLanguage();
};

void TestGuiPluginsWait::hangingPluginCanBeCancelled()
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
    // The box may not be up at the first tick, so the slot keeps looking every 50 ms until it has
    // found it.
    user.setInterval(50);
    connect(&user, &QTimer::timeout, this, [&] {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (w->objectName() != QStringLiteral("fmPluginWait") || !w->isVisible())
                continue;
            // Meanwhile typing into the editor changes nothing.
            QTest::keyClicks(edTitle(main), QStringLiteral("typed"));
            inputBlocked = edTitle(main)->text() == QStringLiteral("Still here");
            auto* cancel = w->findChild<QPushButton*>(QStringLiteral("btCancel"));
            QVERIFY(cancel);
            cancel->click();
            cancelled = true;
            user.stop();
        }
    });
    user.start();
    itemFor(main, QStringLiteral("Never returns"))->trigger();
    user.stop();

    // Fails when the export ended without the box ever showing, in which case the slot checked
    // nothing.
    QVERIFY(cancelled);
    QVERIFY(inputBlocked);
    QVERIFY(dialogs.messages.isEmpty());
    QCOMPARE(snapshot(main), before);
    // Input reaches the editor again.
    QTest::keyClicks(edTitle(main), QStringLiteral("!"));
    QCOMPARE(edTitle(main)->text(), QStringLiteral("Still here!"));
    // Takes the "!" off again, since the expected record below is built with the old title.
    edTitle(main)->setText(QStringLiteral("Still here"));
    itemFor(main, QStringLiteral("Recorder & Co"))->trigger();
    QCOMPARE(ReadFileBytes(folder.path(QStringLiteral("record.xpl.record"))),
             expectedRecord(true, QStringLiteral("Still here"), Lang->TextAlert2, questions));
}

void TestGuiPluginsWait::cancelBoxSpeaksTheChosenLanguage()
{
    PluginFolder folder;
    QVERIFY(folder.addFixture(QStringLiteral("hang")));
    QVERIFY(QDir(folder.programFolder()).mkpath(QStringLiteral("lang")));
    // A translator's text is shown as written, markup-like signs included.
    const QString working = QStringLiteral("Das <b>Plugin</b> arbeitet & arbeitet...");
    QVERIFY(WriteFileBytes(folder.programFolder() + QStringLiteral("/lang/Deutsch.lng"),
                           "[language]\nTextExportWorking=" + working.toUtf8() + '\n'));
    FakeDialogs dialogs;
    WindowsFixture windows(dialogs, PluginProgramPaths(folder));
    TInterLang* Lang = windows.app->Lang();
    TfmMain* main = windows.main();
    ChooseLanguage(main, QStringLiteral("Deutsch"));
    // Settles that the language file was read unchanged, so a difference found later lies with the
    // box.
    QCOMPARE(Lang->TextExportWorking, working);

    QString shown;
    // Starts as something other than PlainText, so the final check fails if no label was found.
    Qt::TextFormat format = Qt::AutoText;
    QTimer user;
    user.setInterval(50);
    connect(&user, &QTimer::timeout, this, [&] {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (w->objectName() != QStringLiteral("fmPluginWait") || !w->isVisible())
                continue;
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
    // text() returns the same string in either format, so the format needs its own check: with
    // AutoText, Qt would take the b tags for rich text and hide them.
    QCOMPARE(format, Qt::PlainText);

    // Back in English, the box says so in English.
    mmLangDefault(main)->trigger();
    // Emptied so that the German text from the first round cannot stand in for a missing box.
    shown.clear();
    // The slot stopped the timer in the first round; its connection is still in place, so a
    // restart is enough.
    user.start();
    itemFor(main, QStringLiteral("Never returns"))->trigger();
    user.stop();
    QCOMPARE(shown, QStringLiteral("The export plugin is still working..."));
}

QTEST_MAIN(TestGuiPluginsWait)
#include "tst_gui_plugins_wait.moc"
