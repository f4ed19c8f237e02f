// The pieces the learning-platform plugins share and build their files from.
#include "aikentext.h"
#include "exportfile.h"
#include "gifttext.h"
#include "moodleweights.h"
#include "moodlexml.h"
#include "testfiles.h"
#include "textutil.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <cmath>
#include <sys/stat.h>

// Checks the text escapers, the Aiken and Moodle rules and the whole-file writer that the
// learning-platform exports are built from. Qt Test runs the private slots one after another; a
// slot ending in _data is not a test but fills a table, and its partner without the suffix then
// runs once per row and reads the columns with QFETCH. Columns are found by name and type, so a
// change to one must be made on both sides. The slots share no state: inputs are built afresh, and
// the file tests each work in a temporary folder of their own.
class TestPluginFormats : public QObject
{
    Q_OBJECT

private slots:
    void giftEscaping_data();
    void giftEscaping();
    void markupEscaping_data();
    void markupEscaping();
    void firstWords_data();
    void firstWords();
    void xmlSafe_data();
    void xmlSafe();
    void aikenLine_data();
    void aikenLine();
    void aikenCheck_data();
    void aikenCheck();
    void moodleMarks();
    void titles_data();
    void titles();
    void wholeFileWrite_data();
    void wholeFileWrite();
    void failedWriteLeavesNothing();
};

void TestPluginFormats::giftEscaping_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QByteArray>("gift");
    QTest::newRow("plain") << QByteArray("Paris, 2 + 2") << QByteArray("Paris, 2 + 2");
    // Seven characters go in, since the last two in the literal are one backslash, and fourteen
    // come out. The backslash has to be escaped in the same pass as the others: a later pass would
    // double the ones just added.
    QTest::newRow("every special")
        << QByteArray("~=#{}:\\") << QByteArray("\\~\\=\\#\\{\\}\\:\\\\");
    QTest::newRow("in words") << QByteArray("a=b {c} http://x")
                              << QByteArray("a\\=b \\{c\\} http\\://x");
    // Bytes of a multi-byte UTF-8 character are all 0x80 or above, so none can be taken for a
    // special; only the ASCII colon changes.
    QTest::newRow("UTF-8 untouched") << QByteArray("Тест: €") << QByteArray("Тест\\: €");
}

void TestPluginFormats::giftEscaping()
{
    QFETCH(QByteArray, text);
    QFETCH(QByteArray, gift);
    // Compared as bytes, so that a damaged UTF-8 sequence shows up instead of being replaced on
    // the way into a QString.
    QCOMPARE(QByteArray::fromStdString(GiftEscaped(text.toStdString())), gift);
}

// The one escaper with the choices the formats make: the XML files keep '
// and their line breaks (or turn them into <br> or <br/>), the HTML page
// escapes ' too and may put its texts on one line.
void TestPluginFormats::markupEscaping_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<bool>("apostrophe");
    QTest::addColumn<QByteArray>("lineBreak"); // empty: line breaks stay
    QTest::addColumn<QByteArray>("escaped");
    // Holds all five characters that can be escaped and no line break, so the next two rows differ
    // in the apostrophe alone.
    const QByteArray markup("<a href=\"x\">Tom & Jerry's</a>");
    QTest::newRow("XML keeps '") << markup << false << QByteArray()
                                 << QByteArray(
                                        "&lt;a href=&quot;x&quot;&gt;Tom &amp; Jerry's&lt;/a&gt;");
    QTest::newRow("HTML page escapes '")
        << markup << true << QByteArray("<br>")
        << QByteArray("&lt;a href=&quot;x&quot;&gt;Tom &amp; Jerry&#39;s&lt;/a&gt;");
    QTest::newRow("line breaks stay")
        << QByteArray("1\r\n2\r3\n4") << false << QByteArray() << QByteArray("1\r\n2\r3\n4");
    // CR LF after 1, a lone CR after 2 and a lone LF after 3 make three breaks. Handling CR and LF
    // one by one would give four.
    QTest::newRow("CR LF is one break") << QByteArray("1\r\n2\r3\n4") << false
                                        << QByteArray("<br/>") << QByteArray("1<br/>2<br/>3<br/>4");
    QTest::newRow("Moodle text as HTML")
        << QByteArray("a'b\r\nc") << false << QByteArray("<br>") << QByteArray("a'b<br>c");
    // Reads as LF, CR LF, CR, CR: four breaks, so four spaces. Neighbouring breaks are not merged
    // and the ends are not trimmed.
    QTest::newRow("blank lines kept")
        << QByteArray("\n\r\n\r\r") << true << QByteArray(" ") << QByteArray("    ");
    // The input is plain text, never markup, so an ampersand that already starts an entity is
    // escaped like any other.
    QTest::newRow("entity text escaped again")
        << QByteArray("&amp;") << false << QByteArray() << QByteArray("&amp;amp;");
    QTest::newRow("UTF-8 untouched")
        << QByteArray("Тест €") << true << QByteArray("<br>") << QByteArray("Тест €");
}

void TestPluginFormats::markupEscaping()
{
    QFETCH(QByteArray, text);
    QFETCH(bool, apostrophe);
    QFETCH(QByteArray, lineBreak);
    QFETCH(QByteArray, escaped);
    const std::string breakText = lineBreak.toStdString();
    // An empty column goes in as a null pointer, which asks for line breaks to stay as they are.
    const std::string out = vkp::MarkupEscaped(
        text.toStdString(), apostrophe ? vkp::Apostrophe::Escaped : vkp::Apostrophe::Kept,
        lineBreak.isEmpty() ? nullptr : breakText.c_str());
    QCOMPARE(QByteArray::fromStdString(out), escaped);
    // The named forms are this one with the learning-platform choices.
    if (!apostrophe && lineBreak.isEmpty())
        QCOMPARE(vkp::XmlEscaped(text.toStdString()), out);
    // Only the row "Moodle text as HTML" gets here; if it changes, HtmlText needs another row
    // without the apostrophe and with this break.
    if (!apostrophe && lineBreak == "<br>")
        QCOMPARE(vkp::HtmlText(text.toStdString()), out);
}

void TestPluginFormats::firstWords_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("maxChars");
    QTest::addColumn<QString>("words");
    QTest::newRow("short") << QStringLiteral("Capital of France?") << 40
                           << QStringLiteral("Capital of France?");
    // The first ten characters are "one two th", so the cut falls inside "three" and moves back to
    // the end of "two".
    QTest::newRow("cut at a word")
        << QStringLiteral("one two three four") << 10 << QStringLiteral("one two...");
    // Each run of blanks and breaks becomes one space and both ends are trimmed. Nothing is left
    // out, so no dots follow.
    QTest::newRow("line breaks and runs of space")
        << QStringLiteral("  a\r\nb \t c\n") << 40 << QStringLiteral("a b c");
    // With no word end inside the limit the word itself is cut. The dots come on top of the limit:
    // five characters allowed, eight returned.
    QTest::newRow("one long word")
        << QStringLiteral("abcdefghijkl") << 5 << QStringLiteral("abcde...");
    // Counted in characters: a cut never splits a Cyrillic letter's two bytes.
    QTest::newRow("Cyrillic") << QStringLiteral("Столица России?") << 7
                              << QStringLiteral("Столица...");
    QTest::newRow("empty") << QString() << 40 << QString();
}

void TestPluginFormats::firstWords()
{
    QFETCH(QString, text);
    QFETCH(int, maxChars);
    QFETCH(QString, words);
    QCOMPARE(QString::fromStdString(vkp::FirstWords(text.toStdString(), std::size_t(maxChars))),
             words);
}

void TestPluginFormats::xmlSafe_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QByteArray>("safe");
    QTest::newRow("kept") << QByteArray("a\tb\r\nc Ж €") << QByteArray("a\tb\r\nc Ж €");
    // The literal is split before the b because a hex escape takes in every hex digit that
    // follows, and b is one. Joined, it would read as a single escape too large for a char. The
    // same goes for the row below.
    QTest::newRow("control characters dropped") << QByteArray("a\x01\x08\x1f"
                                                              "b")
                                                << QByteArray("ab");
    // A byte that cannot be part of UTF-8 turns into U+FFFD, written EF BF BD, and its neighbours
    // stay.
    QTest::newRow("stray byte") << QByteArray("a\xff"
                                              "b")
                                << QByteArray("a\xEF\xBF\xBD"
                                              "b");
    // D0 opens a two-byte character whose second byte is absent. The check for it must stop at the
    // end of the text.
    QTest::newRow("cut sequence at the end") << QByteArray("a\xD0") << QByteArray("a\xEF\xBF\xBD");
    // A slash spelled in two bytes is not valid UTF-8. Each byte is replaced by itself, so two
    // bytes become six.
    QTest::newRow("overlong slash")
        << QByteArray("\xC0\xAF") << QByteArray("\xEF\xBF\xBD\xEF\xBF\xBD");
    // These three bytes are well-formed UTF-8, but XML 1.0 does not allow the character. It is
    // replaced byte by byte like a broken sequence: three bytes in, nine out.
    QTest::newRow("U+FFFE") << QByteArray("\xEF\xBF\xBE")
                            << QByteArray("\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD");
}

void TestPluginFormats::xmlSafe()
{
    QFETCH(QByteArray, text);
    QFETCH(QByteArray, safe);
    QCOMPARE(QByteArray::fromStdString(vkp::XmlSafe(text.toStdString())), safe);
}

void TestPluginFormats::aikenLine_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QByteArray>("line");
    QTest::newRow("one line") << QByteArray("Capital?") << QByteArray("Capital?");
    QTest::newRow("CR LF, CR, LF") << QByteArray("a\r\nb\rc\nd") << QByteArray("a b c d");
    // The pieces between the breaks are "a", nothing and "b" once trimmed. The empty one is
    // dropped, so a single space joins the rest.
    QTest::newRow("spaces around breaks, empty lines")
        << QByteArray("  a  \r\n\r\n  b ") << QByteArray("a b");
    QTest::newRow("only breaks") << QByteArray("\r\n\n") << QByteArray("");
}

void TestPluginFormats::aikenLine()
{
    QFETCH(QByteArray, text);
    QFETCH(QByteArray, line);
    QCOMPARE(QByteArray::fromStdString(AikenLine(text.toStdString())), line);
}

void TestPluginFormats::aikenCheck_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QByteArray>("rights"); // one character per answer: 1 right, 0 wrong
    QTest::addColumn<QString>("refusal");   // which list names the question; empty: none

    QTest::newRow("one right") << QByteArray("Capital?") << QByteArray("010") << QString();
    // One answer per letter from A to Z is the most that fits. The right one stands last, so the
    // whole list has to be looked through.
    QTest::newRow("26 answers") << QByteArray("Letters?") << QByteArray(25, '0') + "1" << QString();
    // An answer mark matters only at the start of the line; further in it is ordinary text.
    QTest::newRow("answer-like text inside")
        << QByteArray("Is A. the first?") << QByteArray("10") << QString();
    QTest::newRow("two right") << QByteArray("Which?") << QByteArray("110")
                               << QStringLiteral("notOneRight");
    QTest::newRow("none right") << QByteArray("Which?") << QByteArray("00")
                                << QStringLiteral("notOneRight");
    // Exactly one answer is right, the 27th, so the question belongs in the list for too many
    // answers and not in the one for right answers.
    QTest::newRow("27 answers") << QByteArray("Which?") << QByteArray(26, '0') + "1"
                                << QStringLiteral("tooManyAnswers");
    // Spaces and breaks leave nothing once the text is put on one line.
    QTest::newRow("empty text") << QByteArray(" \r\n ") << QByteArray("10")
                                << QStringLiteral("misreadText");
    QTest::newRow("reads as an answer")
        << QByteArray("B. or not B?") << QByteArray("10") << QStringLiteral("misreadText");
    // The leading break goes when the text becomes one line, which brings the mark to the start.
    // The question has only answers A and B, so the letter need not be one of its own.
    QTest::newRow("reads as an answer, after a break")
        << QByteArray("\r\nC) which?") << QByteArray("10") << QStringLiteral("misreadText");
    QTest::newRow("reads as the key")
        << QByteArray("ANSWER: what?") << QByteArray("10") << QStringLiteral("misreadText");
}

void TestPluginFormats::aikenCheck()
{
    QFETCH(QByteArray, text);
    QFETCH(QByteArray, rights);
    QFETCH(QString, refusal);
    // Has to be full before the question below takes its data(): the question holds a bare
    // pointer, and a later push_back could move the array.
    std::vector<VorkelAnswer> answers;
    for (char r : rights)
        answers.push_back({"a", static_cast<unsigned char>(r == '1' ? 1 : 0)});
    // A good question first: only the second may be named.
    const VorkelAnswer fine[] = {{"y", 1}, {"n", 0}};
    const VorkelQuestion questions[] = {
        {"Fine?", 2, fine}, {text.constData(), uint32_t(answers.size()), answers.data()}};
    const VorkelTest test{1, 2, questions, nullptr, nullptr, nullptr};
    const AikenCheck check = CheckForAiken(test);
    // The lists hold question positions counted from 0, so the second question is 1.
    const std::vector<unsigned> second{1};
    // Each list is compared whole with {1}, and the result must agree with the row. For "27
    // answers" the second comparison is true on both sides and the other two are false on both.
    QCOMPARE(check.notOneRight == second, refusal == u"notOneRight");
    QCOMPARE(check.tooManyAnswers == second, refusal == u"tooManyAnswers");
    QCOMPARE(check.misreadText == second, refusal == u"misreadText");
    QCOMPARE(check.ok(), refusal.isEmpty());
}

// Moodle's importers take a mark only from their list of grades (with a
// tolerance of 0.00001 on the fraction) and refuse a question with several
// right answers whose right marks, rounded to two places of the fraction, do
// not make 1.
void TestPluginFormats::moodleMarks()
{
    const double grades[] = {1.0,       0.9,       0.8333333, 0.8,       0.75, 0.7,  0.6666667,
                             0.6,       0.5,       0.4,       0.3333333, 0.3,  0.25, 0.2,
                             0.1666667, 0.1428571, 0.125,     0.1111111, 0.1,  0.05, 0.0};
    // Takes a mark in percent. The inner abs drops the sign, since penalties are negative and the
    // list is not: -50 is found as 0.5.
    const auto listed = [&](double percent) {
        for (double g : grades) {
            if (std::abs(std::abs(percent) / 100.0 - g) < 0.00001)
                return true;
        }
        return false;
    };
    for (unsigned right = 0; right <= 25; ++right) {
        for (unsigned wrong = 0; wrong <= 25; ++wrong) {
            const QByteArray row =
                QByteArray::number(right) + " right, " + QByteArray::number(wrong) + " wrong";
            const vkp::MoodleMarks marks = vkp::MarksFor(right, wrong);
            // An equal share must itself be in the list. Ten right answers get 0.1 and twenty get
            // 0.05, but eleven would need 0.0909, which is not there; with no right answer there
            // is nothing to share.
            const bool shareable = (right >= 1 && right <= 10) || right == 20;
            QVERIFY2(marks.possible == shareable, row.constData());
            // std::stod throws on text that is no number, so the marks are read only when they are
            // said to exist.
            if (!marks.possible)
                continue;
            const double r = std::stod(marks.right);
            const double w = std::stod(marks.wrong);
            QVERIFY2(listed(r) && listed(w), row.constData());
            QVERIFY2(w <= 0, row.constData());
            // Marks are percents, so a whole percent is two places of the fraction. Three marks of
            // 33.33333 make 99.99999, which rounds to 100.
            QVERIFY2(std::round(right * r) == 100.0, row.constData());
            // Ticking every answer never earns more than nothing: the wrong
            // answers take away exactly everything where Moodle's list allows,
            // else a little more (a total below zero counts as zero).
            if (right > 1 && wrong > 0)
                QVERIFY2(wrong * w <= -99.9999, row.constData());
            // Eleven wrong answers fall outside this: -9.09 is not listed and -5 each makes only
            // -55, so they need at least -10 each, -110 together.
            if (right > 1 && wrong > 0 && (wrong <= 10 || wrong == 20))
                QVERIFY2(std::round(wrong * w) == -100.0, row.constData());
            if (right == 1)
                QCOMPARE(w, 0.0);
        }
    }
}

void TestPluginFormats::titles_data()
{
    QTest::addColumn<QByteArray>("title");
    QTest::addColumn<QByteArray>("giftStart");
    QTest::addColumn<QByteArray>("xmlComment"); // the line between declaration and quiz

    QTest::newRow("none") << QByteArray("") << QByteArray("::Q::") << QByteArray();
    // Markup characters stay as they are in both files, because entities are not read inside an
    // XML comment.
    QTest::newRow("plain") << QByteArray("Geo & <more>") << QByteArray("// Geo & <more>\n\n::Q::")
                           << QByteArray("<!-- Geo & <more> -->");
    // GIFT comments are whole lines; XML comments take no line break.
    QTest::newRow("two lines") << QByteArray("a\r\nb") << QByteArray("// a\n// b\n\n::Q::")
                               << QByteArray("<!-- a b -->");
    // An XML comment may hold no "--" and may not end in "-".
    QTest::newRow("dashes") << QByteArray("x -- y---") << QByteArray("// x -- y---\n\n::Q::")
                            << QByteArray("<!-- x - - y- - -  -->");
}

void TestPluginFormats::titles()
{
    QFETCH(QByteArray, title);
    QFETCH(QByteArray, giftStart);
    QFETCH(QByteArray, xmlComment);
    const VorkelAnswer answers[] = {{"a", 1}, {"b", 0}};
    const VorkelQuestion question{"Q", 2, answers};
    const VorkelTest test{1, 1, &question, nullptr, nullptr, nullptr};

    const QByteArray gift = QByteArray::fromStdString(GiftFile(test, title.constData()).text);
    // Only the start is compared; "::Q::" is where the question itself begins, so nothing may
    // stand between the title and it.
    QVERIFY2(gift.startsWith(giftStart), gift.constData());
    const QList<QByteArray> xml =
        QByteArray::fromStdString(MoodleXmlFile(test, title.constData()).text).split('\n');
    // value() gives an empty array for a line that does not exist, so a file that is too short
    // fails the comparison instead of stopping on a bad index.
    QCOMPARE(xml.value(0), QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\"?>"));
    QCOMPARE(xml.value(1), xmlComment.isEmpty() ? QByteArray("<quiz>") : xmlComment);
}

void TestPluginFormats::wholeFileWrite_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("existing");
    QTest::newRow("new file") << QStringLiteral("out.txt") << false;
    QTest::newRow("replaces a file") << QStringLiteral("out.txt") << true;
    QTest::newRow("name with spaces and Cyrillic") << QStringLiteral("Тест 1.zip") << false;
    // The side file has a short name of its own, so the longest name works.
    QTest::newRow("255-byte name") << QString(251, u'n') + QStringLiteral(".zip") << false;
    // One byte, 125 letters of two bytes each and four for the ending: 1 + 250 + 4 = 255.
    QTest::newRow("255-byte Cyrillic name")
        << QStringLiteral("n") + QString(125, QChar(0x0416)) + QStringLiteral(".txt") << false;
}

void TestPluginFormats::wholeFileWrite()
{
    QFETCH(QString, name);
    QFETCH(bool, existing);
    // Makes sure the long rows really reach 255 bytes. The Cyrillic name has only 130 QChars,
    // hence the low bound and the count in UTF-8.
    if (name.size() > 100)
        QCOMPARE(name.toUtf8().size(), 255);
    QTemporaryDir dir;
    const QString path = dir.filePath(name);
    // The old content is far longer than the 11 new bytes, so a tail left behind by writing over
    // it would show.
    if (existing)
        QVERIFY(WriteFileBytes(path, QByteArray(100000, 'x')));
    std::string error;
    QVERIFY2(vkp::WriteWholeFile(path.toStdString(), "new content", &error), error.c_str());
    QCOMPARE(ReadFileBytes(path), QByteArray("new content"));
    // Hidden entries are listed too, so a side file left behind is found even if its name starts
    // with a dot.
    QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
             QStringList{name});
    // Not the side file's private permissions: what the user's umask allows.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    struct stat st {
    };
    QCOMPARE(::stat(path.toUtf8().constData(), &st), 0);
    // With a mask of 022 this is 0644. The & 0777 takes off the file type bits that st_mode also
    // carries.
    QCOMPARE(st.st_mode & 0777, 0666 & ~mask);
}

void TestPluginFormats::failedWriteLeavesNothing()
{
    QTemporaryDir dir;
    // A folder in the way: the rename fails after the side file was written.
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("taken")));
    std::string error;
    QVERIFY(!vkp::WriteWholeFile(dir.filePath(QStringLiteral("taken")).toStdString(), "x", &error));
    // This must be the cause of the failed rename, although the side file still had to be removed
    // afterwards.
    QCOMPARE(QString::fromStdString(error), QStringLiteral("Is a directory"));
    QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
             QStringList{QStringLiteral("taken")});
    // A missing folder: nothing can be made at all.
    QVERIFY(!vkp::WriteWholeFile(dir.filePath(QStringLiteral("no/out.txt")).toStdString(), "x",
                                 &error));
    // The string still holds the first message, so the call has to replace it and not add to it.
    QCOMPARE(QString::fromStdString(error), QStringLiteral("No such file or directory"));
}

// Makes a QCoreApplication only, so the tests run without a display.
QTEST_GUILESS_MAIN(TestPluginFormats)
#include "tst_plugin_formats.moc"
