// The settings file across a run, the exit query and the about message.
#include "fakedialogs.h"
#include "mainwindowparts.h"
#include "overview/lister.h"
#include "program/appinfo.h"
#include "test/model.h"
#include "testfile/booltext.h"
#include "testfiles.h"
#include "texts/interlang.h"
#include "windowsfixture.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QTest>

namespace
{

// Runs the main window and the overview through start, activation and close, and checks what is
// read from and written to vorkel.ini on the way. ProgramFolderFixture holds the folder and
// outlives the windows, so a test can compare the bytes they left behind or start a second run on
// them. FakeDialogs stands in for the user: answers are queued before the action that needs them,
// and the questions and messages shown are recorded for checking afterwards. The order matters
// throughout: the file is prepared before the windows are made, OneRight and Language take effect
// at construction, ViewList at the first activation, and writing happens on a confirmed close.
const QString FixedFailure = QStringLiteral("Some errors! Connect to developer!");
// The fake records a question as its title, a bar and its text; rememberedLanguage shows the two
// halves coming from TextExitWarning and TextExitQuery.
const QString ExitQuestion = QStringLiteral("Warning!|Are you sure to exit?");

// Delivers the activation straight to the window and returns when it has been handled, so the
// tests need neither a window system that grants focus nor a wait. sendEvent does not take
// ownership, which is why the event can live on the stack.
void activate(QWidget* window)
{
    QEvent event(QEvent::WindowActivate);
    QCoreApplication::sendEvent(window, &event);
}

// Another window becomes the active one, then this one again.
void activateThroughApplication(QWidget* window)
{
    // Qt ignores a request to activate the window that is already active, so the active window is
    // cleared first to make the next call a real change.
    QApplication::setActiveWindow(nullptr);
    QApplication::setActiveWindow(window);
}

// A program folder of the test's own, kept after the windows are gone so that
// what they wrote can be read.
struct ProgramFolderFixture {
    // Removed from disk with the fixture, so a test declares the fixture before the windows and
    // reads the file while it is still in scope.
    QTemporaryDir dir;
    // Only builds the path. The file exists once a test or a confirmed exit has written it, which
    // is what the QFile::exists checks rely on.
    QString ini() const { return dir.filePath(QStringLiteral("vorkel.ini")); }
    QString path() const { return dir.path(); }
};

} // namespace

// Qt Test runs the private slots in the order declared and feeds each one from the slot of the
// same name ending in _data, where there is one. Every test makes its own dialogs and windows, so
// none depends on the order.
class TestGuiSession : public QObject
{
    Q_OBJECT
private slots:
    void firstStartWithoutSettingsFile();
    void destroyingTheWindowsWritesNothing();
    void oneRightAtStart_data();
    void oneRightAtStart();
    void viewListFalseStartsHidden();
    void secondActivationReadsNothing_data();
    void secondActivationReadsNothing();
    void exitQueryNoKeepsEverything_data();
    void exitQueryNoKeepsEverything();
    void closingWritesChoices_data();
    void closingWritesChoices();
    void otherSectionsSurviveExit();
    void writeFailureGivesFixedMessageOnce_data();
    void writeFailureGivesFixedMessageOnce();
    void aboutShowsTitleThenAboutText();
    void rememberedLanguage_data();
    void rememberedLanguage();
};

// Follows one whole run from an empty folder: defaults at construction, the overview appearing at
// the first activation, the menu toggling it, and the file appearing only at the close.
void TestGuiSession::firstStartWithoutSettingsFile()
{
    FakeDialogs dialogs;
    ProgramFolderFixture folder;
    // Held by pointer so that the windows can be destroyed in the middle of the test, while the
    // dialogs and the folder are still there to be checked.
    auto windows = std::make_unique<WindowsFixture>(dialogs, folder.path());
    TfmLister* fmLister = windows->lister();
    TfmMain* m = windows->main();
    QVERIFY(mmOneRight(m)->isChecked());
    QVERIFY(mmLangDefault(m)->isChecked());
    // The overview waits for the first activation; construction alone does not show it.
    QVERIFY(!fmLister->isVisible());

    activate(m);
    QVERIFY(fmLister->isVisible());
    QVERIFY(mmViewList(m)->isChecked());
    // The first activation is spent: with the overview hidden by the user, a
    // later one leaves it hidden though no file asks otherwise.
    mmViewList(m)->trigger();
    activate(m);
    QVERIFY(!fmLister->isVisible());
    mmViewList(m)->trigger();
    QVERIFY(fmLister->isVisible());
    // Neither reading the missing settings nor toggling the overview creates the file.
    QVERIFY(!QFile::exists(folder.ini()));
    // Start-up asks nothing.
    QVERIFY(dialogs.questions.isEmpty());

    // Written as the exit is confirmed, before any window goes.
    QVERIFY(m->close());
    // No answer was queued, so this run relies on the fake letting the exit through when nothing
    // else is said.
    QCOMPARE(dialogs.questions, QStringList{ExitQuestion});
    // Compared byte for byte: a new file gets plain line feeds, this order of keys, and True
    // rather than 1.
    QCOMPARE(ReadFileBytes(folder.ini()),
             QByteArray("[tester]\nViewList=True\nOneRight=True\nLanguage=English (default)\n"));
    windows.reset();
    QVERIFY(dialogs.messages.isEmpty());
}

// Tearing the windows down without a close is not an exit: there is no question and no file. The
// inner scope ends their life before the checks.
void TestGuiSession::destroyingTheWindowsWritesNothing()
{
    FakeDialogs dialogs;
    ProgramFolderFixture folder;
    {
        WindowsFixture windows(dialogs, folder.path());
        // Spends the first activation, so the windows are destroyed from the state of a normal
        // run.
        activate(windows.main());
    }
    QVERIFY(!QFile::exists(folder.ini()));
    QVERIFY(dialogs.questions.isEmpty());
}

// Digits and words are both accepted, words in any mix of cases. A value that is neither counts as
// on, the same as a missing key.
void TestGuiSession::oneRightAtStart_data()
{
    QTest::addColumn<QByteArray>("value");
    QTest::addColumn<bool>("checked");
    QTest::newRow("0") << QByteArray("0") << false;
    QTest::newRow("1") << QByteArray("1") << true;
    QTest::newRow("tRuE") << QByteArray("tRuE") << true;
    QTest::newRow("FALSE") << QByteArray("FALSE") << false;
    QTest::newRow("garbage falls back to on") << QByteArray("sometimes") << true;
}

// Takes one value through a start and an exit. The value is not copied back as it stood but
// rewritten from the menu mark: 0 comes back as False, and both tRuE and sometimes come back as
// True.
void TestGuiSession::oneRightAtStart()
{
    QFETCH(QByteArray, value);
    QFETCH(bool, checked);
    FakeDialogs dialogs;
    ProgramFolderFixture folder;
    // The lines end in CR LF, so the value has to be recognised without its line ending.
    QVERIFY(WriteFileBytes(folder.ini(), "[tester]\r\nOneRight=" + value + "\r\n"));
    {
        WindowsFixture windows(dialogs, folder.path());
        QCOMPARE(mmOneRight(windows.main())->isChecked(), checked);
        // Start-up says nothing, whatever the file holds.
        QVERIFY(dialogs.messages.isEmpty());
        QVERIFY(dialogs.errors.isEmpty());
        // The close is what writes the file; leaving the scope alone would leave the old spelling
        // there.
        QVERIFY(windows.main()->close());
    }
    QVERIFY(ReadFileBytes(folder.ini()).contains("OneRight=" + BoolToText(checked).toUtf8()));
}

// A stored False keeps the overview hidden through the first activation, which otherwise shows it,
// and leaves the menu mark off to match.
void TestGuiSession::viewListFalseStartsHidden()
{
    FakeDialogs dialogs;
    ProgramFolderFixture folder;
    QVERIFY(WriteFileBytes(folder.ini(), "[tester]\nViewList=False\n"));
    WindowsFixture windows(dialogs, folder.path());
    TfmLister* fmLister = windows.lister();
    activate(windows.main());
    QVERIFY(!fmLister->isVisible());
    QVERIFY(!mmViewList(windows.main())->isChecked());
    // The first activation is spent: a later one reads the file no more.
    QVERIFY(WriteFileBytes(folder.ini(), "[tester]\nViewList=True\n"));
    activate(windows.main());
    QVERIFY(!fmLister->isVisible());
}

void TestGuiSession::secondActivationReadsNothing_data()
{
    QTest::addColumn<bool>("byEvent");
    QTest::newRow("activation event") << true;
    QTest::newRow("the application activates it") << false;
}

// The file is changed behind the program's back twice, each time to the opposite of what is on the
// screen, so a second reading would show as a change of visibility.
void TestGuiSession::secondActivationReadsNothing()
{
    QFETCH(bool, byEvent);
    FakeDialogs dialogs;
    ProgramFolderFixture folder;
    QVERIFY(WriteFileBytes(folder.ini(), "[tester]\nViewList=False\n"));
    WindowsFixture windows(dialogs, folder.path());
    TfmLister* fmLister = windows.lister();
    TfmMain* m = windows.main();
    // The one activation that reads ViewList. The later ones in this test must find it spent.
    activate(m);
    QVERIFY(!fmLister->isVisible());

    // The file now asks for the overview; a later activation must not look.
    QVERIFY(WriteFileBytes(folder.ini(), "[tester]\nViewList=True\n"));
    // One row sends the event directly, the other lets QApplication produce it, in case the two
    // reach the window by different ways.
    if (byEvent)
        activate(m);
    else
        activateThroughApplication(m);
    QVERIFY(!fmLister->isVisible());
    QVERIFY(!mmViewList(m)->isChecked());

    // Nor does it undo what the user chose since.
    mmViewList(m)->trigger();
    QVERIFY(fmLister->isVisible());
    // The overview is now visible by the user's choice while the file says False; reading it again
    // would hide it.
    QVERIFY(WriteFileBytes(folder.ini(), "[tester]\nViewList=False\n"));
    if (byEvent)
        activate(m);
    else
        activateThroughApplication(m);
    QVERIFY(fmLister->isVisible());
}

void TestGuiSession::exitQueryNoKeepsEverything_data()
{
    QTest::addColumn<bool>("byMenu");
    QTest::newRow("close box") << false;
    QTest::newRow("File > Exit") << true;
}

// Refuses the exit once and then accepts it, by the close box or by the menu. Both ways must ask
// the same question and end in the same state.
void TestGuiSession::exitQueryNoKeepsEverything()
{
    QFETCH(bool, byMenu);
    FakeDialogs dialogs;
    ProgramFolderFixture folder;
    WindowsFixture windows(dialogs, folder.path());
    TfmLister* fmLister = windows.lister();
    TfmMain* m = windows.main();
    // Shown explicitly, because the test later tells a refused exit from an accepted one by
    // whether the window is visible.
    m->show();
    activate(m);
    // Gives the test a question, so that the count after a refused exit proves the content was
    // kept; an empty test could not show a loss.
    moText(m)->setPlainText(QStringLiteral("What is two and two?"));
    btAddQuest(m)->click();
    // Saved, so that the exit query is asked (unsaved changes: tst_gui_unsaved).
    QTemporaryDir saved;
    // Queued before the Save command, whose file dialog takes its answer from here.
    dialogs.saveAnswers << saved.filePath(QStringLiteral("t.xtest"));
    mmSave(m)->trigger();
    // Returns nothing, since the menu action has no result to give; both ways are judged by the
    // windows and the file.
    const auto closeMain = [&] {
        if (byMenu)
            mmExit(m)->trigger();
        else
            m->close();
    };

    dialogs.yesNoAnswers << false;
    closeMain();
    QCOMPARE(dialogs.questions, QStringList{ExitQuestion});
    QVERIFY(m->isVisible());
    QVERIFY(fmLister->isVisible());
    QCOMPARE(questList(m)->count(), 1);
    // A refused exit must not write the settings either.
    QVERIFY(!QFile::exists(folder.ini()));

    // Asked again at the next close, whether or not anything changed.
    dialogs.yesNoAnswers << true;
    closeMain();
    // The list keeps growing, so two entries mean one question for each attempt. The extra
    // parentheses keep the comma inside the braces from splitting the macro's arguments.
    QCOMPARE(dialogs.questions, (QStringList{ExitQuestion, ExitQuestion}));
    QVERIFY(!m->isVisible());
    QVERIFY(dialogs.messages.isEmpty());
    QVERIFY(QFile::exists(folder.ini()));
}

// The last column is the whole file expected after the exit. The second row flips both choices
// from their defaults, so a value written without looking at the menu would fail it.
void TestGuiSession::closingWritesChoices_data()
{
    QTest::addColumn<bool>("hideOverview");
    QTest::addColumn<bool>("switchOneRight");
    QTest::addColumn<QByteArray>("written");
    QTest::newRow("overview shown")
        << false << false
        << QByteArray("[tester]\nViewList=True\nOneRight=True\nLanguage=English (default)\n");
    QTest::newRow("overview hidden, one right off")
        << true << true
        << QByteArray("[tester]\nViewList=False\nOneRight=False\nLanguage=English (default)\n");
}

// Two runs on one folder: the first makes the choices and exits, the second must start from them.
void TestGuiSession::closingWritesChoices()
{
    QFETCH(bool, hideOverview);
    QFETCH(bool, switchOneRight);
    QFETCH(QByteArray, written);
    FakeDialogs dialogs;
    ProgramFolderFixture folder;
    {
        WindowsFixture windows(dialogs, folder.path());
        TfmLister* fmLister = windows.lister();
        TfmMain* m = windows.main();
        m->show();
        activate(m);
        // The activation has just shown the overview, so one trigger hides it.
        if (hideOverview)
            mmViewList(m)->trigger();
        if (switchOneRight)
            mmOneRight(m)->setChecked(false);
        QCOMPARE(mmViewList(m)->isChecked(), !hideOverview);
        QVERIFY(m->close());
        // Quitting closes the remaining windows; the settings are written by then.
        fmLister->close();
    }
    // Read after the inner scope, so this also covers the overview's close and the destruction of
    // the windows: neither may change what the exit wrote.
    QCOMPARE(ReadFileBytes(folder.ini()), written);

    // The next run starts with what was written.
    WindowsFixture windows(dialogs, folder.path());
    TfmLister* fmLister = windows.lister();
    QCOMPARE(mmOneRight(windows.main())->isChecked(), !switchOneRight);
    // OneRight could be checked straight after construction, but the overview's visibility is
    // settled only by this activation.
    activate(windows.main());
    QCOMPARE(fmLister->isVisible(), !hideOverview);
}

// The exit edits the file in place instead of writing it anew. The comment, the other section and
// the unknown Width stay, ViewList keeps its position, and the missing OneRight and Language go to
// the end of the section. The added lines take the CR LF of the file, where a new file gets plain
// line feeds.
void TestGuiSession::otherSectionsSurviveExit()
{
    FakeDialogs dialogs;
    ProgramFolderFixture folder;
    QVERIFY(WriteFileBytes(folder.ini(), "; kept by hand\r\n[recent]\r\nFile1=a.xtest\r\n\r\n"
                                         "[tester]\r\nViewList=False\r\nWidth=447\r\n"));
    {
        WindowsFixture windows(dialogs, folder.path());
        activate(windows.main());
        QVERIFY(windows.main()->close());
    }
    QCOMPARE(ReadFileBytes(folder.ini()),
             QByteArray("; kept by hand\r\n[recent]\r\nFile1=a.xtest\r\n\r\n"
                        "[tester]\r\nViewList=False\r\nWidth=447\r\nOneRight=True\r\n"
                        "Language=English (default)\r\n"));
}

void TestGuiSession::writeFailureGivesFixedMessageOnce_data()
{
    // A path below the temporary folder; empty means the temporary folder itself.
    QTest::addColumn<QString>("programFolder");
    QTest::addColumn<bool>("iniIsFolder");
    // Ways to make the write fail that hold for every user, root included.
    QTest::newRow("vorkel.ini is a folder") << QString() << true;
    // A regular file cannot have children, so this folder neither exists nor can be created.
    QTest::newRow("program folder under a regular file") << "plain.txt/bin" << false;
}

// Start and exit with settings that cannot be written. The start falls back to the defaults in
// silence, and the exit tells the user once but does not hold the window open.
void TestGuiSession::writeFailureGivesFixedMessageOnce()
{
    QFETCH(QString, programFolder);
    QFETCH(bool, iniIsFolder);
    FakeDialogs dialogs;
    ProgramFolderFixture folder;
    // Written for both rows, though only one uses it as a path, and compared at the end to show
    // that the failed write left it alone.
    QVERIFY(WriteFileBytes(folder.dir.filePath(QStringLiteral("plain.txt")), "x"));
    if (iniIsFolder)
        QVERIFY(QDir(folder.path()).mkdir(QStringLiteral("vorkel.ini")));
    const QString programPath =
        programFolder.isEmpty() ? folder.path() : folder.dir.filePath(programFolder);

    auto windows = std::make_unique<WindowsFixture>(dialogs, programPath);
    activate(windows->main());
    QVERIFY(mmOneRight(windows->main())->isChecked());
    QVERIFY(dialogs.messages.isEmpty());

    // Must come before the close that causes the warning. It also makes the warning a requirement:
    // Qt Test fails the test if no message matching vorkel.ini arrives.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("vorkel\\.ini")));
    // The program still ends.
    QVERIFY(windows->main()->close());
    windows.reset();
    // Checked after the windows are destroyed, so a second message during teardown would be caught
    // as well.
    QCOMPARE(dialogs.messages, QStringList{FixedFailure});
    QVERIFY(dialogs.errors.isEmpty());
    QCOMPARE(ReadFileBytes(folder.dir.filePath(QStringLiteral("plain.txt"))), QByteArray("x"));
}

void TestGuiSession::aboutShowsTitleThenAboutText()
{
    FakeDialogs dialogs;
    WindowsFixture windows(dialogs);
    TInterLang* Lang = windows.app->Lang();
    mmAbout(windows.main())->trigger();
    QCOMPARE(dialogs.messages.size(), 1);
    const QString shown = dialogs.messages.first();
    // The message is rebuilt from the same sources as the program uses, then pinned down below by
    // its line count and its literal title.
    QCOMPARE(shown, ApplicationTitle() + "\r\n" + Lang->TextAbout);
    // Title, then maker, terms of use and support, one to a line.
    const QStringList lines = shown.split(QStringLiteral("\r\n"));
    // One line of title and three from TextAbout.
    QCOMPARE(lines.size(), 4);
    QCOMPARE(lines.first(), QStringLiteral("Vorkel 1.0 beta 3"));
    for (const QString& line : lines)
        QVERIFY(!line.trimmed().isEmpty());
}

void TestGuiSession::rememberedLanguage_data()
{
    QTest::addColumn<QByteArray>("remembered");
    QTest::addColumn<QString>("checked");
    QTest::addColumn<QString>("exitQuestion");
    QTest::newRow("file present") << QByteArray("Deutsch") << "Deutsch"
                                  << "Achtung!|Wirklich beenden?";
    // No Klingon.lng is made, so the start falls back to the built-in language and asks the exit
    // question in English.
    QTest::newRow("file removed") << QByteArray("Klingon") << "English (default)" << ExitQuestion;
}

// A language is remembered by name, and the name is that of its file in the lang folder without
// .lng. The exit question proves that the texts were really loaded and not just the menu mark set.
void TestGuiSession::rememberedLanguage()
{
    QFETCH(QByteArray, remembered);
    QFETCH(QString, checked);
    QFETCH(QString, exitQuestion);
    FakeDialogs dialogs;
    ProgramFolderFixture folder;
    QVERIFY(QDir(folder.path()).mkdir(QStringLiteral("lang")));
    // Must be there before the windows are made, since the language is chosen at construction. It
    // holds just the two texts this test looks at.
    QVERIFY(
        WriteFileBytes(folder.dir.filePath(QStringLiteral("lang/Deutsch.lng")),
                       "[language]\nTextExitQuery=Wirklich beenden?\nTextExitWarning=Achtung!\n"));
    QVERIFY(WriteFileBytes(folder.ini(), "[tester]\nLanguage=" + remembered + "\n"));
    {
        WindowsFixture windows(dialogs, folder.path());
        TfmMain* m = windows.main();
        QCOMPARE(CheckedLanguageName(m), checked);
        // The start still ends with an empty test.
        QCOMPARE(questList(m)->count(), 0);
        m->show();
        QVERIFY(m->close());
        QCOMPARE(dialogs.questions, QStringList{exitQuestion});
        QVERIFY(dialogs.messages.isEmpty());
    }
    // The name in use is written, not the one read, so Klingon is replaced by English (default).
    // The line feed at the end makes sure the name is the whole value.
    QVERIFY(ReadFileBytes(folder.ini()).contains("Language=" + checked.toUtf8() + "\n"));
}

// Supplies main with the application object that widgets need. The moc file is included below it
// because the class with Q_OBJECT is defined in this source file.
QTEST_MAIN(TestGuiSession)
#include "tst_gui_session.moc"
