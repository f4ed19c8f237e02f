// File > New, Open and Save, driven through the main window with the dialogs
// answered by the test.
#include "editorinput.h"
#include "fakedialogs.h"
#include "mainwindowparts.h"
#include "windowsfixture.h"

#include "overview/lister.h"
#include "program/programfolder.h"
#include "program/programpaths.h"
#include "test/model.h"
#include "test/overview.h"
#include "testfile/testfile.h"
#include "testfiles.h"
#include "testsummary.h"
#include "texts/interlang.h"

#include <QAbstractItemView>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

namespace
{

// Each test queues the paths its fake dialogs will return, triggers a menu command on the main
// window and then reads what the dialogs recorded: the specifications they were opened with, and
// the messages, errors and choices shown. Files are written into temporary folders and compared as
// bytes or read back, so a test exercises the window and the file format together. The main window
// and the lister show the same test, and both are checked after a command replaces it.
const QString kSample = QStringLiteral(VORKEL_TEST_DATA "/sample.xtest");

// The state after New and after Open: nothing selected, no answers listed, an empty box and labels
// reduced to their captions. A failed comparison leaves only this function, so the calling test
// goes on after it.
void expectBareEditor(TfmMain* m, const TInterLang& texts)
{
    QCOMPARE(SelectedRow(lbxQuests(m)), -1);
    QCOMPARE(lbxAnswers(m)->model()->rowCount(), 0);
    QVERIFY(moText(m)->toPlainText().isEmpty());
    // The captions come from the application's own texts, so the check holds whatever language
    // those are in.
    QCOMPARE(lbQuests(m)->text(), texts.CaptionlbQuests);
    QCOMPARE(lbAnswers(m)->text(), texts.CaptionlbAnswers);
}

} // namespace

// Answers must be queued before the command is triggered, since the dialog returns within the
// trigger call. With nothing queued a file dialog counts as cancelled, which several tests rely
// on.
class TestGuiFiles : public QObject
{
    Q_OBJECT

private slots:
    void newDiscardsTheTest()
    {
        FakeDialogs dialogs;
        WindowsFixture w(dialogs);
        TfmLister* fmLister = w.lister();
        TfmMain* m = w.main();
        edTitle(m)->setText(QStringLiteral("unsaved"));
        TypeQuestion(m, QStringLiteral("q"), {QStringLiteral("a")});
        // A draft in the editing box is not yet part of the test; New has to clear it as well as
        // the title and the questions.
        moText(m)->setPlainText(QStringLiteral("draft"));
        mmNew(m)->trigger();
        QVERIFY(edTitle(m)->text().isEmpty());
        QCOMPARE(questList(m)->count(), 0);
        QCOMPARE(lbxFull(fmLister)->model()->rowCount(), 0);
        expectBareEditor(m, *w.app->Lang());
        // The prompt about unsaved work is recorded under choices, so these two lists stay empty
        // although the user was asked.
        QVERIFY(dialogs.messages.isEmpty() && dialogs.questions.isEmpty());
        // The typed test was dropped after the question about it, answered Discard.
        QCOMPARE(dialogs.choices.size(), 1);
    }

    void typedTestSavesAsTheExampleFile()
    {
        FakeDialogs dialogs;
        WindowsFixture w(dialogs);
        TfmMain* m = w.main();
        edTitle(m)->setText(QStringLiteral("Sample test"));
        // The last argument is the index of the right answer, counted from 0: 1 marks "4" here,
        // and 0 marks "Paris" below.
        TypeQuestion(m, QStringLiteral("2 + 2 = ?"),
                     {QStringLiteral("3"), QStringLiteral("4"), QStringLiteral("5")}, 1);
        TypeQuestion(m, QStringLiteral("Capital of France?"),
                     {QStringLiteral("Paris"), QStringLiteral("Lyon")}, 0);
        const int selected = SelectedRow(lbxQuests(m));

        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("saved.xtest"));
        dialogs.saveAnswers << path;
        mmSave(m)->trigger();
        QVERIFY2(dialogs.errors.isEmpty(), qPrintable(dialogs.errors.join(u'\n')));
        // Compared byte for byte, so encoding, line breaks and layout of the file count too. A
        // deliberate change to the format needs a new sample file.
        QCOMPARE(ReadFileBytes(path), ReadFileBytes(kSample));
        // The dialog as the save dialog component describes it, in the program folder.
        QCOMPARE(dialogs.saveSpecs.size(), 1);
        const FileDialogSpec& shown = dialogs.saveSpecs[0];
        QCOMPARE(shown.title, QStringLiteral("Save Test to..."));
        QCOMPARE(shown.defaultSuffix, QStringLiteral("xtest"));
        // The folder is expected with its trailing delimiter; without it the strings differ even
        // though the folder is the same.
        QCOMPARE(shown.initialFolder, AddTrailingDelimiter(w.tempFolder->path()));
        QVERIFY(shown.filters.value(0).contains(QStringLiteral("*.xtest")));
        // Saving changes nothing in the editor.
        QCOMPARE(SelectedRow(lbxQuests(m)), selected);
        QCOMPARE(questList(m)->count(), 2);
    }

    void saveCancelledWritesNothing()
    {
        FakeDialogs dialogs;
        WindowsFixture w(dialogs);
        mmSave(w.main())->trigger();
        // The dialog was shown once and returned no path, which is not an error and must not be
        // reported as one.
        QCOMPARE(dialogs.saveSpecs.size(), 1);
        QVERIFY(dialogs.errors.isEmpty());
        QVERIFY(dialogs.messages.isEmpty());
    }

    void saveFailureShowsTheReason()
    {
        FakeDialogs dialogs;
        WindowsFixture w(dialogs);
        TfmMain* m = w.main();
        TypeQuestion(m, QStringLiteral("q"), {QStringLiteral("a")});
        QTemporaryDir dir;
        // The chosen path treats an ordinary file as a folder, so writing fails whatever rights
        // the user running the tests has. A folder made read-only would not stop an administrator.
        const QString file = WriteFileIn(dir, QStringLiteral("plain"), "x");
        dialogs.saveAnswers << file + QStringLiteral("/test.xtest");
        mmSave(m)->trigger();
        QCOMPARE(dialogs.errors.size(), 1);
        QVERIFY2(dialogs.errors[0].contains(QStringLiteral("Cannot write")),
                 qPrintable(dialogs.errors[0]));
        // The failed save leaves the test in the editor, so the user can try another place.
        QCOMPARE(questList(m)->count(), 1);
    }

    void openReadsTheFile()
    {
        FakeDialogs dialogs;
        WindowsFixture w(dialogs);
        TfmLister* fmLister = w.lister();
        TfmMain* m = w.main();
        // Something is entered first, so that the comparison below also shows that the old
        // question is gone and the new ones were not merely added to it.
        TypeQuestion(m, QStringLiteral("old question"), {QStringLiteral("old answer")});
        dialogs.openAnswers << kSample;
        mmOpen(m)->trigger();
        QVERIFY(dialogs.errors.isEmpty() && dialogs.messages.isEmpty());
        QCOMPARE(edTitle(m)->text(), QStringLiteral("Sample test"));
        QCOMPARE(Summary(questList(m)->quests()), Summary(SampleQuests()));
        // One row for each answer of the sample: three for the first question and two for the
        // second.
        QCOMPARE(lbxFull(fmLister)->model()->rowCount(), 5);
        expectBareEditor(m, *w.app->Lang());
        QCOMPARE(dialogs.openSpecs.size(), 1);
        QCOMPARE(dialogs.openSpecs[0].title, QStringLiteral("Open XML Test from..."));
        QCOMPARE(dialogs.openSpecs[0].initialFolder, AddTrailingDelimiter(w.tempFolder->path()));
    }

    // An installed program folder cannot be written to: the dialogs start in
    // the user's home folder instead, from the first dialog and after New.
    void dialogsStartWhereTheUserMayWrite_data()
    {
        QTest::addColumn<bool>("writable");
        QTest::newRow("program folder the user may write to") << true;
        QTest::newRow("installed program folder") << false;
    }

    void dialogsStartWhereTheUserMayWrite()
    {
        QFETCH(bool, writable);
        QTemporaryDir folder;
        ProgramPaths paths = ProgramPathsIn(folder.path());
        // Set by hand after the paths are made: the temporary folder can in fact be written to, so
        // the flag alone decides where the dialogs start.
        paths.programFolderWritable = writable;
        FakeDialogs dialogs;
        WindowsFixture w(dialogs, paths);
        TfmMain* m = w.main();
        // No answers are queued, so every dialog is cancelled and no chosen path can influence
        // where the next one starts. With New in between, each kind is shown twice.
        mmOpen(m)->trigger();
        mmSave(m)->trigger();
        mmNew(m)->trigger();
        mmOpen(m)->trigger();
        mmSave(m)->trigger();
        // The expected folder has native separators and a trailing delimiter, as the dialogs
        // receive it.
        const QString expected = AddTrailingDelimiter(
            QDir::toNativeSeparators(writable ? folder.path() : QDir::homePath()));
        QCOMPARE(dialogs.openSpecs.size(), 2);
        QCOMPARE(dialogs.saveSpecs.size(), 2);
        for (const FileDialogSpec& spec : dialogs.openSpecs + dialogs.saveSpecs)
            QCOMPARE(spec.initialFolder, expected);
        QVERIFY(dialogs.messages.isEmpty() && dialogs.errors.isEmpty());
    }

    // The title box takes any length: a title longer than a line edit's usual
    // limit comes back whole when the test is saved again.
    void longTitleSurvivesOpenAndSave()
    {
        FakeDialogs dialogs;
        WindowsFixture w(dialogs);
        TfmMain* m = w.main();
        QString title;
        // Numbered words make each part of the title different, so a repeated or displaced piece
        // would show in the comparison. The loop ends at 40000 characters or slightly more;
        // cutting to 39997 and adding three gives exactly 40000, above the 32767 a QLineEdit
        // accepts by default.
        for (int i = 0; title.size() < 40000; ++i)
            title += QStringLiteral("word%1 ").arg(i);
        // Its end is marked, so that a cut anywhere shows.
        title.truncate(39997);
        title += QStringLiteral("END");
        // One question with one answer is the least that opens without a message, as
        // openStopsEarly shows.
        TQuests quests;
        quests.push_back(TQuest(QStringLiteral("q")));
        quests[0].appendAnswer(TAnswer(QStringLiteral("a")));
        QTemporaryDir dir;
        const QString opened = dir.filePath(QStringLiteral("long.xtest"));
        const QString saved = dir.filePath(QStringLiteral("saved.xtest"));
        QString error;
        QVERIFY2(WriteTestFile(opened, title, quests, &error), qPrintable(error));
        dialogs.openAnswers << opened;
        mmOpen(m)->trigger();
        // Compares the length right after opening, which tells a cut made on the way in from one
        // made while saving.
        QCOMPARE(edTitle(m)->text().size(), title.size());
        dialogs.saveAnswers << saved;
        mmSave(m)->trigger();
        QVERIFY(dialogs.errors.isEmpty() && dialogs.messages.isEmpty());
        const TestFileRead read = ReadTestFile(saved);
        QVERIFY2(read.error.isEmpty(), qPrintable(read.error));
        QCOMPARE(read.title, title);
    }

    void openCancelledKeepsTheTest()
    {
        FakeDialogs dialogs;
        WindowsFixture w(dialogs);
        TfmLister* fmLister = w.lister();
        TfmMain* m = w.main();
        edTitle(m)->setText(QStringLiteral("kept"));
        TypeQuestion(m, QStringLiteral("q"), {QStringLiteral("a")});
        // No path is queued, so the dialog is cancelled: title, questions and overview must all
        // remain.
        mmOpen(m)->trigger();
        QCOMPARE(edTitle(m)->text(), QStringLiteral("kept"));
        QCOMPARE(Summary(questList(m)->quests()), QStringLiteral("q: -a"));
        QCOMPARE(lbxFull(fmLister)->model()->rowCount(), 1);
    }

    // Each row: the file, the message shown, and what the editor holds
    // afterwards. (Files that cannot be read: tst_gui_unsaved.)
    void openStopsEarly_data()
    {
        QTest::addColumn<QByteArray>("xml");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("error");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("quests");
        QTest::addColumn<int>("overviewRows");
        const QByteArray q1 = "<quest questtext='Q1'><answer><answertext>a</answertext>"
                              "<isright>True</isright></answer></quest>";
        // Nothing of the previous test remains, and the file's title T is not taken over either:
        // the expected title is empty.
        QTest::newRow("no questions")
            << QByteArray("<testing title='T'/>") << QStringLiteral("TextAlert3") << QString()
            << QString() << QString() << 0;
        // Reading stops at Q2, but what came before it stays: the title T and Q1 with its one
        // answer, hence one overview row.
        QTest::newRow("question without answers")
            << "<testing title='T'>" + q1 + "<quest questtext='Q2'/></testing>"
            << QStringLiteral("TextAlert4") << QString() << QStringLiteral("T")
            << QStringLiteral("Q1: +a") << 1;
    }

    void openStopsEarly()
    {
        QFETCH(QByteArray, xml);
        QFETCH(QString, message);
        QFETCH(QString, error);
        QFETCH(QString, title);
        QFETCH(QString, quests);
        QFETCH(int, overviewRows);
        FakeDialogs dialogs;
        WindowsFixture w(dialogs);
        TfmLister* fmLister = w.lister();
        TInterLang* Lang = w.app->Lang();
        TfmMain* m = w.main();
        // The previous title and question make it visible that opening clears the editor even when
        // it stops early.
        edTitle(m)->setText(QStringLiteral("previous"));
        TypeQuestion(m, QStringLiteral("previous question"), {QStringLiteral("x")});
        QTemporaryDir dir;
        dialogs.openAnswers << WriteFileIn(dir, QStringLiteral("t.xtest"), xml);
        mmOpen(m)->trigger();

        // The rows carry only the name of a text, because the texts themselves belong to an
        // application that does not exist yet when the rows are built. An unknown name would mean
        // that no message is expected.
        const QString expectedMessage = message == u"TextAlert3"   ? Lang->TextAlert3
                                        : message == u"TextAlert4" ? Lang->TextAlert4
                                                                   : QString();
        QCOMPARE(dialogs.messages,
                 expectedMessage.isEmpty() ? QStringList() : QStringList{expectedMessage});
        QCOMPARE(dialogs.errors, error.isEmpty() ? QStringList() : QStringList{error});
        QCOMPARE(edTitle(m)->text(), title);
        QCOMPARE(Summary(questList(m)->quests()), quests);
        // The overview lists what the question list holds, also after a stop.
        QCOMPARE(lbxFull(fmLister)->model()->rowCount(), overviewRows);
        expectBareEditor(m, *w.app->Lang());
    }

    // A test opened while the list shows the end of a long one shows from its
    // first question.
    void openedTestShowsItsFirstQuestion()
    {
        FakeDialogs dialogs;
        WindowsFixture w(dialogs);
        TfmMain* m = w.main();
        // The window has to be shown for the list to get a real size and scroll position.
        m->show();
        TQuests quests;
        // Far more rows than fit into the list, each with an answer so that the file opens without
        // a message.
        for (int i = 0; i < 300; ++i)
            quests.push_back(
                MakeQuest(QStringLiteral("q%1").arg(i), {{QStringLiteral("a"), true}}));
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("long.xtest"));
        QString error;
        QVERIFY2(WriteTestFile(path, QStringLiteral("long"), quests, &error), qPrintable(error));
        // The path is queued twice, once for each Open.
        dialogs.openAnswers << path << path;
        mmOpen(m)->trigger();
        ClickRow(lbxQuests(m), 299);
        // Confirms that the list has scrolled away from its start, since otherwise the last check
        // would pass without proving anything. The point lies just inside the top left corner, so
        // the row found there is the first one visible. The check is repeated for a while because
        // scrolling may take effect only after events are processed.
        QTRY_VERIFY(lbxQuests(m)->indexAt(QPoint(2, 2)).row() > 0);
        mmOpen(m)->trigger();
        // The opened test was not changed, so opening again must not ask about unsaved work.
        QVERIFY(dialogs.errors.isEmpty() && dialogs.choices.isEmpty());
        QTRY_COMPARE(lbxQuests(m)->indexAt(QPoint(2, 2)).row(), 0);
    }

    void lineBreaksSurviveSaveAndOpen()
    {
        FakeDialogs dialogs;
        WindowsFixture w(dialogs);
        TfmMain* m = w.main();
        // Holds the cases easily lost in a file: a single line break, an empty line and leading
        // spaces. The second answer is one space, which a reader that trims would turn into
        // nothing.
        const QString question = QStringLiteral("Line one\nline two\n\n  indented");
        const QString answer = QStringLiteral("first\nsecond");
        // Cyrillic letters, a character outside the basic plane that takes two QChar units, and
        // the characters XML must escape.
        edTitle(m)->setText(QStringLiteral("Мой тест 😀 & <co>"));
        TypeQuestion(m, question, {answer, QStringLiteral(" ")}, 0);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("breaks.xtest"));
        dialogs.saveAnswers << path;
        mmSave(m)->trigger();
        // Taken before New empties the list; without New, content left over in the editor could
        // pass for content read from the file.
        const QString before = Summary(questList(m)->quests());
        mmNew(m)->trigger();
        dialogs.openAnswers << path;
        mmOpen(m)->trigger();
        QVERIFY(dialogs.errors.isEmpty() && dialogs.messages.isEmpty());
        QCOMPARE(edTitle(m)->text(), QStringLiteral("Мой тест 😀 & <co>"));
        QCOMPARE(Summary(questList(m)->quests()), before);
        // A typed line break enters the test as CR LF, the file's own line break.
        QCOMPARE(questList(m)->at(0)->Text,
                 QString(question).replace(u'\n', QStringLiteral("\r\n")));
    }
};

QTEST_MAIN(TestGuiFiles)
#include "tst_gui_files.moc"
