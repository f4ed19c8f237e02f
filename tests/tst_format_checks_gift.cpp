// The golden GIFT export read by an independent parser from npm (gift-pegjs,
// run by node) and compared field by field with the fixture test as the
// editor's reader sees it.
#include "fixturequestions.h"
#include "moodlegrades.h"
#include "shownhtmltext.h"
#include "toolrun.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

#include <cmath>

namespace
{

const QString kGolden = QStringLiteral(VORKEL_TEST_DATA "/golden/");
// The npm reader, installed there by scripts/setup.
const QString kTools = QStringLiteral(VORKEL_FORMAT_TOOLS "/");

} // namespace

class TestFormatChecksGift : public QObject
{
    Q_OBJECT

private slots:
    void giftByIndependentReader();
};

void TestFormatChecksGift::giftByIndependentReader()
{
    QList<PlainQuestion> expected = FixtureQuestions(QStringLiteral("export.xtest"));
    expected.removeAt(2); // no right answer: left out
    const ToolRun r = RunTool(QStringLiteral("node"), {kTools + QStringLiteral("gift-parse.js"),
                                                       kGolden + QStringLiteral("gift.txt")});
    QVERIFY2(r.finished && r.exitCode == 0,
             qPrintable(QStringLiteral("node with gift-pegjs (scripts/setup installs it): ") +
                        QString::fromUtf8(r.err)));
    const QJsonArray questions = QJsonDocument::fromJson(r.out).array();
    QCOMPARE(questions.size(), expected.size());
    for (int i = 0; i < questions.size(); ++i) {
        const QJsonObject q = questions[i].toObject();
        const PlainQuestion& want = expected[i];
        QCOMPARE(q.value(QStringLiteral("type")).toString(), QStringLiteral("MC"));
        QVERIFY(!q.value(QStringLiteral("title")).toString().isEmpty());
        const QJsonObject stem = q.value(QStringLiteral("stem")).toObject();
        QCOMPARE(stem.value(QStringLiteral("format")).toString(), QStringLiteral("html"));
        QCOMPARE(ShownHtmlText(stem.value(QStringLiteral("text")).toString()), want.text);
        const QJsonArray choices = q.value(QStringLiteral("choices")).toArray();
        QCOMPARE(choices.size(), want.answers.size());
        double rightWeights = 0;
        for (int k = 0; k < choices.size(); ++k) {
            const QJsonObject c = choices[k].toObject();
            QVERIFY2(c.value(QStringLiteral("feedback")).isNull(), "an answer read as feedback");
            QCOMPARE(ShownHtmlText(c.value(QStringLiteral("text"))
                                       .toObject()
                                       .value(QStringLiteral("text"))
                                       .toString()),
                     want.answers[k].text);
            if (want.rightCount() == 1) {
                // = and ~, no weights.
                QVERIFY(c.value(QStringLiteral("weight")).isNull());
                QCOMPARE(c.value(QStringLiteral("isCorrect")).toBool(), want.answers[k].right);
            } else {
                const double weight = c.value(QStringLiteral("weight")).toDouble();
                QVERIFY(IsMoodleGrade(weight));
                QCOMPARE(weight > 0, want.answers[k].right);
                if (weight > 0)
                    rightWeights += weight;
            }
        }
        if (want.rightCount() > 1)
            QCOMPARE(std::round(rightWeights), 100.0);
    }
}

QTEST_GUILESS_MAIN(TestFormatChecksGift)
#include "tst_format_checks_gift.moc"
