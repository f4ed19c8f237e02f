// A line break typed in the editing box (or pasted into the title) reaches
// the test as CR LF, the one convention of the test's texts: the file and the
// plugins get the same bytes for a typed text as for a text read from a file.
// A title read from a file keeps its own breaks where it was not edited. A
// list row shows a break as a mark.
#include "editorinput.h"
#include "fakedialogs.h"
#include "mainwindowparts.h"
#include "pluginfolder.h"
#include "pluginprogram.h"
#include "plugins/pluginclient.h"
#include "test/onelinetext.h"
#include "testfile/testfile.h"
#include "testfiles.h"
#include "testsummary.h"
#include "windowsfixture.h"

#include <QAbstractItemView>
#include <QAction>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTemporaryDir>
#include <QTest>

namespace
{

// How the user ends the first line in the box.
enum class Break { Return, ShiftReturn, PastedLf, PastedCrLf, PastedCr };

// Types "<first>", a line break as `how`, then "<second>" into the box, as a user would.
void typeTwoLines(QPlainTextEdit* box, const QString& first, const QString& second, Break how)
{
    box->selectAll();
    QTest::keyClicks(box, first);
    switch (how) {
    case Break::Return:
        QTest::keyClick(box, Qt::Key_Return);
        break;
    case Break::ShiftReturn:
        QTest::keyClick(box, Qt::Key_Return, Qt::ShiftModifier);
        break;
    case Break::PastedLf:
        box->insertPlainText(QStringLiteral("\n"));
        break;
    case Break::PastedCrLf:
        box->insertPlainText(QStringLiteral("\r\n"));
        break;
    case Break::PastedCr:
        box->insertPlainText(QStringLiteral("\r"));
        break;
    }
    QTest::keyClicks(box, second);
}

void addTypedTest(TfmMain* m, Break how)
{
    typeTwoLines(moText(m), QStringLiteral("line one"), QStringLiteral("line two"), how);
    QTest::mouseClick(btAddQuest(m), Qt::LeftButton);
    typeTwoLines(moText(m), QStringLiteral("yes"), QStringLiteral("no"), how);
    QTest::mouseClick(btAddAnswer(m), Qt::LeftButton);
    // A title pasted with a line break; the box takes it whole.
    edTitle(m)->setText(QStringLiteral("Top\nline"));
}

QPoint rowCenter(QAbstractItemView* list, int row)
{
    return list->visualRect(list->model()->index(row, 0)).center();
}

} // namespace

Q_DECLARE_METATYPE(Break)

class TestGuiLineBreaks : public QObject
{
    Q_OBJECT
private slots:
    void typedBreaksAreSavedAsCrLf_data();
    void typedBreaksAreSavedAsCrLf();
    void typedBreaksAreExportedAsCrLf();
    void everyCommandTakesTheBoxWithCrLf_data();
    void everyCommandTakesTheBoxWithCrLf();
    void readTitleIsSavedAsRead_data();
    void readTitleIsSavedAsRead();
    void rowsShowTheirWholeText();
};

void TestGuiLineBreaks::typedBreaksAreSavedAsCrLf_data()
{
    QTest::addColumn<Break>("how");
    QTest::newRow("Return") << Break::Return;
    QTest::newRow("Shift+Return") << Break::ShiftReturn;
    QTest::newRow("pasted LF") << Break::PastedLf;
    QTest::newRow("pasted CR LF") << Break::PastedCrLf;
    QTest::newRow("pasted CR") << Break::PastedCr;
}

void TestGuiLineBreaks::typedBreaksAreSavedAsCrLf()
{
    QFETCH(Break, how);
    QTemporaryDir dir;
    FakeDialogs dialogs;
    WindowsFixture w(dialogs);
    TfmMain* m = w.main();
    m->show();
    QVERIFY(QTest::qWaitForWindowExposed(m));
    addTypedTest(m, how);
    const QString path = dir.filePath(QStringLiteral("typed.xtest"));
    dialogs.saveAnswers << path;
    mmSave(m)->trigger();
    QVERIFY(dialogs.errors.isEmpty());
    QCOMPARE(ReadFileBytes(path),
             QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"no\"?>\r\n"
                        "<testing title=\"Top&#13;&#10;line\">\r\n"
                        "  <quest questtext=\"line one&#13;&#10;line two\">\r\n"
                        "    <answer>\r\n"
                        "      <answertext>yes&#13;&#10;no</answertext>\r\n"
                        "      <isright>False</isright>\r\n"
                        "    </answer>\r\n"
                        "  </quest>\r\n"
                        "</testing>\r\n"));
}

void TestGuiLineBreaks::typedBreaksAreExportedAsCrLf()
{
    PluginFolder folder;
    QVERIFY(folder.addFixture(QStringLiteral("record")));
    FakeDialogs dialogs;
    WindowsFixture w(dialogs, PluginProgramPaths(folder));
    TfmMain* m = w.main();
    m->show();
    QVERIFY(QTest::qWaitForWindowExposed(m));
    addTypedTest(m, Break::Return);
    QList<QAction*> items = mmExportTo(m)->actions();
    items.removeOne(mmPluginsSub(m));
    QCOMPARE(items.size(), 1);
    items.first()->trigger();
    const QByteArray record = ReadFileBytes(folder.path(QStringLiteral("record.xpl.record")));
    // Fields are "length:bytes"; the line breaks are the CR LF pairs.
    QVERIFY2(record.contains("title=9:Top\r\nline\n"), record.constData());
    QVERIFY2(record.contains("q=18:line one\r\nline two\n"), record.constData());
    QVERIFY2(record.contains("a=0,7:yes\r\nno\n"), record.constData());
}

void TestGuiLineBreaks::everyCommandTakesTheBoxWithCrLf_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("expected");
    QTest::newRow("++Quest") << "++Quest"
                             << "Q: -A ; one\r\ntwo: ";
    QTest::newRow("Save question") << "Save question"
                                   << "one\r\ntwo: -A";
    QTest::newRow("++Answer") << "++Answer"
                              << "Q: -A | -one\r\ntwo";
    QTest::newRow("Save answer") << "Save answer"
                                 << "Q: -one\r\ntwo";
    // A text read from a file (CR LF) shown in the box and saved unchanged.
    QTest::newRow("read question saved as shown") << "resave question"
                                                  << "a\r\nb: -A";
    QTest::newRow("read answer saved as shown") << "resave answer"
                                                << "Q: -a\r\nb";
    // What is typed between the breaks stays as typed: a no-break space too.
    QTest::newRow("no-break space kept") << "nbsp" << QStringLiteral("Q: -A | -one\u00A0two");
}

void TestGuiLineBreaks::everyCommandTakesTheBoxWithCrLf()
{
    QFETCH(QString, command);
    QFETCH(QString, expected);
    FakeDialogs dialogs;
    WindowsFixture w(dialogs);
    TfmMain* m = w.main();
    m->show();
    QVERIFY(QTest::qWaitForWindowExposed(m));
    if (command.startsWith(QLatin1String("resave"))) {
        // Read from a file, as Open puts the texts in the test.
        const bool question = command.endsWith(QLatin1String("question"));
        TQuests quests;
        quests.push_back(TQuest(question ? QStringLiteral("a\r\nb") : QStringLiteral("Q")));
        quests[0].appendAnswer(TAnswer(question ? QStringLiteral("A") : QStringLiteral("a\r\nb")));
        const QString path = w.tempFolder->filePath(QStringLiteral("read.xtest"));
        QString error;
        QVERIFY2(WriteTestFile(path, QString(), quests, &error), qPrintable(error));
        dialogs.openAnswers << path;
        mmOpen(m)->trigger();
    } else {
        TypeQuestion(m, QStringLiteral("Q"), {QStringLiteral("A")});
    }
    QTest::mouseClick(lbxQuests(m)->viewport(), Qt::LeftButton, {}, rowCenter(lbxQuests(m), 0));
    const bool onAnswer = command.contains(QLatin1String("answer"));
    if (onAnswer && !command.startsWith(u'+'))
        QTest::mouseClick(lbxAnswers(m)->viewport(), Qt::LeftButton, {},
                          rowCenter(lbxAnswers(m), 0));
    if (command == QLatin1String("nbsp")) {
        moText(m)->selectAll();
        moText(m)->insertPlainText(QStringLiteral("one\u00A0two"));
    } else if (!command.startsWith(QLatin1String("resave"))) {
        typeTwoLines(moText(m), QStringLiteral("one"), QStringLiteral("two"), Break::Return);
    }
    QPushButton* button = command == QLatin1String("++Quest")    ? btAddQuest(m)
                          : command == QLatin1String("++Answer") ? btAddAnswer(m)
                          : command == QLatin1String("nbsp")     ? btAddAnswer(m)
                          : onAnswer                             ? btSaveAnswer(m)
                                                                 : btSaveQuest(m);
    QTest::mouseClick(button, Qt::LeftButton);
    QCOMPARE(Summary(questList(m)->quests()), expected);
    // The display string of a question is its text.
    for (int i = 0; i < questList(m)->count(); ++i)
        QCOMPARE(questList(m)->data(questList(m)->index(i)).toString(), questList(m)->at(i)->Text);
}

// A title read from a file and saved again keeps its bytes wherever it was not
// edited: only breaks typed (pasted) into it become CR LF.
void TestGuiLineBreaks::readTitleIsSavedAsRead_data()
{
    QTest::addColumn<QString>("read");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("saved");
    QTest::newRow("line separator")
        << QStringLiteral("a\u2028b") << QString() << QStringLiteral("a\u2028b");
    QTest::newRow("paragraph separator")
        << QStringLiteral("a\u2029b") << QString() << QStringLiteral("a\u2029b");
    QTest::newRow("lone LF") << QStringLiteral("a\nb") << QString() << QStringLiteral("a\nb");
    QTest::newRow("lone CR") << QStringLiteral("a\rb") << QString() << QStringLiteral("a\rb");
    QTest::newRow("all of them at the ends") << QStringLiteral("\n\u2028a\rb\u2029\r") << QString()
                                             << QStringLiteral("\n\u2028a\rb\u2029\r");
    QTest::newRow("typed text after read breaks")
        << QStringLiteral("a\nb\u2028") << QStringLiteral("c") << QStringLiteral("a\nb\u2028c");
    QTest::newRow("typed break after read ones")
        << QStringLiteral("a\rb") << QStringLiteral("\nc") << QStringLiteral("a\rb\r\nc");
    QTest::newRow("typed separator") << QStringLiteral("a\u2029b") << QStringLiteral("\u2028c")
                                     << QStringLiteral("a\u2029b\r\nc");
}

void TestGuiLineBreaks::readTitleIsSavedAsRead()
{
    QFETCH(QString, read);
    QFETCH(QString, typed);
    QFETCH(QString, saved);
    FakeDialogs dialogs;
    WindowsFixture w(dialogs);
    TfmMain* m = w.main();
    TQuests quests;
    quests.push_back(MakeQuest(QStringLiteral("Q"), {{QStringLiteral("A"), true}}));
    const QString opened = w.tempFolder->filePath(QStringLiteral("read.xtest"));
    const QString written = w.tempFolder->filePath(QStringLiteral("saved.xtest"));
    QString error;
    QVERIFY2(WriteTestFile(opened, read, quests, &error), qPrintable(error));
    dialogs.openAnswers << opened;
    mmOpen(m)->trigger();
    QCOMPARE(edTitle(m)->text(), read);
    if (!typed.isEmpty()) {
        edTitle(m)->end(false);
        edTitle(m)->insert(typed);
    }
    dialogs.saveAnswers << written;
    mmSave(m)->trigger();
    QVERIFY(dialogs.errors.isEmpty());
    QByteArray expected;
    QVERIFY(TestFileBytes(saved, quests, &expected, &error));
    QCOMPARE(ReadFileBytes(written), expected);
    if (typed.isEmpty())
        QCOMPARE(ReadFileBytes(written), ReadFileBytes(opened));
}

// A list row is one line high: a break inside a question or answer shows as a
// mark, so that the rest of the row, and the overview's " -> " and answer,
// stay in view.
void TestGuiLineBreaks::rowsShowTheirWholeText()
{
    FakeDialogs dialogs;
    WindowsFixture w(dialogs);
    TfmMain* m = w.main();
    TQuests quests;
    quests.push_back(MakeQuest(QStringLiteral("line1\r\nline2"),
                               {{QStringLiteral("yes\nno"), true}, {QStringLiteral("b"), false}}));
    quests.push_back(
        MakeQuest(QStringLiteral("line1\u2028x\ty"), {{QStringLiteral("c\u2029d\re"), true}}));
    const QString path = w.tempFolder->filePath(QStringLiteral("rows.xtest"));
    QString error;
    QVERIFY2(WriteTestFile(path, QStringLiteral("T"), quests, &error), qPrintable(error));
    dialogs.openAnswers << path;
    mmOpen(m)->trigger();
    QTest::mouseClick(lbxQuests(m)->viewport(), Qt::LeftButton, {}, rowCenter(lbxQuests(m), 0));

    // What each row draws: the text its delegate shows.
    const auto shown = [](QAbstractItemView* list) {
        const auto* delegate = qobject_cast<QStyledItemDelegate*>(list->itemDelegate());
        QStringList rows;
        for (int row = 0; delegate && row < list->model()->rowCount(); ++row)
            rows << delegate->displayText(list->model()->index(row, 0).data(), QLocale());
        return rows;
    };
    const QString mark(kLineBreakMark);
    QCOMPARE(shown(lbxQuests(m)), QStringList({"line1" + mark + "line2", "line1" + mark + "x y"}));
    QCOMPARE(shown(lbxAnswers(m)), QStringList({"+ yes" + mark + "no", "- b"}));
    QCOMPARE(
        shown(lbxFull(w.lister())),
        QStringList({"line1" + mark + "line2 -> yes" + mark + "no", "line1" + mark + "line2 -> b",
                     "line1" + mark + "x y -> c" + mark + "d" + mark + "e"}));
}

QTEST_MAIN(TestGuiLineBreaks)
#include "tst_gui_linebreaks.moc"
