// The page the shipped HTML plugin writes, and the plugin's export.
#include "exportfile.h"
#include "exportrun.h"
#include "folderentries.h"
#include "htmlpage.h"
#include "questioncheck.h"
#include "testfiles.h"

#include <QtTest>

#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace
{

// A test built in plain data, as the plugin receives it.
struct PlainTest {
    // Pointers only, nothing is copied: the texts must outlive this object's use. The tests pass
    // string literals.
    std::vector<const char*> texts;
    // One inner vector per question, at the same index as its text. The finished questions point
    // straight into these buffers.
    std::vector<std::vector<VorkelAnswer>> answers;
    std::vector<VorkelQuestion> questions;
    // Value-initialised, so fields that finish() does not set are zero.
    VorkelTest test{};

    // Adds one question with its answers. The test returned by finish() does not include it until
    // finish() runs again.
    void add(const char* text, std::vector<VorkelAnswer> a)
    {
        texts.push_back(text);
        answers.push_back(std::move(a));
    }
    // Builds the C-style arrays from what add() collected and returns a reference to the member.
    // Its pointers lead into this object, so the PlainTest must stay alive, and not be added to,
    // while the result is in use. One add() with three answers gives question_count 1 and a
    // question that counts 3 answers.
    const VorkelTest& finish()
    {
        // Makes a repeated call rebuild the list instead of doubling it.
        questions.clear();
        // A question without answers gets count 0 and a null pointer, since data() of an empty
        // vector may be null or not.
        for (size_t i = 0; i < answers.size(); ++i)
            questions.push_back(VorkelQuestion{texts[i], uint32_t(answers[i].size()),
                                               answers[i].empty() ? nullptr : answers[i].data()});
        // The layout of the first release: the page reads nothing of later ones.
        test.version = 1;
        test.question_count = uint32_t(questions.size());
        test.questions = questions.empty() ? nullptr : questions.data();
        return test;
    }
};

// Renders the page with a fixed program name, which emptyTestAndTitle() looks for in the result.
QString page(const VorkelTest& test, const char* title)
{
    return QString::fromStdString(HtmlPage(test, title, "Vorkel 1.0 beta 3"));
}

const QString kFixture = QStringLiteral(VORKEL_TEST_DATA "/export-sample.xtest");
const QString kHtmlPlugin = QStringLiteral(VORKEL_HTML_PLUGIN);

} // namespace

// Tests the HTML plugin from the inside out: first the text helpers and the page built from
// PlainTest data, then the question labels and the warning, then WriteWholeFile on real folders,
// and last the built plugin run through RunExport on the shared fixture. The early tests need no
// files; the later ones each work in a temporary folder of their own and compare its listing, so a
// stray side file fails them.
class TestPluginHtml : public QObject
{
    Q_OBJECT
private slots:
    void escaping_data();
    void escaping();
    void tabTitleOnOneLine_data();
    void tabTitleOnOneLine();
    void questionsAnswersAndKey();
    void inputTypeFollowsRightAnswers_data();
    void inputTypeFollowsRightAnswers();
    void emptyTestAndTitle();
    void pageWordsAndNoScript();
    void questionLabel_data();
    void questionLabel();
    void noRightAnswerWarning();
    void wholeFile_data();
    void wholeFile();
    void wholeFileKeepsPermissions();
    void wholeFileIsWrittenThroughALink_data();
    void wholeFileIsWrittenThroughALink();
    void exportMatchesGolden();
    void exportRefusalsWriteNothing_data();
    void exportRefusalsWriteNothing();
};

void TestPluginHtml::escaping_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QByteArray>("html");
    QTest::newRow("plain") << QByteArray("Paris") << QByteArray("Paris");
    // The ampersands that the escapes bring in must not be escaped again: < gives &lt; and not
    // &amp;lt;.
    QTest::newRow("markup") << QByteArray("<b>a & \"b\" 'c'</b>")
                            << QByteArray("&lt;b&gt;a &amp; &quot;b&quot; &#39;c&#39;&lt;/b&gt;");
    // CR LF is one break, not two: the four digits are parted by three <br>.
    QTest::newRow("CR LF, CR, LF") << QByteArray("1\r\n2\r3\n4") << QByteArray("1<br>2<br>3<br>4");
    QTest::newRow("UTF-8 untouched") << QByteArray("Тест €") << QByteArray("Тест €");
    QTest::newRow("empty") << QByteArray("") << QByteArray("");
}

void TestPluginHtml::escaping()
{
    QFETCH(QByteArray, text);
    QFETCH(QByteArray, html);
    QCOMPARE(QByteArray::fromStdString(HtmlText(text.constData())), html);
}

void TestPluginHtml::tabTitleOnOneLine_data()
{
    QTest::addColumn<QByteArray>("title");
    QTest::addColumn<QByteArray>("tab");
    // Here too the pair counts as one line end and gives a single space.
    QTest::newRow("CR LF") << QByteArray("Title\r\nTitle") << QByteArray("Title Title");
    QTest::newRow("lone CR and LF") << QByteArray("a\rb\nc") << QByteArray("a b c");
    QTest::newRow("markup") << QByteArray("<br> & co") << QByteArray("&lt;br&gt; &amp; co");
}

// The browser shows <title> text as it is: a <br> there appears literally.
void TestPluginHtml::tabTitleOnOneLine()
{
    QFETCH(QByteArray, title);
    QFETCH(QByteArray, tab);
    QCOMPARE(QByteArray::fromStdString(HtmlLine(title.constData())), tab);
    PlainTest t;
    const QString html = page(t.finish(), title.constData());
    // Searched without the closing bracket, so the tag may carry attributes.
    const qsizetype start = html.indexOf(QStringLiteral("<title"));
    const qsizetype end = html.indexOf(QStringLiteral("</title>"));
    QVERIFY(start >= 0 && end > start);
    const QString element = html.mid(start, end - start);
    // The cut stops just before </title>, so the expected text must be the very end of the
    // element.
    QVERIFY2(element.endsWith(QString::fromUtf8(tab)), qPrintable(element));
    QVERIFY(!element.contains(QStringLiteral("<br>")));
}

void TestPluginHtml::questionsAnswersAndKey()
{
    PlainTest t;
    t.add("Capital\r\nof France?", {{"Paris", 1}, {"Lyon", 0}, {"Nice", 0}});
    t.add("Trick", {{"<none>", 0}});
    const VorkelTest& test = t.finish();

    const QString html = page(test, "Geo & more\r\nPart 2");
    // The same title takes two forms: its line break becomes a space in the tab title and a <br>
    // in the heading.
    QVERIFY(html.contains(QStringLiteral(">Geo &amp; more Part 2</title>")));
    QVERIFY(html.contains(QStringLiteral(">Geo &amp; more<br>Part 2</h1>")));
    // The key has one digit per answer in order, 1 for right: Paris right, Lyon and Nice wrong
    // gives 100. The second question has a single wrong answer and gives 0.
    QVERIFY(html.contains(QStringLiteral("data-key=\"100\"")));
    QVERIFY(html.contains(QStringLiteral("data-key=\"0\"")));
    QVERIFY(html.contains(QStringLiteral("Capital<br>of France?")));
    QVERIFY(html.contains(QStringLiteral("&lt;none&gt;")));
    QVERIFY(!html.contains(QStringLiteral("<none>")));
    // Questions and answers must keep the order in which they were added.
    QVERIFY(html.indexOf(QStringLiteral("Paris")) < html.indexOf(QStringLiteral("Lyon")));
    QVERIFY(html.indexOf(QStringLiteral("Lyon")) < html.indexOf(QStringLiteral("Trick")));
    QVERIFY(html.contains(QStringLiteral("function checkAnswers()")));
    // Self-contained: nothing is fetched from anywhere.
    QVERIFY(!html.contains(QStringLiteral("src=")));
    QVERIFY(!html.contains(QStringLiteral("href=")));
    // This broad search also fails on an address in plain text or script, not just on links.
    QVERIFY(!html.contains(QStringLiteral("http")));
}

void TestPluginHtml::inputTypeFollowsRightAnswers_data()
{
    // One entry per answer, 1 for right. A row can have at most three, as the test function has
    // three answer texts.
    QTest::addColumn<QList<int>>("rights");
    QTest::addColumn<QString>("type");
    QTest::newRow("one right of three") << QList<int>{0, 1, 0} << QStringLiteral("radio");
    QTest::newRow("the only answer right") << QList<int>{1} << QStringLiteral("radio");
    QTest::newRow("two right") << QList<int>{1, 0, 1} << QStringLiteral("checkbox");
    QTest::newRow("all right") << QList<int>{1, 1} << QStringLiteral("checkbox");
    QTest::newRow("none right: none can be ticked")
        << QList<int>{0, 0} << QStringLiteral("checkbox");
}

// Radio buttons or check boxes follow the question's own right answers,
// whatever the one-right option says; other questions do not matter.
void TestPluginHtml::inputTypeFollowsRightAnswers()
{
    QFETCH(QList<int>, rights);
    QFETCH(QString, type);
    static const char* const texts[] = {"a", "b", "c"};
    std::vector<VorkelAnswer> answers;
    answers.reserve(rights.size());
    for (int i = 0; i < rights.size(); ++i)
        answers.push_back(VorkelAnswer{texts[i], static_cast<unsigned char>(rights[i])});
    PlainTest t;
    t.add("other, one right", {{"x", 1}, {"y", 0}});
    // Added second, so its inputs are named q2. The neighbours, one with a single right answer and
    // one with two, would expose a type chosen once for the whole page.
    t.add("asked", answers);
    t.add("other, two right", {{"x", 1}, {"y", 1}});
    const QString html = page(t.finish(), "T");
    // This count and the next must both equal the number of answers: the first shows that each has
    // the expected type, the second that no q2 input of the other type exists. For 1, 0, 1 that is
    // three check boxes out of three inputs.
    QCOMPARE(html.count(QStringLiteral("type=\"") + type + QStringLiteral("\" name=\"q2\"")),
             rights.size());
    QCOMPARE(html.count(QStringLiteral("name=\"q2\"")), rights.size());
    QCOMPARE(html.count(QStringLiteral("type=\"radio\" name=\"q1\"")), 2);
    QCOMPARE(html.count(QStringLiteral("type=\"checkbox\" name=\"q3\"")), 2);
}

void TestPluginHtml::emptyTestAndTitle()
{
    PlainTest t;
    const QString html = page(t.finish(), "");
    // An empty title is replaced by a default, so the browser tab is not left blank.
    QVERIFY(html.contains(QStringLiteral(">Self-test</title>")));
    QVERIFY(!html.contains(QStringLiteral("<li ")));
    QVERIFY(html.contains(QStringLiteral("Vorkel 1.0 beta 3")));
}

// The page's words start in English for a browser without script; the check
// button shows only when the script runs, so it can never submit the form.
void TestPluginHtml::pageWordsAndNoScript()
{
    PlainTest t;
    t.add("q", {{"a", 1}});
    const QString html = page(t.finish(), "T");
    QVERIFY(html.contains(QStringLiteral("<html lang=\"en\">")));
    QVERIFY(html.contains(QStringLiteral("<button type=\"button\" id=\"check\" hidden>")));
    QVERIFY(!html.contains(QStringLiteral("type=\"submit\"")));
    QVERIFY(html.contains(QStringLiteral("<noscript>")));
    // Looks just for the language codes, not for the translated words; a missing code is printed
    // as the failure message.
    for (const char* code : {"de:", "es:", "fr:", "ru:"})
        QVERIFY2(html.contains(QLatin1String(code)), code);
}

void TestPluginHtml::questionLabel_data()
{
    QTest::addColumn<int>("number");
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QString>("label");
    QTest::newRow("short") << 3 << QByteArray("Is it?") << QStringLiteral("3. Is it?");
    // Eight words come in and six stay; the ellipsis follows after a space.
    QTest::newRow("six words kept, more cut")
        << 12 << QByteArray("one two three four five six seven eight")
        << QStringLiteral("12. one two three four five six …");
    // Runs of spaces and line breaks become one space, and those at either end are dropped.
    QTest::newRow("line breaks and runs of spaces")
        << 1 << QByteArray("  Line\r\none\n\n  two  ") << QStringLiteral("1. Line one two");
    // Without text the space after the dot goes too.
    QTest::newRow("empty") << 4 << QByteArray("") << QStringLiteral("4.");
    // The limit counts characters, not bytes: each of the 40 letters takes two bytes in UTF-8, and
    // 30 whole letters remain. A cut by bytes could split a letter and leave broken text.
    QTest::newRow("long word cut whole characters")
        << 2 << QByteArray(QByteArray("Ж").repeated(40))
        << QStringLiteral("2. ") + QString(30, QChar(0x0416)) + QStringLiteral(" …");
}

void TestPluginHtml::questionLabel()
{
    QFETCH(int, number);
    QFETCH(QByteArray, text);
    QFETCH(QString, label);
    QCOMPARE(QString::fromStdString(QuestionLabel(number, text.constData())), label);
}

void TestPluginHtml::noRightAnswerWarning()
{
    PlainTest fine;
    fine.add("q1", {{"a", 1}, {"b", 0}});
    // A question with no answers must not be reported as one without a right answer.
    fine.add("no answers at all", {});
    QVERIFY(NoRightAnswerWarning(fine.finish()).empty());

    PlainTest some;
    some.add("fine", {{"a", 1}});
    // The line break shows that the warning lists questions as one-line labels.
    some.add("Nothing right\r\nhere", {{"a", 0}, {"b", 0}});
    some.add("fine too", {{"a", 1}, {"b", 1}});
    some.add("Also wrong", {{"a", 0}});
    const QString warning = QString::fromStdString(NoRightAnswerWarning(some.finish()));
    // The numbers are the positions in the test, 2 and 4, not a count of the faulty questions. The
    // line breaks in the searched text make sure the two lines follow each other directly.
    QVERIFY2(warning.contains(QStringLiteral("\n2. Nothing right here\n4. Also wrong\n")),
             qPrintable(warning));
    QVERIFY(!warning.contains(QStringLiteral("1. fine")));
    QVERIFY(!warning.contains(QStringLiteral("3. fine")));
}

void TestPluginHtml::wholeFile_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("ok");
    QTest::newRow("new file") << QStringLiteral("page.html") << true;
    // 250 letters and the five of .html make 255 bytes, the usual limit for a file name on Linux.
    // A side file named by appending to the target's name would be too long here.
    QTest::newRow("255-byte name") << QString(250, u'n') + QStringLiteral(".html") << true;
    QTest::newRow("replaces a file") << QStringLiteral("old.html") << true;
    QTest::newRow("missing folder") << QStringLiteral("missing/page.html") << false;
    // A directory cannot be replaced by a file; the file inside shows that it was left alone.
    QTest::newRow("a folder in the way") << QStringLiteral("folder") << false;
}

// Written completely or not at all: no side file is left behind, and a failed
// write leaves what was there.
void TestPluginHtml::wholeFile()
{
    QFETCH(QString, name);
    QFETCH(bool, ok);
    QTemporaryDir dir;
    QVERIFY(WriteFileBytes(dir.filePath(QStringLiteral("old.html")), "old"));
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("folder")));
    QVERIFY(WriteFileBytes(dir.filePath(QStringLiteral("folder/inside")), "kept"));
    // Taken after the setup, so any later difference comes from the write under test.
    const QStringList before = FolderEntries(dir.path());

    std::string error;
    const QString path = dir.filePath(name);
    QCOMPARE(vkp::WriteWholeFile(path.toStdString(), "<p>new</p>", &error), ok);
    // The error text must be set exactly when the write fails.
    QCOMPARE(error.empty(), ok);
    if (ok) {
        QCOMPARE(ReadFileBytes(path), QByteArray("<p>new</p>"));
        QStringList expected = before;
        // A replaced file is already in the listing; just a new one adds a name.
        if (!expected.contains(name))
            expected << name;
        expected.sort();
        QCOMPARE(FolderEntries(dir.path()), expected);
    } else {
        QCOMPARE(FolderEntries(dir.path()), before);
        QCOMPARE(ReadFileBytes(dir.filePath(QStringLiteral("folder/inside"))), QByteArray("kept"));
    }
}

void TestPluginHtml::wholeFileKeepsPermissions()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("page.html"));
    QVERIFY(WriteFileBytes(path, "old"));
    // 0640 differs from what a newly made file commonly gets, 0644 or 0600, so a replacement that
    // forgot the old mode would show.
    QCOMPARE(::chmod(QFile::encodeName(path).constData(), 0640), 0);
    std::string error;
    QVERIFY(vkp::WriteWholeFile(path.toStdString(), "new", &error));
    struct stat st {
    };
    QCOMPARE(::stat(QFile::encodeName(path).constData(), &st), 0);
    // The mask drops the file type bits that st_mode also holds.
    QCOMPARE(st.st_mode & 07777, mode_t(0640));
    QCOMPARE(ReadFileBytes(path), QByteArray("new"));
}

void TestPluginHtml::wholeFileIsWrittenThroughALink_data()
{
    QTest::addColumn<QString>("linkTarget"); // as the link holds it
    QTest::addColumn<QString>("file");       // the file it names, under the folder
    QTest::addColumn<bool>("existing");
    QTest::newRow("relative, existing") << "real.html"
                                        << "real.html" << true;
    QTest::newRow("into another folder") << "sub/real.html"
                                         << "sub/real.html" << true;
    // The @ stands for the temporary folder, whose path is not known until the test runs.
    QTest::newRow("absolute") << "@/sub/real.html"
                              << "sub/real.html" << true;
    // The link dangles at first: the write has to create the file it names, and there is no
    // earlier mode to keep.
    QTest::newRow("to a file not made yet") << "sub/new.html"
                                            << "sub/new.html" << false;
}

void TestPluginHtml::wholeFileIsWrittenThroughALink()
{
    QFETCH(QString, linkTarget);
    QFETCH(QString, file);
    QFETCH(bool, existing);
    QTemporaryDir dir;
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("sub")));
    linkTarget.replace(QStringLiteral("@"), dir.path());
    const QString target = dir.filePath(file);
    if (existing) {
        QVERIFY(WriteFileBytes(target, "old"));
        QCOMPARE(::chmod(QFile::encodeName(target).constData(), 0640), 0);
    }
    const QString link = dir.filePath(QStringLiteral("page.html"));
    // The target text is stored as given, and a relative one is resolved from the link's folder,
    // so sub/real.html leads into the temporary folder's sub.
    QCOMPARE(
        ::symlink(QFile::encodeName(linkTarget).constData(), QFile::encodeName(link).constData()),
        0);
    std::string error;
    QVERIFY2(vkp::WriteWholeFile(link.toStdString(), "new", &error), error.c_str());
    // The link is still the link it was; the file it names has the content.
    QCOMPARE(QFile::symLinkTarget(link), QFileInfo(target).absoluteFilePath());
    QCOMPARE(ReadFileBytes(target), QByteArray("new"));
    if (existing) {
        struct stat st {
        };
        QCOMPARE(::stat(QFile::encodeName(target).constData(), &st), 0);
        QCOMPARE(st.st_mode & 07777, mode_t(0640));
    }
    // No side file is left beside the file.
    QStringList expected{QFileInfo(target).fileName()};
    // The listing is that of the target's folder. When the link lies there too, as in the first
    // row, page.html and sub also show up beside real.html; in the other rows sub holds the target
    // alone.
    if (QFileInfo(target).absolutePath() == QFileInfo(link).absolutePath())
        expected << QStringLiteral("page.html") << QStringLiteral("sub");
    expected.sort();
    QCOMPARE(FolderEntries(QFileInfo(target).absolutePath()), expected);
}

// The shared fixture through the real plugin: the warning names the question
// without a right answer, and the page is the golden one.
void TestPluginHtml::exportMatchesGolden()
{
    QTemporaryDir dir;
    const QString out = dir.filePath(QStringLiteral("test.html"));
    const ExportRun run = RunExport(kHtmlPlugin, kFixture, {QStringLiteral("-o"), out});
    QVERIFY2(run.finished && run.exitCode == 0, qPrintable(run.errorOutput));
    QCOMPARE(run.messages.size(), 1);
    QVERIFY2(run.messages.at(0).contains(QStringLiteral("\n5. Is there a right answer here …\n")),
             qPrintable(run.messages.at(0)));
    // The numbered line checked above has a break on either side, which leaves one more in the
    // message. A second listed question would add another and fail here.
    QCOMPARE(run.messages.at(0).count(u'\n'), 3);
    const QByteArray html = ReadFileBytes(out);
    // Stops an empty page before it is handed to GoldenFile.
    QVERIFY(!html.isEmpty());
    QCOMPARE(html, GoldenFile(QStringLiteral(VORKEL_TEST_DATA "/golden/export-sample.html"), html));
    QCOMPARE(FolderEntries(dir.path()), QStringList{QStringLiteral("test.html")});
}

void TestPluginHtml::exportRefusalsWriteNothing_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QString>("target");
    QTest::addColumn<QString>("message");
    QTest::newRow("cancelled") << QStringList{QStringLiteral("--cancel")} << QString() << QString();
    // The option comes last in the list because the test function appends the full target path,
    // known only at run time, right behind it. The same path fills %1 in the message.
    QTest::newRow("missing folder")
        << QStringList{QStringLiteral("-o")} << QStringLiteral("missing/test.html")
        << QStringLiteral("Cannot write %1:\nNo such file or directory");
}

void TestPluginHtml::exportRefusalsWriteNothing()
{
    QFETCH(QStringList, args);
    QFETCH(QString, target);
    QFETCH(QString, message);
    QTemporaryDir dir;
    if (!target.isEmpty())
        args << dir.filePath(target);
    const ExportRun run = RunExport(kHtmlPlugin, kFixture, args);
    // A cancelled or failed export still exits with 0; the failure shows in the messages, not in
    // the exit code.
    QVERIFY2(run.finished && run.exitCode == 0, qPrintable(run.errorOutput));
    // The warning about question 5 comes first in every case.
    QCOMPARE(run.messages.size(), message.isEmpty() ? 1 : 2);
    if (!message.isEmpty())
        QCOMPARE(run.messages.at(1), message.arg(dir.filePath(target)));
    // Neither a page nor a side file may remain, and the missing folder must not have been
    // created.
    QVERIFY(FolderEntries(dir.path()).isEmpty());
}

QTEST_GUILESS_MAIN(TestPluginHtml)
#include "tst_plugin_html.moc"
