// The golden GIFT export read by an independent parser from npm (gift-pegjs,
// run by node) and compared field by field with the fixture test as the
// editor's reader sees it; then the cases Moodle must take as meant, exported
// by the plugin and read by the same parser.
#include "fixturequestions.h"
#include "moodlecases.h"
#include "moodlegrades.h"
#include "pluginexport.h"
#include "shownhtmltext.h"
#include "toolrun.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QTest>

#include <cmath>

namespace
{

const QString kGolden = QStringLiteral(VORKEL_TEST_DATA "/golden/");
// The npm reader, installed there by scripts/setup.
const QString kTools = QStringLiteral(VORKEL_FORMAT_TOOLS "/");

// The questions of a GIFT file as the parser reads them; fails the test when
// it cannot.
QJsonArray parsedGift(const QString& path)
{
    const ToolRun r =
        RunTool(QStringLiteral("node"), {kTools + QStringLiteral("gift-parse.js"), path});
    if (!r.finished || r.exitCode != 0) {
        qWarning("node with gift-pegjs (scripts/setup installs it): %s", r.err.constData());
        return {};
    }
    return QJsonDocument::fromJson(r.out).array();
}

QString textOf(const QJsonValue& formatted)
{
    return formatted.toObject().value(QStringLiteral("text")).toString();
}

} // namespace

class TestFormatChecksGift : public QObject
{
    Q_OBJECT

private slots:
    void giftByIndependentReader();
    void moodleCases_data();
    void moodleCases();
};

void TestFormatChecksGift::giftByIndependentReader()
{
    TQuests expected = FixtureQuestions(QStringLiteral("export.xtest"));
    expected.removeAt(2); // no right answer: left out
    const QJsonArray questions = parsedGift(kGolden + QStringLiteral("gift.txt"));
    QCOMPARE(questions.size(), expected.size());
    for (int i = 0; i < questions.size(); ++i) {
        const QJsonObject q = questions[i].toObject();
        const TQuest& want = expected[i];
        QCOMPARE(q.value(QStringLiteral("type")).toString(), QStringLiteral("MC"));
        QVERIFY(!q.value(QStringLiteral("title")).toString().isEmpty());
        const QJsonObject stem = q.value(QStringLiteral("stem")).toObject();
        QCOMPARE(stem.value(QStringLiteral("format")).toString(), QStringLiteral("html"));
        QCOMPARE(ShownHtmlText(stem.value(QStringLiteral("text")).toString()), want.Text);
        const QJsonArray choices = q.value(QStringLiteral("choices")).toArray();
        QCOMPARE(choices.size(), want.Answers.size());
        double rightWeights = 0;
        for (int k = 0; k < choices.size(); ++k) {
            const QJsonObject c = choices[k].toObject();
            QVERIFY2(c.value(QStringLiteral("feedback")).isNull(), "an answer read as feedback");
            QCOMPARE(ShownHtmlText(c.value(QStringLiteral("text"))
                                       .toObject()
                                       .value(QStringLiteral("text"))
                                       .toString()),
                     want.Answers[k].Text);
            if (RightCount(want) == 1) {
                // = and ~, no weights.
                QVERIFY(c.value(QStringLiteral("weight")).isNull());
                QCOMPARE(c.value(QStringLiteral("isCorrect")).toBool(), want.Answers[k].IsRight);
            } else {
                const double weight = c.value(QStringLiteral("weight")).toDouble();
                QVERIFY(IsMoodleGrade(weight));
                QCOMPARE(weight > 0, want.Answers[k].IsRight);
                if (weight > 0)
                    rightWeights += weight;
            }
        }
        if (RightCount(want) > 1)
            QCOMPARE(std::round(rightWeights), 100.0);
    }
}

void TestFormatChecksGift::moodleCases_data()
{
    AddMoodleCases();
}

// Moodle reads GIFT as this parser does (a lone "=" answer is a short-answer
// question, a "[plain]" at an answer's start a format), then trims each text.
void TestFormatChecksGift::moodleCases()
{
    QFETCH(QStringList, questions);
    QFETCH(QStringList, imported);
    QFETCH(QStringList, named);
    const PluginExport e = ExportCase(QStringLiteral("gift.xpl"), CaseQuestions(questions));
    QVERIFY(e.called && e.written);
    const QString mismatch = NamedMismatch(e, named);
    QVERIFY2(mismatch.isEmpty(), qPrintable(mismatch));

    QTemporaryDir dir;
    const QString path = WriteFileIn(dir, QStringLiteral("out.txt"), e.file);
    const QJsonArray read = parsedGift(path);
    const TQuests want = CaseQuestions(imported);
    QVERIFY2(read.size() == want.size(), e.file.constData());
    for (int i = 0; i < read.size(); ++i) {
        const QJsonObject q = read[i].toObject();
        QCOMPARE(q.value(QStringLiteral("type")).toString(), QStringLiteral("MC"));
        QVERIFY(!q.value(QStringLiteral("title")).toString().trimmed().isEmpty());
        QCOMPARE(ShownHtmlText(textOf(q.value(QStringLiteral("stem")))).trimmed(),
                 want[i].Text.trimmed());
        const QJsonArray choices = q.value(QStringLiteral("choices")).toArray();
        QCOMPARE(choices.size(), want[i].Answers.size());
        double right = 0;
        double wrong = 0;
        for (int k = 0; k < choices.size(); ++k) {
            const QJsonObject c = choices[k].toObject();
            const QJsonObject text = c.value(QStringLiteral("text")).toObject();
            QCOMPARE(text.value(QStringLiteral("format")).toString(), QStringLiteral("html"));
            QCOMPARE(ShownHtmlText(text.value(QStringLiteral("text")).toString()).trimmed(),
                     want[i].Answers[k].Text.trimmed());
            if (RightCount(want[i]) == 1) {
                QCOMPARE(c.value(QStringLiteral("isCorrect")).toBool(), want[i].Answers[k].IsRight);
                continue;
            }
            const double weight = c.value(QStringLiteral("weight")).toDouble();
            QVERIFY(IsMoodleGrade(weight));
            QCOMPARE(weight > 0, want[i].Answers[k].IsRight);
            (weight > 0 ? right : wrong) += weight;
        }
        // Several right answers share 100; ticking every box earns nothing.
        if (RightCount(want[i]) > 1) {
            QCOMPARE(std::round(right), 100.0);
            QVERIFY2(right + wrong <= 0.001, qPrintable(QString::number(wrong)));
        }
    }
}

QTEST_GUILESS_MAIN(TestFormatChecksGift)
#include "tst_format_checks_gift.moc"
