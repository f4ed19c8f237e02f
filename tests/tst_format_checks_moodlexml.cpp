// The golden Moodle XML export read field by field and checked against
// Moodle's import rules (the format has no schema), compared with the fixture
// test as the editor's reader sees it; then the cases Moodle must take as
// meant, exported by the plugin and read by Moodle's import rules.
#include "domelements.h"
#include "fixturequestions.h"
#include "moodlecases.h"
#include "moodlegrades.h"
#include "pluginexport.h"
#include "shownhtmltext.h"
#include "testfiles.h"

#include <QTest>

#include <cmath>

namespace
{

const QString kGolden = QStringLiteral(VORKEL_TEST_DATA "/golden/");

// A multiple-choice question as Moodle's Moodle XML import and its
// multiple-choice type keep it, or why the import stops there: a mark off the
// list of grades; then every answer blank after trimming is dropped; fewer
// than two answers left, a single-answer question whose best mark is not
// 100, or right marks of several that do not add up to 100 (rounded to two
// places of the fraction) stop the import.
struct HeldQuestion {
    QString error;
    QString name;
    TQuest question;
    QList<double> marks;
};

HeldQuestion moodleHolds(const QDomElement& q)
{
    HeldQuestion held;
    held.name = q.firstChildElement(QStringLiteral("name"))
                    .firstChildElement(QStringLiteral("text"))
                    .text();
    held.question.Text = ShownHtmlText(q.firstChildElement(QStringLiteral("questiontext"))
                                           .firstChildElement(QStringLiteral("text"))
                                           .text());
    const bool single = q.firstChildElement(QStringLiteral("single")).text() == u"true";
    double best = -1000;
    double rightSum = 0;
    for (const QDomElement& a : ChildElements(q, QStringLiteral("answer"))) {
        const double mark = a.attribute(QStringLiteral("fraction")).toDouble();
        if (!IsMoodleGrade(mark)) {
            held.error = QStringLiteral("mark not on the list");
            return held;
        }
        const QString html = a.firstChildElement(QStringLiteral("text")).text();
        if (html.trimmed().isEmpty())
            continue;
        held.question.Answers << TAnswer{ShownHtmlText(html), mark > 0};
        held.marks << mark;
        best = std::max(best, mark);
        if (mark > 0)
            rightSum += mark;
    }
    if (held.question.Answers.size() < 2)
        held.error = QStringLiteral("not enough answers");
    else if (single && best != 100.0)
        held.error = QStringLiteral("no answer is worth 100");
    else if (!single && std::round(rightSum) != 100.0)
        held.error = QStringLiteral("right marks do not add up to 100");
    return held;
}

} // namespace

class TestFormatChecksMoodleXml : public QObject
{
    Q_OBJECT

private slots:
    void moodleXml();
    void moodleCases_data();
    void moodleCases();
};

void TestFormatChecksMoodleXml::moodleXml()
{
    // The question without a right answer (the third) is left out.
    TQuests expected = FixtureQuestions(QStringLiteral("export.xtest"));
    QCOMPARE(expected.size(), 5);
    expected.removeAt(2);

    const QDomDocument doc = ParseXml(ReadFileBytes(kGolden + QStringLiteral("moodle.xml")));
    const QDomElement quiz = doc.documentElement();
    QCOMPARE(quiz.tagName(), QStringLiteral("quiz"));
    const QList<QDomElement> questions = ChildElements(quiz);
    QCOMPARE(questions.size(), expected.size());
    for (int i = 0; i < questions.size(); ++i) {
        const QDomElement& q = questions[i];
        const TQuest& want = expected[i];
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
        QCOMPARE(ShownHtmlText(text.firstChildElement(QStringLiteral("text")).text()), want.Text);
        QCOMPARE(q.firstChildElement(QStringLiteral("single")).text(),
                 RightCount(want) == 1 ? QStringLiteral("true") : QStringLiteral("false"));
        QCOMPARE(q.firstChildElement(QStringLiteral("shuffleanswers")).text(),
                 QStringLiteral("true"));

        const QList<QDomElement> answers = ChildElements(q, QStringLiteral("answer"));
        QCOMPARE(answers.size(), want.Answers.size());
        double rightSum = 0;
        double maxMark = -1000;
        for (int k = 0; k < answers.size(); ++k) {
            bool ok = false;
            const double mark = answers[k].attribute(QStringLiteral("fraction")).toDouble(&ok);
            QVERIFY(ok && IsMoodleGrade(mark));
            QCOMPARE(ShownHtmlText(answers[k].firstChildElement(QStringLiteral("text")).text()),
                     want.Answers[k].Text);
            QCOMPARE(mark > 0, want.Answers[k].IsRight);
            if (mark > 0)
                rightSum += mark;
            maxMark = std::max(maxMark, mark);
        }
        // Moodle's rules: one right answer must be worth 100; several right
        // answers' marks must add up to 100 (their fractions rounded to 2 places).
        if (RightCount(want) == 1)
            QCOMPARE(maxMark, 100.0);
        else
            QCOMPARE(std::round(rightSum) / 100.0, 1.0);
    }
}

void TestFormatChecksMoodleXml::moodleCases_data()
{
    AddMoodleCases();
}

void TestFormatChecksMoodleXml::moodleCases()
{
    QFETCH(QStringList, questions);
    QFETCH(QStringList, imported);
    QFETCH(QStringList, named);
    const PluginExport e = ExportCase(QStringLiteral("moodlexml.xpl"), CaseQuestions(questions));
    QVERIFY(e.called && e.written);
    const QString mismatch = NamedMismatch(e, named);
    QVERIFY2(mismatch.isEmpty(), qPrintable(mismatch));

    const QList<QDomElement> read = ChildElements(ParseXml(e.file).documentElement());
    const TQuests want = CaseQuestions(imported);
    QVERIFY2(read.size() == want.size(), e.file.constData());
    for (int i = 0; i < read.size(); ++i) {
        QCOMPARE(read[i].attribute(QStringLiteral("type")), QStringLiteral("multichoice"));
        const HeldQuestion held = moodleHolds(read[i]);
        QVERIFY2(held.error.isEmpty(), qPrintable(held.error));
        QVERIFY(!held.name.trimmed().isEmpty());
        QCOMPARE(held.question.Text.trimmed(), want[i].Text.trimmed());
        QCOMPARE(held.question.Answers.size(), want[i].Answers.size());
        double all = 0;
        for (int k = 0; k < want[i].Answers.size(); ++k) {
            QCOMPARE(held.question.Answers[k].Text.trimmed(), want[i].Answers[k].Text.trimmed());
            QCOMPARE(held.question.Answers[k].IsRight, want[i].Answers[k].IsRight);
            all += held.marks[k];
        }
        // Several right answers: ticking every box earns nothing.
        if (RightCount(want[i]) > 1)
            QVERIFY2(all <= 0.001, qPrintable(QString::number(all)));
    }
}

QTEST_GUILESS_MAIN(TestFormatChecksMoodleXml)
#include "tst_format_checks_moodlexml.moc"
