// The golden Aiken export read by the format's published line rules and
// compared with the fixture test as the editor's reader sees it; then the
// cases Moodle must take as meant or the export must refuse, read by the
// rules of Moodle's Aiken import.
#include "fixturequestions.h"
#include "pluginexport.h"
#include "testfiles.h"

#include <QRegularExpression>
#include <QTest>

#include <optional>

namespace
{

// Checks the Aiken export from two sides. One slot reads the golden file by strict line rules and
// compares it with its fixture; the other exports small made-up tests through the plugin, row by
// row, and judges the message, whether a file was written, and what moodleReadsAiken makes of its
// bytes. That reader is deliberately more lenient than the strict one, taking an answer without a
// space after its mark, so it shows texts that would be taken for something else.
const QString kGolden = QStringLiteral(VORKEL_TEST_DATA "/golden/");

// An Aiken file as Moodle's import reads it: each line trimmed, lines under
// two bytes skipped; a capital letter and "." or ")" (a space after it or
// not) starts an answer, "ANSWER:" ends a question (with fewer than two
// answers it is an error), anything else starts a question (an error while
// one is open). An answer outside a question is an error; an error stops
// the import. Moodle then drops every answer that is blank. Returns the
// questions, or sets *error.
TQuests moodleReadsAiken(const QByteArray& file, QString* error)
{
    TQuests read;
    // Holds a question from its text line until its key line; empty means that none has been
    // started.
    std::optional<TQuest> open;
    static const QRegularExpression answerLine(QStringLiteral("^[A-Z][).][ \\t]?"));
    for (const QByteArray& raw : file.split('\n')) {
        const QByteArray line = raw.trimmed();
        // Counted in bytes before decoding: a lone "Q" is skipped, while a single letter that
        // takes two bytes in UTF-8 is kept.
        if (line.size() < 2)
            continue;
        const QString text = QString::fromUtf8(line);
        // Both kinds of line need an open question, so they share the check below before they
        // part.
        if (answerLine.match(text).hasMatch() || text.startsWith(QStringLiteral("ANSWER:"))) {
            if (!open) {
                *error = QStringLiteral("no question started: ") + text;
                // An error discards the questions already read as well, as the import would stop
                // with nothing taken.
                return {};
            }
            if (text.startsWith(QStringLiteral("ANSWER:"))) {
                if (open->Answers.size() < 2) {
                    *error = QStringLiteral("missing answers: ") + open->Text;
                    return {};
                }
                const int right = text.mid(7).trimmed().left(1).at(0).unicode() - u'A';
                // A letter beyond the last answer marks nothing. The question then has no right
                // answer, which the comparison in cases() shows.
                if (right >= 0 && right < open->Answers.size())
                    open->Answers[right].IsRight = true;
                // Blank answers go only after the key has been applied, because its letter counts
                // them too. With a blank A and "ANSWER: B", B is marked first and keeps its mark
                // when A is dropped.
                TQuest kept{open->Text, {}};
                for (const TAnswer& a : open->Answers) {
                    if (!a.Text.trimmed().isEmpty())
                        kept.Answers << a;
                }
                read << kept;
                open.reset();
            } else {
                // Drops the letter and its mark, two characters, so "A. text" and "A.text" both
                // give "text".
                open->Answers << TAnswer{text.mid(2).trimmed(), false};
            }
            continue;
        }
        // Reached by a line that is neither answer nor key. While a question is open, that is the
        // rest of a text broken over two lines.
        if (open) {
            *error = QStringLiteral("question not complete: ") + open->Text;
            return {};
        }
        open = TQuest{text, {}};
    }
    // A question without its key line is not among those returned; the comparison of sizes in
    // cases() reveals it.
    return read;
}

} // namespace

class TestFormatChecksAiken : public QObject
{
    Q_OBJECT

private slots:
    void aiken();
    void cases_data();
    void cases();
};

// Reads with the stricter rules, where a blank or tab must follow the mark and letters must run on
// without a gap. A question counts only once its key line has closed it, and the comparison with
// the fixture comes after the whole file.
void TestFormatChecksAiken::aiken()
{
    const TQuests expected = FixtureQuestions(QStringLiteral("export-oneright.xtest"));
    const QString file = QString::fromUtf8(ReadFileBytes(kGolden + QStringLiteral("aiken.txt")));
    // The importer's rules: a question's text, then lines "A. text" or "A) text"
    // with consecutive letters, then "ANSWER: letter"; blank lines between.
    static const QRegularExpression answerLine(QStringLiteral("^([A-Z])[.)][ \\t](.*)$"));
    static const QRegularExpression keyLine(QStringLiteral("^ANSWER:\\s*([A-Z])$"));
    TQuests read;
    TQuest current;
    bool inQuestion = false;
    for (const QString& line : file.split(u'\n')) {
        QVERIFY2(!line.contains(u'\r'), "a CR inside a line");
        if (line.trimmed().isEmpty()) {
            QVERIFY2(!inQuestion, "a blank line inside a question");
            continue;
        }
        if (!inQuestion) {
            // The first line after a gap must be a question's text, so one that looks like an
            // answer or a key fails here.
            QVERIFY2(!answerLine.match(line).hasMatch() && !keyLine.match(line).hasMatch(),
                     qPrintable(line));
            current = TQuest{line, {}};
            inQuestion = true;
            continue;
        }
        const QRegularExpressionMatch answer = answerLine.match(line);
        if (answer.hasMatch()) {
            // With three answers stored, the next letter must be A + 3, which is D.
            QCOMPARE(answer.captured(1).at(0).unicode(), u'A' + current.Answers.size());
            current.Answers << TAnswer{answer.captured(2), false};
            continue;
        }
        const QRegularExpressionMatch key = keyLine.match(line);
        QVERIFY2(key.hasMatch(), qPrintable(line));
        const int right = key.captured(1).at(0).unicode() - u'A';
        // Guards the index on the next line: "ANSWER: C" gives 2 and needs at least three answers.
        QVERIFY(right < current.Answers.size());
        current.Answers[right].IsRight = true;
        read << current;
        inQuestion = false;
    }
    // Fails when the file ends before the key line of its last question.
    QVERIFY(!inQuestion);
    QCOMPARE(read.size(), expected.size());
    // The fixture may hold line breaks where the file has a single space. Each run of breaks with
    // the blanks around it becomes one space, and those at the ends vanish.
    const auto oneLine = [](QString text) {
        static const QRegularExpression breaks(QStringLiteral("\\s*(\\r\\n|\\r|\\n)\\s*"));
        return text.replace(breaks, QStringLiteral(" ")).trimmed();
    };
    for (int i = 0; i < read.size(); ++i) {
        QCOMPARE(read[i].Text, oneLine(expected[i].Text));
        QCOMPARE(read[i].Answers.size(), expected[i].Answers.size());
        for (int k = 0; k < read[i].Answers.size(); ++k) {
            QCOMPARE(read[i].Answers[k].Text, oneLine(expected[i].Answers[k].Text));
            QCOMPARE(read[i].Answers[k].IsRight, expected[i].Answers[k].IsRight);
        }
    }
}

// Each question is written as its text, then its answers, each led by "|+" when right or "|-" when
// wrong. The strings in named must all occur in the one message, which shows that it points at the
// right question.
void TestFormatChecksAiken::cases_data()
{
    QTest::addColumn<QStringList>("questions"); // as in pluginexport.h
    QTest::addColumn<QStringList>("imported");  // empty: refused, nothing written
    QTest::addColumn<QString>("messageStart");  // empty: no message
    QTest::addColumn<QStringList>("named");

    // A valid question that goes first in the refused rows. The message must then say "Question
    // 2", and one bad question must keep the good one from being written too.
    const QString fine = QStringLiteral("Fine?|+yes|-no");
    const QString alert = QStringLiteral("Menu item Options->Only one right answer");
    const QString misread = QStringLiteral("Aiken would misread these question texts");
    // Adds a row whose second question has the given text and two ordinary answers, so that only
    // the text can be the reason for the refusal.
    const auto refused = [&](const char* row, const QString& text, const QString& start) {
        QTest::newRow(row) << QStringList{fine, text + QStringLiteral("|+a|-b")} << QStringList{}
                           << start << QStringList{QStringLiteral("Question 2")};
    };
    // Moodle takes a capital letter and "." or ")" for an answer, space or not.
    refused("initials", QStringLiteral("U.S. presidents: who was first?"), misread);
    refused("abbreviation", QStringLiteral("A.I. is short for?"), misread);
    refused("letter and bracket", QStringLiteral("X)Y"), misread);
    refused("label alone", QStringLiteral("A)"), misread);
    // One byte long, so the reader would skip the line and then meet an answer with no question
    // started.
    refused("one character", QStringLiteral("Q"), misread);
    // Only one character is left once the breaks and blanks around it are gone, so it must be
    // refused like the row above.
    refused("one character after a break", QStringLiteral("\r\n Q \r\n"), misread);
    refused("key line", QStringLiteral("ANSWER: what?"), misread);
    QTest::newRow("only answer") << QStringList{fine, QStringLiteral("Capital?|+Paris")}
                                 << QStringList{}
                                 << QStringLiteral("Aiken needs at least two answers")
                                 << QStringList{QStringLiteral("Question 2")};
    // Dropping the blank answer would leave the question with no right one, hence a refusal here
    // but only a notice for a blank wrong answer below.
    QTest::newRow("blank right answer")
        << QStringList{fine, QStringLiteral("Blank?|+ |-b|-c")} << QStringList{}
        << QStringLiteral("Moodle drops a blank answer")
        << QStringList{QStringLiteral("Question 2")};
    // One right answer and 26 wrong ones make 27, one more than there are letters from A to Z.
    QString many = QStringLiteral("Letters?|+a");
    for (int k = 0; k < 26; ++k)
        many += QStringLiteral("|-w");
    QTest::newRow("27 answers") << QStringList{fine, many} << QStringList{}
                                << QStringLiteral("Aiken allows at most 26 answers")
                                << QStringList{QStringLiteral("Question 2")};
    QTest::newRow("two right") << QStringList{fine, QStringLiteral("Two?|+a|+b")} << QStringList{}
                               << alert << QStringList{QStringLiteral("Question 2")};
    // Written, with a word about what changed.
    QTest::newRow("line breaks joined")
        << QStringList{fine, QStringLiteral("First line\r\nsecond line?|+a\r\nb|-c")}
        << QStringList{fine, QStringLiteral("First line second line?|+a b|-c")}
        << QStringLiteral("Aiken holds each text on one line")
        << QStringList{QStringLiteral("Question 2 (First line second line?)")};
    // Two breaks in a row must become one space, not two.
    QTest::newRow("line breaks in an answer")
        << QStringList{QStringLiteral("Which?|+a\r\n\r\nb|-c"), fine}
        << QStringList{QStringLiteral("Which?|+a b|-c"), fine}
        << QStringLiteral("Aiken holds each text on one line")
        << QStringList{QStringLiteral("Question 1")};
    // Both blank answers disappear, one of them ahead of the right answer, which must still be the
    // right one afterwards.
    QTest::newRow("blank wrong answer") << QStringList{QStringLiteral("Blank?|-\r\n|+a|- |-c")}
                                        << QStringList{QStringLiteral("Blank?|+a|-c")}
                                        << QStringLiteral("Moodle drops a blank answer")
                                        << QStringList{QStringLiteral("Question 1")};
    // None of these may be refused or announced: "A." stands inside the text, answers looking like
    // labels follow a label of their own, a lower case letter starts no answer, and a break at the
    // very end leaves nothing to join.
    QTest::newRow("texts Moodle reads as written")
        << QStringList{QStringLiteral("Q?|+a|-b"), QStringLiteral("Is A. the first?|-A.|+B)"),
                       QStringLiteral("a) lower case?|+x|-y"),
                       QStringLiteral("trailing break\r\n|+x|-y")}
        << QStringList{QStringLiteral("Q?|+a|-b"), QStringLiteral("Is A. the first?|-A.|+B)"),
                       QStringLiteral("a) lower case?|+x|-y"),
                       QStringLiteral("trailing break|+x|-y")}
        << QString() << QStringList{};
}

// Runs one row through the plugin. The message is checked first, as refused and written exports
// both may have one; a refused row ends there, while a written one is read back and compared.
void TestFormatChecksAiken::cases()
{
    QFETCH(QStringList, questions);
    QFETCH(QStringList, imported);
    QFETCH(QString, messageStart);
    QFETCH(QStringList, named);
    const PluginExport e = ExportCase(QStringLiteral("aiken.xpl"), CaseQuestions(questions));
    QVERIFY(e.called);
    if (messageStart.isEmpty()) {
        QVERIFY2(e.messages.isEmpty(), qPrintable(e.messages.join(u'\n')));
    } else {
        QCOMPARE(e.messages.size(), 1);
        QVERIFY2(e.messages[0].startsWith(messageStart), qPrintable(e.messages[0]));
        for (const QString& n : named)
            QVERIFY2(e.messages[0].contains(n), qPrintable(e.messages[0]));
    }
    // A refusal has to leave no file and say so. value(0) gives an empty string when there is no
    // message, so a silent refusal fails as well.
    if (imported.isEmpty()) {
        QVERIFY(!e.written);
        QVERIFY(e.messages.value(0).endsWith(QStringLiteral("Nothing was exported.")));
        return;
    }
    QVERIFY(e.written);
    QString error;
    // Reads the bytes actually written, so the comparison covers what Moodle would take from them
    // and not just their layout.
    const TQuests read = moodleReadsAiken(e.file, &error);
    QVERIFY2(error.isEmpty(), qPrintable(error));
    const TQuests want = CaseQuestions(imported);
    QCOMPARE(read.size(), want.size());
    for (int i = 0; i < read.size(); ++i) {
        QCOMPARE(read[i].Text, want[i].Text);
        QCOMPARE(read[i].Answers.size(), want[i].Answers.size());
        for (int k = 0; k < read[i].Answers.size(); ++k) {
            QCOMPARE(read[i].Answers[k].Text, want[i].Answers[k].Text);
            QCOMPARE(read[i].Answers[k].IsRight, want[i].Answers[k].IsRight);
        }
    }
}

QTEST_GUILESS_MAIN(TestFormatChecksAiken)
#include "tst_format_checks_aiken.moc"
