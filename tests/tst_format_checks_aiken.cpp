// The golden Aiken export read by the format's published line rules and
// compared with the fixture test as the editor's reader sees it.
#include "fixturequestions.h"
#include "testfiles.h"

#include <QRegularExpression>
#include <QTest>

namespace
{

const QString kGolden = QStringLiteral(VORKEL_TEST_DATA "/golden/");

} // namespace

class TestFormatChecksAiken : public QObject
{
    Q_OBJECT

private slots:
    void aiken();
};

void TestFormatChecksAiken::aiken()
{
    const QList<PlainQuestion> expected = FixtureQuestions(QStringLiteral("export-oneright.xtest"));
    const QString file = QString::fromUtf8(ReadFileBytes(kGolden + QStringLiteral("aiken.txt")));
    // The importer's rules: a question's text, then lines "A. text" or "A) text"
    // with consecutive letters, then "ANSWER: letter"; blank lines between.
    static const QRegularExpression answerLine(QStringLiteral("^([A-Z])[.)][ \\t](.*)$"));
    static const QRegularExpression keyLine(QStringLiteral("^ANSWER:\\s*([A-Z])$"));
    QList<PlainQuestion> read;
    PlainQuestion current;
    bool inQuestion = false;
    for (const QString& line : file.split(u'\n')) {
        QVERIFY2(!line.contains(u'\r'), "a CR inside a line");
        if (line.trimmed().isEmpty()) {
            QVERIFY2(!inQuestion, "a blank line inside a question");
            continue;
        }
        if (!inQuestion) {
            QVERIFY2(!answerLine.match(line).hasMatch() && !keyLine.match(line).hasMatch(),
                     qPrintable(line));
            current = PlainQuestion{line, {}};
            inQuestion = true;
            continue;
        }
        const QRegularExpressionMatch answer = answerLine.match(line);
        if (answer.hasMatch()) {
            QCOMPARE(answer.captured(1).at(0).unicode(), u'A' + current.answers.size());
            current.answers << PlainAnswer{answer.captured(2), false};
            continue;
        }
        const QRegularExpressionMatch key = keyLine.match(line);
        QVERIFY2(key.hasMatch(), qPrintable(line));
        const int right = key.captured(1).at(0).unicode() - u'A';
        QVERIFY(right < current.answers.size());
        current.answers[right].right = true;
        read << current;
        inQuestion = false;
    }
    QVERIFY(!inQuestion);
    QCOMPARE(read.size(), expected.size());
    const auto oneLine = [](QString text) {
        static const QRegularExpression breaks(QStringLiteral("\\s*(\\r\\n|\\r|\\n)\\s*"));
        return text.replace(breaks, QStringLiteral(" ")).trimmed();
    };
    for (int i = 0; i < read.size(); ++i) {
        QCOMPARE(read[i].text, oneLine(expected[i].text));
        QCOMPARE(read[i].answers.size(), expected[i].answers.size());
        for (int k = 0; k < read[i].answers.size(); ++k) {
            QCOMPARE(read[i].answers[k].text, oneLine(expected[i].answers[k].text));
            QCOMPARE(read[i].answers[k].right, expected[i].answers[k].right);
        }
    }
}

QTEST_GUILESS_MAIN(TestFormatChecksAiken)
#include "tst_format_checks_aiken.moc"
