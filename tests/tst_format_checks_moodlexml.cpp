// The golden Moodle XML export read field by field and checked against
// Moodle's import rules (the format has no schema), compared with the fixture
// test as the editor's reader sees it.
#include "domelements.h"
#include "fixturequestions.h"
#include "moodlegrades.h"
#include "shownhtmltext.h"
#include "testfiles.h"

#include <QTest>

#include <cmath>

namespace
{

const QString kGolden = QStringLiteral(VORKEL_TEST_DATA "/golden/");

} // namespace

class TestFormatChecksMoodleXml : public QObject
{
    Q_OBJECT

private slots:
    void moodleXml();
};

void TestFormatChecksMoodleXml::moodleXml()
{
    // The question without a right answer (the third) is left out.
    QList<PlainQuestion> expected = FixtureQuestions(QStringLiteral("export.xtest"));
    QCOMPARE(expected.size(), 5);
    expected.removeAt(2);

    const QDomDocument doc = ParseXml(ReadFileBytes(kGolden + QStringLiteral("moodle.xml")));
    const QDomElement quiz = doc.documentElement();
    QCOMPARE(quiz.tagName(), QStringLiteral("quiz"));
    const QList<QDomElement> questions = ChildElements(quiz);
    QCOMPARE(questions.size(), expected.size());
    for (int i = 0; i < questions.size(); ++i) {
        const QDomElement& q = questions[i];
        const PlainQuestion& want = expected[i];
        QCOMPARE(q.tagName(), QStringLiteral("question"));
        QCOMPARE(q.attribute(QStringLiteral("type")), QStringLiteral("multichoice"));
        QStringList fields = ChildNames(q);
        fields.removeAll(QStringLiteral("answer"));
        QCOMPARE(fields,
                 (QStringList{QStringLiteral("name"), QStringLiteral("questiontext"),
                              QStringLiteral("generalfeedback"), QStringLiteral("defaultgrade"),
                              QStringLiteral("penalty"), QStringLiteral("hidden"),
                              QStringLiteral("single"), QStringLiteral("shuffleanswers"),
                              QStringLiteral("answernumbering")}));
        const QString name = q.firstChildElement(QStringLiteral("name"))
                                 .firstChildElement(QStringLiteral("text"))
                                 .text();
        QVERIFY(!name.isEmpty() && name.size() <= 43);
        QVERIFY(!name.contains(u'\n') && !name.contains(u'\r'));
        const QDomElement text = q.firstChildElement(QStringLiteral("questiontext"));
        QCOMPARE(text.attribute(QStringLiteral("format")), QStringLiteral("html"));
        QCOMPARE(ShownHtmlText(text.firstChildElement(QStringLiteral("text")).text()), want.text);
        QCOMPARE(q.firstChildElement(QStringLiteral("single")).text(),
                 want.rightCount() == 1 ? QStringLiteral("true") : QStringLiteral("false"));
        QCOMPARE(q.firstChildElement(QStringLiteral("shuffleanswers")).text(),
                 QStringLiteral("true"));

        const QList<QDomElement> answers = ChildElements(q, QStringLiteral("answer"));
        QCOMPARE(answers.size(), want.answers.size());
        double rightSum = 0;
        double maxMark = -1000;
        for (int k = 0; k < answers.size(); ++k) {
            bool ok = false;
            const double mark = answers[k].attribute(QStringLiteral("fraction")).toDouble(&ok);
            QVERIFY(ok && IsMoodleGrade(mark));
            QCOMPARE(ShownHtmlText(answers[k].firstChildElement(QStringLiteral("text")).text()),
                     want.answers[k].text);
            QCOMPARE(mark > 0, want.answers[k].right);
            if (mark > 0)
                rightSum += mark;
            maxMark = std::max(maxMark, mark);
        }
        // Moodle's rules: one right answer must be worth 100; several right
        // answers' marks must add up to 100 (their fractions rounded to 2 places).
        if (want.rightCount() == 1)
            QCOMPARE(maxMark, 100.0);
        else
            QCOMPARE(std::round(rightSum) / 100.0, 1.0);
    }
}

QTEST_GUILESS_MAIN(TestFormatChecksMoodleXml)
#include "tst_format_checks_moodlexml.moc"
