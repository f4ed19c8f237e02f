// Tests come in: File > Import through the real menu, with the open dialog
// answered by the test's dialogs; the test a plugin reads replaces the
// editor's as Open does, after the unsaved-changes question; what the plugin
// left out shows in one message; a file it cannot read leaves the test alone.
// A test file named at start-up (vorkel FILE) or dropped on the window opens
// as File > Open opens it.
#include "editorinput.h"
#include "editorstate.h"
#include "fakedialogs.h"
#include "mainwindowparts.h"
#include "pluginfolder.h"
#include "pluginmenu.h"
#include "pluginprogram.h"
#include "windowsfixture.h"

#include "test/model.h"
#include "testfiles.h"
#include "testsummary.h"
#include "texts/interlang.h"

#include <QDropEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

namespace
{

const QString kSample = QStringLiteral(VORKEL_TEST_DATA "/sample.xtest");
const QString kSaveQuestion = QStringLiteral("Save changes to the test?|&Save|&Discard|Cancel");

// The Import submenu and its plugin items, as the user finds them.
QMenu* importMenu(const QObject* m)
{
    return FindPart<QMenu>(m, "mmImportFrom");
}

QList<QAction*> importItems(const QObject* m)
{
    QList<QAction*> items;
    for (QAction* a : importMenu(m)->actions())
        if (a->objectName().startsWith(QStringLiteral("ImportPlugin")))
            items << a;
    return items;
}

QAction* importItemFor(const QObject* m, const QString& caption)
{
    for (QAction* a : importItems(m))
        if (a->statusTip().endsWith(QStringLiteral(": ") + caption))
            return a;
    return nullptr;
}

// A program folder with the shipped Aiken plugin, the fixture that imports
// by the word its file holds, and one that only exports.
struct ImportProgram {
    ImportProgram()
    {
        ok = folder.addFixture(QStringLiteral("importer")) &&
             folder.addFixture(QStringLiteral("named")) &&
             QFile::copy(QStringLiteral(VORKEL_PROGRAM_DIR "/plugins/aiken.xpl"),
                         folder.path(QStringLiteral("aiken.xpl")));
    }
    PluginFolder folder;
    bool ok = false;
    ProgramPaths paths() const
    {
        ProgramPaths p = PluginProgramPaths(folder);
        p.pluginImportTimeout = 60000;
        return p;
    }
};

const QByteArray kAiken = "What is 2 + 2?\nA. 3\nB. 4\nANSWER: B\n\nAnd 3 + 3?\nA) 6\nB) 9\n"
                          "ANSWER: A\n";

void drop(QWidget* target, const QList<QUrl>& urls)
{
    QMimeData data;
    data.setUrls(urls);
    const QPoint at = target->rect().center();
    QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &enter);
    QDropEvent dropped(QPointF(at), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &dropped);
    // The file opens once the drop has returned.
    QCoreApplication::processEvents();
}

} // namespace

class TestGuiImport : public QObject
{
    Q_OBJECT

private slots:
    void menuListsTheImportingPluginsInExportOrder();
    void importReplacesTheTestAsOpenDoes();
    void cancelledQuestionKeepsTheTest();
    void unreadableFileKeepsTheTest_data();
    void unreadableFileKeepsTheTest();
    void notesShowInOneMessage();
    void fileNamedAtStartOpensAsOpenDoes_data();
    void fileNamedAtStartOpensAsOpenDoes();
    void droppedTestFileOpens();
};

void TestGuiImport::menuListsTheImportingPluginsInExportOrder()
{
    ImportProgram program;
    QVERIFY(program.ok);
    FakeDialogs dialogs;
    WindowsFixture w(dialogs, program.paths());
    TfmMain* m = w.main();
    const QList<QAction*> items = importItems(m);
    QCOMPARE(items.size(), 2);
    // Each item shows the name its plugin's Export item shows, in the same order.
    QStringList exportOrder;
    for (QAction* a : pluginItems(m))
        if (a->statusTip().endsWith(QStringLiteral(": Importer")) ||
            a->statusTip().endsWith(QStringLiteral(": Aiken (.txt)")))
            exportOrder << a->statusTip();
    QStringList importOrder;
    for (QAction* a : items)
        importOrder << a->statusTip();
    QCOMPARE(importOrder, exportOrder);
    QVERIFY(!importItemFor(m, QStringLiteral("Named")));
    QCOMPARE(importItemFor(m, QStringLiteral("Aiken (.txt)"))->text().remove(u'&'),
             QStringLiteral("Aiken (.txt)"));
}

void TestGuiImport::importReplacesTheTestAsOpenDoes()
{
    ImportProgram program;
    QVERIFY(program.ok);
    FakeDialogs dialogs;
    WindowsFixture w(dialogs, program.paths());
    TfmMain* m = w.main();
    TypeUnsavedTest(m);
    QTemporaryDir dir;
    dialogs.openAnswers << WriteFileIn(dir, QStringLiteral("Week 3.quiz.txt"), kAiken);
    dialogs.choiceAnswers << 1; // Discard
    importItemFor(m, QStringLiteral("Aiken (.txt)"))->trigger();
    QVERIFY2(dialogs.errors.isEmpty(), qPrintable(dialogs.errors.join(u'\n')));
    // The plugin's own filter, in the program's documents folder.
    QCOMPARE(dialogs.openSpecs.size(), 1);
    QCOMPARE(dialogs.openSpecs[0].title, QStringLiteral("Import Test from..."));
    QCOMPARE(dialogs.openSpecs[0].filters,
             (QStringList{QStringLiteral("Aiken (*.txt)"), QStringLiteral("All files (*)")}));
    QCOMPARE(dialogs.openSpecs[0].initialFolder, program.paths().documentsFolder());
    QCOMPARE(dialogs.choices, QStringList{kSaveQuestion});
    // Aiken has no title: the file's base name. No question selected, the
    // labels bare, the editing box empty, the overview listing the new test.
    const TInterLang texts;
    const QString expected =
        QStringList{QStringLiteral("Week 3.quiz"),
                    QStringLiteral("What is 2 + 2?: -3 | +4 ; And 3 + 3?: +6 | -9"),
                    QStringLiteral("-1"),
                    QStringLiteral("-1"),
                    QString(),
                    texts.CaptionlbQuests,
                    texts.CaptionlbAnswers,
                    QString(),
                    QStringLiteral("What is 2 + 2? -> 3/What is 2 + 2? -> 4/And 3 + 3? -> 6/"
                                   "And 3 + 3? -> 9")}
            .join(QStringLiteral(" # "));
    QCOMPARE(EditorState(m, w.lister()), expected);
    QVERIFY(dialogs.messages.isEmpty() && dialogs.longMessages.isEmpty());
    // No test file holds the imported test: New asks about it.
    dialogs.choiceAnswers << -1;
    mmNew(m)->trigger();
    QCOMPARE(dialogs.choices.size(), 2);
}

void TestGuiImport::cancelledQuestionKeepsTheTest()
{
    ImportProgram program;
    QVERIFY(program.ok);
    FakeDialogs dialogs;
    WindowsFixture w(dialogs, program.paths());
    TfmMain* m = w.main();
    TypeUnsavedTest(m);
    const QString before = EditorState(m, w.lister());
    QTemporaryDir dir;
    dialogs.openAnswers << WriteFileIn(dir, QStringLiteral("bank.txt"), kAiken);
    dialogs.choiceAnswers << -1; // Cancel
    importItemFor(m, QStringLiteral("Aiken (.txt)"))->trigger();
    QCOMPARE(dialogs.choices, QStringList{kSaveQuestion});
    QCOMPARE(EditorState(m, w.lister()), before);
    // A cancelled open dialog asks nothing and changes nothing.
    importItemFor(m, QStringLiteral("Aiken (.txt)"))->trigger();
    QCOMPARE(dialogs.choices.size(), 1);
    QCOMPARE(EditorState(m, w.lister()), before);
}

void TestGuiImport::unreadableFileKeepsTheTest_data()
{
    QTest::addColumn<QString>("plugin");
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QString>("cause");
    QTest::newRow("Aiken syntax error")
        << QStringLiteral("Aiken (.txt)") << QByteArray("Q?\nA. a\nB. b\nANSWER: E\n")
        << QStringLiteral("Line 4: the answer E is not an option of the question that starts "
                          "on line 1.");
    QTest::newRow("Aiken, a 10 MB line")
        << QStringLiteral("Aiken (.txt)")
        << QByteArray("Q?\nA. a\nANSWER: A\n\n") + QByteArray(10 * 1024 * 1024, 'x')
        << QStringLiteral("Line 5: the line is longer than 1048576 bytes.");
    QTest::newRow("plugin crashes")
        << QStringLiteral("Importer") << QByteArray("crash")
        << QStringLiteral("the plugin importer.xpl gave no test: the plugin host crashed");
    QTest::newRow("plugin passes a limit")
        << QStringLiteral("Importer") << QByteArray("answers")
        << QStringLiteral("the plugin's test passes a limit: question 1 has more than 1000 "
                          "answers");
}

void TestGuiImport::unreadableFileKeepsTheTest()
{
    QFETCH(QString, plugin);
    QFETCH(QByteArray, file);
    QFETCH(QString, cause);
    ImportProgram program;
    QVERIFY(program.ok);
    FakeDialogs dialogs;
    WindowsFixture w(dialogs, program.paths());
    TfmMain* m = w.main();
    TypeUnsavedTest(m);
    const QString before = EditorState(m, w.lister());
    QTemporaryDir dir;
    dialogs.openAnswers << WriteFileIn(dir, QStringLiteral("bank.txt"), file);
    importItemFor(m, plugin)->trigger();
    QCOMPARE(dialogs.errors,
             QStringList{QStringLiteral("The file could not be imported.\r\n\r\n") + cause});
    // Nothing was read, so nothing was asked.
    QVERIFY(dialogs.choices.isEmpty());
    QCOMPARE(EditorState(m, w.lister()), before);
}

void TestGuiImport::notesShowInOneMessage()
{
    ImportProgram program;
    QVERIFY(program.ok);
    FakeDialogs dialogs;
    WindowsFixture w(dialogs, program.paths());
    TfmMain* m = w.main();
    QTemporaryDir dir;
    dialogs.openAnswers << WriteFileIn(dir, QStringLiteral("bank.fix"), "ok");
    importItemFor(m, QStringLiteral("Importer"))->trigger();
    QCOMPARE(edTitle(m)->text(), QStringLiteral("Imported\uFFFD title"));
    // An unchanged test is replaced without a question.
    QVERIFY(dialogs.choices.isEmpty());
    QCOMPARE(dialogs.longMessages,
             QStringList{QStringLiteral("Not everything in the file could be brought in:|"
                                        "Question 3 (an essay) was left out.")});
    QCOMPARE(dialogs.openSpecs[0].filters,
             (QStringList{QStringLiteral("Fixture (*.fix)"), QStringLiteral("All files (*)")}));
}

void TestGuiImport::fileNamedAtStartOpensAsOpenDoes_data()
{
    QTest::addColumn<QString>("file");
    QTest::newRow("a test") << kSample;
    QTest::newRow("no such file") << QStringLiteral(VORKEL_TEST_DATA "/absent.xtest");
    QTest::newRow("not a test") << QStringLiteral(VORKEL_TEST_DATA "/golden/aiken.txt");
}

void TestGuiImport::fileNamedAtStartOpensAsOpenDoes()
{
    QFETCH(QString, file);
    // What File > Open shows and holds for the file...
    FakeDialogs opened;
    WindowsFixture byMenu(opened);
    opened.openAnswers << file;
    mmOpen(byMenu.main())->trigger();
    // ... the start-up shows and holds too.
    FakeDialogs started;
    WindowsFixture atStart(started);
    atStart.app->OpenAtStart(file);
    QCOMPARE(started.errors, opened.errors);
    QCOMPARE(started.messages, opened.messages);
    QCOMPARE(EditorState(atStart.main(), atStart.lister()),
             EditorState(byMenu.main(), byMenu.lister()));
    if (file == kSample)
        QCOMPARE(edTitle(atStart.main())->text(), QStringLiteral("Sample test"));
}

void TestGuiImport::droppedTestFileOpens()
{
    FakeDialogs dialogs;
    WindowsFixture w(dialogs);
    TfmMain* m = w.main();
    // Something else than a test file is left to the window as before.
    drop(m, {QUrl::fromLocalFile(QStringLiteral(VORKEL_TEST_DATA "/golden/aiken.txt"))});
    QCOMPARE(questList(m)->count(), 0);
    // On the window, and on the editing box, which would take a file for text.
    for (QWidget* target : {static_cast<QWidget*>(m), static_cast<QWidget*>(moText(m))}) {
        mmNew(m)->trigger();
        drop(target,
             {QUrl(QStringLiteral("https://example.org/a.xtest")), QUrl::fromLocalFile(kSample)});
        QCOMPARE(edTitle(m)->text(), QStringLiteral("Sample test"));
        QVERIFY(questList(m)->count() > 0);
        QCOMPARE(moText(m)->toPlainText(), QString());
    }
    // With unsaved changes the drop asks first, as Open does.
    TypeUnsavedTest(m);
    dialogs.choiceAnswers << -1;
    drop(m, {QUrl::fromLocalFile(kSample)});
    QCOMPARE(dialogs.choices, QStringList{kSaveQuestion});
    QCOMPARE(edTitle(m)->text(), QStringLiteral("typed"));
}

QTEST_MAIN(TestGuiImport)
#include "tst_gui_import.moc"
