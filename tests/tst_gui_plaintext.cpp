// Texts the program did not write (file names, causes, plugins' messages,
// language files) are shown exactly as they are, never read as markup.
#include "application/dialogs.h"
#include "editorinput.h"
#include "fakedialogs.h"
#include "mainwindow/mainwindow.h"
#include "mainwindowparts.h"
#include "plainmessagebox.h"
#include "testfiles.h"
#include "windowsfixture.h"

#include <QAction>
#include <QDir>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QTimer>
#include <QtTest>

namespace
{

// What a box shows, taken while it is open; the box is then closed.
struct ShownBox {
    // Stays empty unless the box's message label was found.
    QString text;
    // Starts as a value the tests do not accept, so a format that was never read cannot pass for
    // Qt::PlainText.
    Qt::TextFormat format = Qt::AutoText;
    // Set only once the label has been read; a box without that label is still closed but leaves
    // this false.
    bool seen = false;
};

// Finds the label by the object name Qt gives it inside a QMessageBox. The result is null if there
// is no such child, so callers check it before use.
QLabel* messageLabel(const QMessageBox* box)
{
    return box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
}

// Reads the first modal message box that opens and closes it with Escape's
// answer (No, or OK).
void captureNextBox(ShownBox* shown)
{
    // The shot is queued before the dialog opens and fires inside the dialog's own event loop,
    // because the call that opens the dialog blocks. The caller's ShownBox must therefore live
    // until that call returns.
    QTimer::singleShot(0, [shown] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box) {
            captureNextBox(shown); // not open yet
            return;
        }
        if (const QLabel* label = messageLabel(box)) {
            shown->text = label->text();
            shown->format = label->textFormat();
            shown->seen = true;
        }
        // Runs even when no label was found; otherwise the blocking dialog call would not return
        // and the test would hang.
        box->reject();
    });
}

} // namespace

class TestGuiPlainText : public QObject
{
    Q_OBJECT
private slots:
    void messageBoxShowsTextAsItIs_data();
    void messageBoxShowsTextAsItIs();
    void realDialogsShowTextAsItIs_data();
    void realDialogsShowTextAsItIs();
    void labelsShowLanguageTextsAsTheyAre();
};

void TestGuiPlainText::messageBoxShowsTextAsItIs_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("shown");
    QTest::newRow("tag") << "<b>bold</b> and <i>x</i>"
                         << "<b>bold</b> and <i>x</i>";
    QTest::newRow("tag-like name") << "a<b c>d"
                                   << "a<b c>d";
    QTest::newRow("plugin's error") << "Cannot write /sys/<i>x.html"
                                    << "Cannot write /sys/<i>x.html";
    // Entities must stay undecoded, and the single ampersand must be neither dropped nor doubled.
    QTest::newRow("entities") << "Tom &amp; Jerry & co &lt;"
                              << "Tom &amp; Jerry & co &lt;";
    QTest::newRow("lone less-than") << "x < y > z"
                                    << "x < y > z";
    // The only row where the two columns differ: the CR LF pair becomes one LF, while the tags
    // around it stay.
    QTest::newRow("CR LF breaks the line") << "<p>one</p>\r\ntwo"
                                           << "<p>one</p>\ntwo";
    QTest::newRow("html document") << "<html><body>gone?</body></html>"
                                   << "<html><body>gone?</body></html>";
}

void TestGuiPlainText::messageBoxShowsTextAsItIs()
{
    QFETCH(QString, text);
    QFETCH(QString, shown);
    // The box is only built, not opened, so its label can be read directly. The caption carries
    // tags too, to show that the title is left alone as well.
    const auto box = MakePlainMessageBox(QMessageBox::NoIcon, QStringLiteral("<b>caption</b>"),
                                         text, QMessageBox::Ok);
    const QLabel* label = messageLabel(box.get());
    QVERIFY(label);
    QCOMPARE(label->textFormat(), Qt::PlainText);
    QCOMPARE(label->text(), shown);
    QCOMPARE(box->windowTitle(), QStringLiteral("<b>caption</b>"));
}

void TestGuiPlainText::realDialogsShowTextAsItIs_data()
{
    QTest::addColumn<QString>("kind");
    for (const char* kind : {"message", "error", "question"})
        QTest::newRow(kind) << QString::fromLatin1(kind);
}

void TestGuiPlainText::realDialogsShowTextAsItIs()
{
    QFETCH(QString, kind);
    const QString text = QStringLiteral("Cannot write /sys/<i>x.html: a<b c>d & more");
    ShownBox shown;
    // Has to come before the dialog call below, which returns only after the box is closed.
    captureNextBox(&shown);
    if (kind == QLatin1String("message"))
        RealDialogs().message(nullptr, text);
    else if (kind == QLatin1String("error"))
        RealDialogs().error(nullptr, text);
    else
        QVERIFY(!RealDialogs().askYesNo(nullptr, text, QStringLiteral("Warning!")));
    // Checked first, so that a box nobody caught is reported as such and not as a wrong format or
    // text.
    QVERIFY(shown.seen);
    QCOMPARE(shown.format, Qt::PlainText);
    QCOMPARE(shown.text, text);
}

void TestGuiPlainText::labelsShowLanguageTextsAsTheyAre()
{
    FakeDialogs dialogs;
    QTemporaryDir folder;
    QVERIFY(QDir(folder.path()).mkpath(QStringLiteral("lang")));
    QVERIFY(WriteFileBytes(folder.filePath(QStringLiteral("lang/Markup.lng")),
                           "[language]\nCaptionlbQuests=<b>Fragen</b> &amp;\n"
                           "CaptionlbAnswers=a<b c>d\n"));
    WindowsFixture windows(dialogs, folder.path());
    TfmMain* m = windows.main();
    ChooseLanguage(m, QStringLiteral("Markup"));
    // Without a question the label holds exactly the caption; after one is typed, the checks below
    // compare only the beginning, which leaves room for text behind the caption.
    QCOMPARE(lbQuests(m)->text(), QStringLiteral("<b>Fragen</b> &amp;"));
    TypeQuestion(m, QStringLiteral("Q1"), {QStringLiteral("A1")});
    // If the tags were read as markup they would take no width, and the size hint would fall below
    // the width of the raw characters.
    for (const QLabel* label : {lbQuests(m), lbAnswers(m)}) {
        QCOMPARE(label->textFormat(), Qt::PlainText);
        // Every character takes its room: nothing was swallowed as markup.
        QVERIFY2(label->sizeHint().width() >= label->fontMetrics().horizontalAdvance(label->text()),
                 qPrintable(label->text()));
    }
    QVERIFY(lbQuests(m)->text().startsWith(QStringLiteral("<b>Fragen</b> &amp;")));
    QVERIFY(lbAnswers(m)->text().startsWith(QStringLiteral("a<b c>d")));
}

QTEST_MAIN(TestGuiPlainText)
#include "tst_gui_plaintext.moc"
