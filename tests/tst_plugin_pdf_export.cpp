// The printable test plugin run for real: the PDF it writes, read back with
// poppler's pdftotext, and the exports it refuses, which leave nothing behind.
#include "exportrun.h"
#include "folderentries.h"
#include "printsheet.h"
#include "testfile/testfile.h"
#include "testfiles.h"

#include <QtTest>

#include <vector>

namespace
{

const QString kFixture = QStringLiteral(VORKEL_TEST_DATA "/export-sample.xtest");
const QString kPdfPlugin = QStringLiteral(VORKEL_PDF_PLUGIN);

QString findTool(const char* name)
{
    return QStandardPaths::findExecutable(QString::fromLatin1(name));
}

// The text of one page (1-based), or of all pages with page 0, laid out as
// on the page.
QString pdfText(const QString& pdf, int page = 0)
{
    QStringList args{QStringLiteral("-layout")};
    if (page > 0)
        args << QStringLiteral("-f") << QString::number(page) << QStringLiteral("-l")
             << QString::number(page);
    args << pdf << QStringLiteral("-");
    QProcess p;
    p.start(findTool("pdftotext"), args);
    if (!p.waitForFinished(60000) || p.exitCode() != 0)
        return {};
    return QString::fromUtf8(p.readAllStandardOutput());
}

int pdfPageCount(const QString& pdf)
{
    QProcess p;
    p.start(findTool("pdfinfo"), {pdf});
    if (!p.waitForFinished(60000) || p.exitCode() != 0)
        return -1;
    static const QRegularExpression pages(QStringLiteral("\\nPages:\\s+(\\d+)"));
    const QRegularExpressionMatch m = pages.match(QString::fromUtf8(p.readAllStandardOutput()));
    return m.hasMatch() ? m.captured(1).toInt() : -1;
}

// Every page's text with runs of white space made single spaces, and
// ligatures such as "ff" as their letters.
QStringList pageTexts(const QString& pdf)
{
    QStringList pages;
    const int count = pdfPageCount(pdf);
    for (int i = 1; i <= count; ++i)
        pages << pdfText(pdf, i).normalized(QString::NormalizationForm_KC).simplified();
    return pages;
}

int pageWith(const QStringList& pages, const QString& text)
{
    for (int i = 0; i < pages.size(); ++i) {
        if (pages.at(i).contains(text))
            return i;
    }
    return -1;
}

} // namespace

class TestPluginPdfExport : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void exportWithoutDisplay();
    void exportInGraphicalHost();
    void questionsStayWhole();
    void rightToLeftInsideMargins();
    void charactersWithoutFont();
    void emojiInBlackAndWhite();
    void refusalsWriteNothing_data();
    void refusalsWriteNothing();
};

void TestPluginPdfExport::initTestCase()
{
    QVERIFY2(!findTool("pdftotext").isEmpty() && !findTool("pdfinfo").isEmpty(),
             "pdftotext and pdfinfo (poppler-utils, installed by scripts/setup) are needed");
}

// The fixture through the real plugin in a process with no display and no
// platform chosen: the plugin brings up its own offscreen one.
void TestPluginPdfExport::exportWithoutDisplay()
{
    QTemporaryDir dir;
    // The longest name a file may have: the side file must not be longer.
    const QString name = QString(251, u't') + QStringLiteral(".pdf");
    const QString out = dir.filePath(name);
    const ExportRun run = RunExport(kPdfPlugin, kFixture, {QStringLiteral("-o"), out});
    QVERIFY2(run.finished && run.exitCode == 0, qPrintable(run.errorOutput));
    // The key beside the test, its name cut to the longest a name may be.
    const QString keyName = QString(238, u't') + QStringLiteral(" (answer key).pdf");
    QCOMPARE(keyName.toUtf8().size(), 255);
    QCOMPARE(FolderEntries(dir.path()), (QStringList{keyName, name}));
    QCOMPARE(run.messages.size(), 1);
    QVERIFY2(run.messages[0].contains(QStringLiteral("The answer key is in a file of its own")) &&
                 run.messages[0].endsWith(dir.filePath(keyName)),
             qPrintable(run.messages[0]));
    const QByteArray pdf = ReadFileBytes(out);
    QVERIFY(pdf.startsWith("%PDF-"));
    QVERIFY(pdf.trimmed().endsWith("%%EOF"));

    // The test fits one page and says so: nothing hints at more.
    const QStringList pages = pageTexts(out);
    QVERIFY2(pages.size() == 1, qPrintable(pages.join(u'\n')));
    const QString& first = pages.first();
    QVERIFY2(first.startsWith(QStringLiteral("Geography & <b>more</b> Second line Name:")),
             qPrintable(first));
    QVERIFY(first.contains(QStringLiteral("1. Capital of France? A) Lyon B) Paris C) Marseille")));
    QVERIFY(first.contains(QStringLiteral("2. Which numbers are prime? Tick every one. Several "
                                          "answers are right. A) 2 B) 4 C) 7 D) 9")));
    QVERIFY(first.contains(QStringLiteral("3. Столица России? A) Санкт-Петербург B) Москва")));
    QVERIFY(pageWith(pages, QStringLiteral("4. Markup <script>alert(\"x\")</script> & signs ~ = # "
                                           "{ } : \\ 'quoted'")) >= 0);
    QVERIFY(pageWith(pages, QStringLiteral("Donaudampfschifffahrts")) >= 0);

    // The key in its own file, numbered on its own; none of it in the test.
    const QStringList keyPages = pageTexts(dir.filePath(keyName));
    QCOMPARE(keyPages.size(), 1);
    const QString& key = keyPages.first();
    QVERIFY2(key.startsWith(QStringLiteral("Answer key Geography & <b>more</b> Second line 1. B "
                                           "2. A, C 3. B 4. A 5. no right answer 6. A")),
             qPrintable(key));
    QVERIFY(key.endsWith(QStringLiteral("Page 1 of 1")));
    QVERIFY(!key.contains(QStringLiteral("Capital")));
    QCOMPARE(pageWith(pages, QStringLiteral("Answer key")), -1);
    for (int i = 0; i < pages.size(); ++i)
        QVERIFY2(pages.at(i).endsWith(QStringLiteral("Page %1 of %2").arg(i + 1).arg(pages.size())),
                 qPrintable(pages.at(i)));

    const QByteArray text = pdfText(out).toUtf8();
    QCOMPARE(text,
             GoldenFile(QStringLiteral(VORKEL_TEST_DATA "/golden/export-sample.pdf.txt"), text));
}

// Where the host already runs a graphical application (the helper does),
// the plugin uses it and writes the same document.
void TestPluginPdfExport::exportInGraphicalHost()
{
    QTemporaryDir dir;
    const QString out = dir.filePath(QStringLiteral("test.pdf"));
    const ExportRun run =
        RunExport(kPdfPlugin, kFixture,
                  {QStringLiteral("--app"), QStringLiteral("gui"), QStringLiteral("-o"), out});
    QVERIFY2(run.finished && run.exitCode == 0, qPrintable(run.errorOutput));
    QCOMPARE(run.messages.size(), 1);
    QCOMPARE(pdfText(out).toUtf8(),
             ReadFileBytes(QStringLiteral(VORKEL_TEST_DATA "/golden/export-sample.pdf.txt")));
}

// A long test: every question with all its answers on one page, except one
// too long for any page, which continues on the next.
void TestPluginPdfExport::questionsStayWhole()
{
    QTemporaryDir dir;
    TQuests quests;
    for (int i = 1; i <= 40; ++i) {
        auto q =
            TQuest(QStringLiteral("Question %1 %2")
                       .arg(i)
                       .arg(QString(QStringLiteral("words ")).repeated(qsizetype(i % 7) * 12)));
        const int answers = 2 + i % 6;
        for (int j = 1; j <= answers; ++j) {
            auto a = TAnswer(QStringLiteral("Answer %1.%2").arg(i).arg(j));
            a.IsRight = j == 1 + i % answers;
            q.appendAnswer(std::move(a));
        }
        quests.push_back(std::move(q));
    }
    auto huge = TQuest(QStringLiteral("Question 41 has very many answers"));
    for (int j = 1; j <= 90; ++j)
        huge.appendAnswer(TAnswer(QStringLiteral("Answer 41.%1").arg(j)));
    quests.push_back(std::move(huge));
    const QString testFile = dir.filePath(QStringLiteral("long.xtest"));
    QString error;
    QVERIFY2(WriteTestFile(testFile, QStringLiteral("Long"), quests, &error), qPrintable(error));

    const QString out = dir.filePath(QStringLiteral("long.pdf"));
    const ExportRun run = RunExport(kPdfPlugin, testFile, {QStringLiteral("-o"), out});
    QVERIFY2(run.finished && run.exitCode == 0, qPrintable(run.errorOutput));
    const QStringList pages = pageTexts(out);
    QVERIFY(pages.size() > 4);
    int lastQuestionPage = 0;
    for (int i = 1; i <= 40; ++i) {
        const int page = pageWith(pages, QStringLiteral("%1. Question %1 ").arg(i));
        QVERIFY2(page >= 0, qPrintable(QString::number(i)));
        const int answers = 2 + i % 6;
        for (int j = 1; j <= answers; ++j)
            QCOMPARE(pageWith(pages, QStringLiteral(") Answer %1.%2 ").arg(i).arg(j)), page);
        lastQuestionPage = std::max(lastQuestionPage, page);
    }
    const int hugeStart = pageWith(pages, QStringLiteral("41. Question 41"));
    const int hugeEnd = pageWith(pages, QStringLiteral("Answer 41.90 "));
    QVERIFY(hugeStart >= lastQuestionPage);
    QVERIFY(hugeEnd > hugeStart);
    QCOMPARE(pageWith(pages, QStringLiteral("Answer key")), -1);
    const QStringList keyPages = pageTexts(dir.filePath(QStringLiteral("long (answer key).pdf")));
    QCOMPARE(keyPages.size(), 1);
    QString key;
    for (int i = 1; i <= 40; ++i)
        key += QStringLiteral("%1. %2 ").arg(i).arg(AnswerLetter(i % (2 + i % 6)));
    key += QStringLiteral("41. no right answer");
    QVERIFY2(keyPages.first().contains(key), qPrintable(keyPages.first()));
}

// Hebrew and Arabic questions as poppler finds their words: every word
// inside the margins (20 mm each side), and the number on the reading side
// of its question.
void TestPluginPdfExport::rightToLeftInsideMargins()
{
    QTemporaryDir dir;
    const QString out = dir.filePath(QStringLiteral("directions.pdf"));
    const ExportRun run =
        RunExport(kPdfPlugin, QStringLiteral(VORKEL_TEST_DATA "/export-directions.xtest"),
                  {QStringLiteral("-o"), out});
    QVERIFY2(run.finished && run.exitCode == 0, qPrintable(run.errorOutput));
    QProcess p;
    p.start(findTool("pdftotext"), {QStringLiteral("-bbox"), QStringLiteral("-l"),
                                    QStringLiteral("1"), out, QStringLiteral("-")});
    QVERIFY(p.waitForFinished(60000) && p.exitCode() == 0);
    const QString boxes = QString::fromUtf8(p.readAllStandardOutput());
    static const QRegularExpression pageSize(QStringLiteral("<page width=\"([0-9.]+)\""));
    const double width = pageSize.match(boxes).captured(1).toDouble();
    QVERIFY(width > 500);
    const double margin = 20 / 25.4 * 72;
    struct Word {
        double left, top, right;
        QString text;
    };
    QList<Word> words;
    static const QRegularExpression word(
        QStringLiteral("<word xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\" xMax=\"([0-9.]+)\" "
                       "yMax=\"[0-9.]+\">([^<]*)</word>"));
    for (auto it = word.globalMatch(boxes); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        words << Word{m.captured(1).toDouble(), m.captured(2).toDouble(), m.captured(3).toDouble(),
                      m.captured(4)};
    }
    QVERIFY(!words.isEmpty());
    for (const Word& w : words) {
        QVERIFY2(w.left >= margin - 1 && w.right <= width - margin + 1,
                 qPrintable(QStringLiteral("%1 at %2..%3").arg(w.text).arg(w.left).arg(w.right)));
    }
    for (const char* number : {"1", "2"}) {
        const auto at = std::find_if(words.begin(), words.end(), [&](const Word& w) {
            return w.text == QLatin1String(number);
        });
        QVERIFY2(at != words.end(), number);
        for (const Word& w : words) {
            if (&w != &*at && std::abs(w.top - at->top) < 2)
                QVERIFY2(w.right <= at->left + 0.5, qPrintable(w.text));
        }
    }
}

// A character that no font has (here one of the last private-use code
// points, which no font fills) would print as a box: the message names its
// question, and only it.
void TestPluginPdfExport::charactersWithoutFont()
{
    QTemporaryDir dir;
    TQuests quests;
    for (const QString& text :
         {QStringLiteral("Plain question?"), QStringLiteral("Which sign is \U0010FFFD?"),
          QStringLiteral("Столица России?")}) {
        auto q = TQuest(text);
        auto a = TAnswer(QStringLiteral("yes"));
        a.IsRight = true;
        q.appendAnswer(std::move(a));
        quests.push_back(std::move(q));
    }
    auto q = TQuest(QStringLiteral("In an answer?"));
    q.appendAnswer(TAnswer(QStringLiteral("\U0010FFFD")));
    quests.push_back(std::move(q));
    const QString testFile = dir.filePath(QStringLiteral("signs.xtest"));
    QString error;
    QVERIFY2(WriteTestFile(testFile, QStringLiteral("Signs"), quests, &error), qPrintable(error));
    const ExportRun run = RunExport(kPdfPlugin, testFile,
                                    {QStringLiteral("-o"), dir.filePath(QStringLiteral("s.pdf"))});
    QVERIFY2(run.finished && run.exitCode == 0, qPrintable(run.errorOutput));
    QCOMPARE(run.messages.size(), 1);
    const QString& message = run.messages[0];
    QVERIFY2(message.startsWith(QStringLiteral("No font on this computer can draw")),
             qPrintable(message));
    QVERIFY(message.contains(QStringLiteral("- Question 2 (Which sign is")));
    QVERIFY(message.contains(QStringLiteral("- Question 4 (In an answer?)")));
    QVERIFY(!message.contains(QStringLiteral("Question 1")));
    QVERIFY(!message.contains(QStringLiteral("Question 3")));
}

// With a colour emoji font installed (whose pictures a PDF cannot take: the
// emoji would print as blank space), the sheet takes a black-and-white font
// for an emoji that one has (the fox), and names the question whose emoji
// only the colour font has (the party face, newer than the black-and-white
// font).
void TestPluginPdfExport::emojiInBlackAndWhite()
{
    QTemporaryDir dir;
    TQuests quests;
    auto q = TQuest(QStringLiteral("Which animal is \U0001F98A?"));
    auto a = TAnswer(QStringLiteral("The fox \U0001F98A"));
    a.IsRight = true;
    q.appendAnswer(std::move(a));
    quests.push_back(std::move(q));
    q = TQuest(QStringLiteral("Party time \U0001F973"));
    q.appendAnswer(TAnswer(QStringLiteral("yes")));
    quests.push_back(std::move(q));
    const QString testFile = dir.filePath(QStringLiteral("emoji.xtest"));
    const QString pdf = dir.filePath(QStringLiteral("emoji.pdf"));
    QString error;
    QVERIFY2(WriteTestFile(testFile, QStringLiteral("Emoji"), quests, &error), qPrintable(error));
    const ExportRun run = RunExport(kPdfPlugin, testFile, {QStringLiteral("-o"), pdf});
    QVERIFY2(run.finished && run.exitCode == 0, qPrintable(run.errorOutput));
    QCOMPARE(run.messages.size(), 1);
    const QString& message = run.messages[0];
    QVERIFY2(message.contains(QStringLiteral("- Question 2 (Party time")), qPrintable(message));
    QVERIFY2(!message.contains(QStringLiteral("Question 1")), qPrintable(message));

    QProcess fonts;
    fonts.start(findTool("pdffonts"), {pdf});
    QVERIFY(fonts.waitForFinished(60000) && fonts.exitCode() == 0);
    const QString fontList = QString::fromUtf8(fonts.readAllStandardOutput());
    QVERIFY2(fontList.contains(QStringLiteral("Symbola")),
             qPrintable(QStringLiteral("the emoji font (fonts-symbola, installed by scripts/setup) "
                                       "is not in the PDF:\n") +
                        fontList));
}

void TestPluginPdfExport::refusalsWriteNothing_data()
{
    QTest::addColumn<QByteArray>("testFile");
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QString>("target");
    QTest::addColumn<QString>("message");
    const QByteArray fixture = ReadFileBytes(kFixture);
    QTest::newRow("cancelled") << fixture << QStringList{QStringLiteral("--cancel")} << QString()
                               << QString();
    QTest::newRow("empty test") << QByteArray("<?xml version=\"1.0\"?><testing title=\"Empty\"/>")
                                << QStringList{QStringLiteral("-o")} << QStringLiteral("test.pdf")
                                << QStringLiteral(
                                       "The test has no questions: there is nothing to print.");
    QTest::newRow("missing folder")
        << fixture << QStringList{QStringLiteral("-o")} << QStringLiteral("missing/test.pdf")
        << QStringLiteral("Cannot write %1:\n");
    QTest::newRow("host without graphics")
        << fixture
        << QStringList{QStringLiteral("--app"), QStringLiteral("core"), QStringLiteral("-o")}
        << QStringLiteral("test.pdf")
        << QStringLiteral("Cannot write %1:\nthe program that runs this plugin offers no text "
                          "layout.");
    QTest::newRow("a folder in the way")
        << fixture << QStringList{QStringLiteral("-o")} << QStringLiteral("folder")
        << QStringLiteral("Cannot write %1:\n");
}

// Nothing is left behind when the export does not happen: no file, no side
// file, and the user is told why unless they cancelled.
void TestPluginPdfExport::refusalsWriteNothing()
{
    QFETCH(QByteArray, testFile);
    QFETCH(QStringList, args);
    QFETCH(QString, target);
    QFETCH(QString, message);
    QTemporaryDir tests;
    const QString testPath = WriteFileIn(tests, QStringLiteral("t.xtest"), testFile);
    QVERIFY(!testPath.isEmpty());
    QTemporaryDir dir;
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("folder")));
    if (!target.isEmpty())
        args << dir.filePath(target);
    const ExportRun run = RunExport(kPdfPlugin, testPath, args);
    QVERIFY2(run.finished && run.exitCode == 0, qPrintable(run.errorOutput));
    if (message.isEmpty()) {
        QCOMPARE(run.messages, QStringList());
    } else {
        QCOMPARE(run.messages.size(), 1);
        const QString expected =
            message.contains(QStringLiteral("%1")) ? message.arg(dir.filePath(target)) : message;
        QVERIFY2(run.messages.at(0).startsWith(expected), qPrintable(run.messages.at(0)));
        QVERIFY(run.messages.at(0).size() > expected.size() || !expected.endsWith(u'\n'));
    }
    QCOMPARE(FolderEntries(dir.path()), QStringList{QStringLiteral("folder")});
    QVERIFY(FolderEntries(dir.filePath(QStringLiteral("folder"))).isEmpty());
}

QTEST_MAIN(TestPluginPdfExport)
#include "tst_plugin_pdf_export.moc"
