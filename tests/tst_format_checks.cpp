// The golden exports (which the export tests prove equal to what the plugins
// write) read field by field the way their importers read them, and compared
// with the fixture test as the editor's reader sees it.
//
// GIFT is read by an independent parser from npm (gift-pegjs, run by node).
// Moodle XML has no schema: its fields are checked against Moodle's import
// rules. Aiken is read by its published line rules. In the QTI package the
// manifest is validated against the IMS content packaging schema by a test of
// its own (xmllint); here the items and the assessment test are checked field
// by field, as no QTI 2.1 schema is packaged for Debian or npm.
#include "testfile.h"
#include "testfiles.h"

#include <QDomDocument>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QTest>

#include <cmath>

namespace
{

// Each slot loads a fixture through fixtureQuestions into plain Question and Answer values, reads
// one golden file into its fields, and compares the two by position, so the order of questions and
// answers counts as much as their texts. The GIFT and manifest schema slots hand the file to an
// outside program through runTool and judge its exit code and output; the others read the file
// here. shownText and moodleGrade serve both the GIFT and the Moodle XML slot, which write texts
// as HTML and marks as percentages. The slots share only constants, so each can run alone.
const QString kData = QStringLiteral(VORKEL_TEST_DATA "/");
const QString kGolden = QStringLiteral(VORKEL_TEST_DATA "/golden/");
// The npm readers and the schemas, installed there by scripts/setup.
const QString kTools = QStringLiteral(VORKEL_FORMAT_TOOLS "/");

// The outcome of one outside program. Check finished before exitCode: the code means something
// only when the program ended by itself.
struct Run {
    bool finished = false;
    int exitCode = -1;
    QByteArray out;
    QByteArray err;
};

// Runs a program to its end and collects what it printed. One that cannot be started, or is still
// running after 60 seconds, comes back with finished false, and callers turn that into a failure
// with a hint about the setup.
Run runTool(const QString& program, const QStringList& args)
{
    QProcess process;
    process.start(program, args);
    Run r;
    // waitForFinished also succeeds for a program that crashed, so the exit status has to be asked
    // as well.
    r.finished = process.waitForFinished(60000) && process.exitStatus() == QProcess::NormalExit;
    r.exitCode = process.exitCode();
    r.out = process.readAllStandardOutput();
    r.err = process.readAllStandardError();
    return r;
}

// One answer as both sides of a comparison can express it: what is shown, and whether it is right.
struct Answer {
    QString text;
    bool right = false;
};
struct Question {
    QString text;
    QList<Answer> answers;
    // The number of right answers decides which form an export takes: exactly one gives the single
    // choice form, more than one the form with several choices. The checks below pick their
    // expectations by it.
    int rightCount() const
    {
        int n = 0;
        for (const Answer& a : answers)
            n += a.right ? 1 : 0;
        return n;
    }
};

// Reads a fixture with the editor's own reader and keeps just the texts and the right flags, in
// the fixture's order. The slots compare by index, so that order must stay. The title is handed
// over only to callers that pass a place for it.
QList<Question> fixtureQuestions(const QString& name, QString* title = nullptr)
{
    const TestFileRead read = ReadTestFile(kData + name);
    QList<Question> questions;
    for (const auto& q : read.quests) {
        Question question{q->Text, {}};
        for (const auto& a : q->Answers)
            question.answers << Answer{a->Text, a->IsRight};
        questions << question;
    }
    if (title)
        *title = read.title;
    return questions;
}

// Parses with namespace processing on (the true argument), which localName and namespaceURI need
// in order to return anything. Malformed input only logs a warning with its line; failing the test
// is left to the comparisons in the caller.
QDomDocument parse(const QByteArray& bytes)
{
    QDomDocument doc;
    QString error;
    int line = 0;
    if (!doc.setContent(bytes, true, &error, &line))
        qWarning("not well-formed: %s at line %d", qPrintable(error), line);
    return doc;
}

// Collects direct children only, in document order, leaving out text and comments. An empty name
// takes every element. Names are compared without a prefix, so the document must come from parse.
QList<QDomElement> childElements(const QDomElement& parent, const QString& name = QString())
{
    QList<QDomElement> list;
    for (QDomElement e = parent.firstChildElement(); !e.isNull(); e = e.nextSiblingElement()) {
        if (name.isEmpty() || e.localName() == name)
            list << e;
    }
    return list;
}

// Repeated names stay in the list, so comparing it with a fixed list checks presence, number and
// order of the children in one step.
QStringList childNames(const QDomElement& parent)
{
    QStringList names;
    for (const QDomElement& e : childElements(parent))
        names << e.localName();
    return names;
}

// What a browser shows for an HTML text as the plugins write it: the markup
// characters they escape, and <br> as a line break (compared as CR LF, the
// editor's line break).
QString shownText(const QString& html)
{
    QString text = html;
    // Must come before the angle brackets are decoded: a text that really contains the characters
    // <br> is written as &lt;br&gt; and has to stay as it is, not turn into a line break.
    text.replace(QStringLiteral("<br>"), QStringLiteral("\r\n"));
    text.replace(QStringLiteral("&lt;"), QStringLiteral("<"));
    text.replace(QStringLiteral("&gt;"), QStringLiteral(">"));
    text.replace(QStringLiteral("&quot;"), QStringLiteral("\""));
    text.replace(QStringLiteral("&#37;"), QStringLiteral("%"));
    // Must stay last. A text showing &lt; is written as &amp;lt; and this step gives &lt; back.
    // Done first, it would leave &lt; for the steps above to turn into <, which is not what a
    // browser shows.
    text.replace(QStringLiteral("&amp;"), QStringLiteral("&"));
    return text;
}

// Moodle's list of grades, as fractions; an import refuses any other mark.
bool moodleGrade(double percent)
{
    // Shares such as a third are listed with seven decimals, hence the tolerance in the loop below
    // instead of an exact comparison.
    static const double grades[] = {
        1.0, 0.9,  0.8333333, 0.8,       0.75,      0.7,   0.6666667, 0.6, 0.5,  0.4, 0.3333333,
        0.3, 0.25, 0.2,       0.1666667, 0.1428571, 0.125, 0.1111111, 0.1, 0.05, 0.0};
    for (double g : grades) {
        // The sign is dropped, so a penalty is held to the same list: -50 becomes 0.5 and passes.
        // 33.333 becomes 0.33333, about 0.000003 from the listed third, and passes; 33.3 becomes
        // 0.333, about 0.0003 away, and is refused.
        if (std::abs(std::abs(percent) / 100.0 - g) < 0.00001)
            return true;
    }
    return false;
}

} // namespace

// Qt Test runs the private slots in the order declared. A failed check returns from its own slot
// only, so one broken format does not hide the results of the others.
class TestFormatChecks : public QObject
{
    Q_OBJECT

private slots:
    void giftByIndependentReader();
    void moodleXml();
    void aiken();
    void qtiItemsAndTest();
    void qtiManifestSchema();
};

// Runs the node script on the golden GIFT file and takes its standard output as a JSON array with
// one object for each question. Every object is then matched by index against the fixture, from
// which the question the export leaves out has been removed first.
void TestFormatChecks::giftByIndependentReader()
{
    QList<Question> expected = fixtureQuestions(QStringLiteral("export.xtest"));
    expected.removeAt(2); // no right answer: left out
    const Run r = runTool(QStringLiteral("node"), {kTools + QStringLiteral("gift-parse.js"),
                                                   kGolden + QStringLiteral("gift.txt")});
    QVERIFY2(r.finished && r.exitCode == 0,
             qPrintable(QStringLiteral("node with gift-pegjs (scripts/setup installs it): ") +
                        QString::fromUtf8(r.err)));
    // Output that is not a JSON array gives an empty one here, which the size comparison below
    // catches. That comparison also keeps expected[i] within range in the loop.
    const QJsonArray questions = QJsonDocument::fromJson(r.out).array();
    QCOMPARE(questions.size(), expected.size());
    for (int i = 0; i < questions.size(); ++i) {
        const QJsonObject q = questions[i].toObject();
        const Question& want = expected[i];
        QCOMPARE(q.value(QStringLiteral("type")).toString(), QStringLiteral("MC"));
        QVERIFY(!q.value(QStringLiteral("title")).toString().isEmpty());
        const QJsonObject stem = q.value(QStringLiteral("stem")).toObject();
        QCOMPARE(stem.value(QStringLiteral("format")).toString(), QStringLiteral("html"));
        QCOMPARE(shownText(stem.value(QStringLiteral("text")).toString()), want.text);
        const QJsonArray choices = q.value(QStringLiteral("choices")).toArray();
        QCOMPARE(choices.size(), want.answers.size());
        double rightWeights = 0;
        for (int k = 0; k < choices.size(); ++k) {
            const QJsonObject c = choices[k].toObject();
            // In GIFT a # inside an answer starts its feedback. One left unescaped by the export
            // would cut the answer short and show up here as feedback.
            QVERIFY2(c.value(QStringLiteral("feedback")).isNull(), "an answer read as feedback");
            QCOMPARE(shownText(c.value(QStringLiteral("text"))
                                   .toObject()
                                   .value(QStringLiteral("text"))
                                   .toString()),
                     want.answers[k].text);
            // With one right answer the weight must be absent and isCorrect carries the result;
            // with several, the sign of the weight tells right from wrong.
            if (want.rightCount() == 1) {
                // = and ~, no weights.
                QVERIFY(c.value(QStringLiteral("weight")).isNull());
                QCOMPARE(c.value(QStringLiteral("isCorrect")).toBool(), want.answers[k].right);
            } else {
                const double weight = c.value(QStringLiteral("weight")).toDouble();
                QVERIFY(moodleGrade(weight));
                // A wrong answer may weigh zero or less, but never more than zero; a right one
                // must weigh more than zero.
                QCOMPARE(weight > 0, want.answers[k].right);
                if (weight > 0)
                    rightWeights += weight;
            }
        }
        // Shares such as thirds do not add up exactly: three times 33.33333 is 99.99999, which
        // rounds to 100.
        if (want.rightCount() > 1)
            QCOMPARE(std::round(rightWeights), 100.0);
    }
}

// Walks the quiz one question element at a time, checking first the fixed fields, then the answers
// with their marks, and last the sum of the marks, which can be judged only after all answers are
// read.
void TestFormatChecks::moodleXml()
{
    // The question without a right answer (the third) is left out.
    QList<Question> expected = fixtureQuestions(QStringLiteral("export.xtest"));
    // Guards the removal by index that follows: if the fixture gained or lost a question, index 2
    // might no longer be the one without a right answer.
    QCOMPARE(expected.size(), 5);
    expected.removeAt(2);

    const QDomDocument doc = parse(ReadFileBytes(kGolden + QStringLiteral("moodle.xml")));
    const QDomElement quiz = doc.documentElement();
    QCOMPARE(quiz.tagName(), QStringLiteral("quiz"));
    const QList<QDomElement> questions = childElements(quiz);
    QCOMPARE(questions.size(), expected.size());
    for (int i = 0; i < questions.size(); ++i) {
        const QDomElement q = questions[i];
        const Question& want = expected[i];
        QCOMPARE(q.tagName(), QStringLiteral("question"));
        QCOMPARE(q.attribute(QStringLiteral("type")), QStringLiteral("multichoice"));
        // The number of answers differs from question to question, so they are taken out before
        // the comparison. What remains must be exactly these fields in this order, each once.
        QStringList fields = childNames(q);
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
        // The name is a short label on one line, unlike the question text, which may hold line
        // breaks. That is why it is checked for shape only and not against the fixture's text.
        QVERIFY(!name.isEmpty() && name.size() <= 43);
        QVERIFY(!name.contains(u'\n') && !name.contains(u'\r'));
        const QDomElement text = q.firstChildElement(QStringLiteral("questiontext"));
        QCOMPARE(text.attribute(QStringLiteral("format")), QStringLiteral("html"));
        QCOMPARE(shownText(text.firstChildElement(QStringLiteral("text")).text()), want.text);
        QCOMPARE(q.firstChildElement(QStringLiteral("single")).text(),
                 want.rightCount() == 1 ? QStringLiteral("true") : QStringLiteral("false"));
        QCOMPARE(q.firstChildElement(QStringLiteral("shuffleanswers")).text(),
                 QStringLiteral("true"));

        const QList<QDomElement> answers = childElements(q, QStringLiteral("answer"));
        QCOMPARE(answers.size(), want.answers.size());
        double rightSum = 0;
        // Lies below every mark moodleGrade lets through, none of which goes beyond 100 either
        // way, so the first answer always replaces it.
        double maxMark = -1000;
        for (int k = 0; k < answers.size(); ++k) {
            // A missing or unreadable fraction converts to 0, which is a listed grade. Without ok
            // it would pass as the mark of a wrong answer.
            bool ok = false;
            const double mark = answers[k].attribute(QStringLiteral("fraction")).toDouble(&ok);
            QVERIFY(ok && moodleGrade(mark));
            QCOMPARE(shownText(answers[k].firstChildElement(QStringLiteral("text")).text()),
                     want.answers[k].text);
            QCOMPARE(mark > 0, want.answers[k].right);
            // Only marks above zero count towards the total of 100; penalties of wrong answers are
            // left out of the sum.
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

// Reads the file line by line with one piece of state: inQuestion says whether current is open. A
// text line opens it, answer lines add to it, and the key line marks the right answer, stores the
// question and closes it. Only then is the result compared with the fixture.
void TestFormatChecks::aiken()
{
    // A key line names a single letter, so this format has a fixture of its own, and unlike in the
    // other slots no question is removed from it.
    const QList<Question> expected = fixtureQuestions(QStringLiteral("export-oneright.xtest"));
    const QString file = QString::fromUtf8(ReadFileBytes(kGolden + QStringLiteral("aiken.txt")));
    // The importer's rules: a question's text, then lines "A. text" or "A) text"
    // with consecutive letters, then "ANSWER: letter"; blank lines between.
    static const QRegularExpression answerLine(QStringLiteral("^([A-Z])[.)][ \\t](.*)$"));
    static const QRegularExpression keyLine(QStringLiteral("^ANSWER:\\s*([A-Z])$"));
    QList<Question> read;
    Question current;
    bool inQuestion = false;
    for (const QString& line : file.split(u'\n')) {
        // Splitting at LF would leave the CR of a CR LF at the end of the line, so this also
        // requires the file to use plain LF line ends.
        QVERIFY2(!line.contains(u'\r'), "a CR inside a line");
        if (line.trimmed().isEmpty()) {
            QVERIFY2(!inQuestion, "a blank line inside a question");
            continue;
        }
        if (!inQuestion) {
            // A question text shaped like an answer or a key could not be told from one by an
            // importer, so the export must not have written it.
            QVERIFY2(!answerLine.match(line).hasMatch() && !keyLine.match(line).hasMatch(),
                     qPrintable(line));
            current = Question{line, {}};
            inQuestion = true;
            continue;
        }
        const QRegularExpressionMatch answer = answerLine.match(line);
        if (answer.hasMatch()) {
            // The letter has to follow from the answers read so far: with two already stored, the
            // next must be A + 2, which is C.
            QCOMPARE(answer.captured(1).at(0).unicode(), u'A' + current.answers.size());
            current.answers << Answer{answer.captured(2), false};
            continue;
        }
        const QRegularExpressionMatch key = keyLine.match(line);
        QVERIFY2(key.hasMatch(), qPrintable(line));
        // Turns the letter into an index: B gives 1, the second answer.
        const int right = key.captured(1).at(0).unicode() - u'A';
        // Keeps the index inside the list. It also refuses a question with no answers at all, as
        // even A gives 0, which is not below 0.
        QVERIFY(right < current.answers.size());
        current.answers[right].right = true;
        read << current;
        inQuestion = false;
    }
    // A file that stops before the last key line leaves its question open and out of the list;
    // this names that cause before the sizes are compared.
    QVERIFY(!inQuestion);
    QCOMPARE(read.size(), expected.size());
    // Gives the fixture's text the one-line form the export writes. Blanks and further breaks
    // around a break go with it, so "a\r\n\r\nb" becomes "a b", and the final trim removes the
    // space left by a break at either end.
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

// Follows the package the way an importer does: the manifest gives the item files and their
// identifiers, the assessment test must list the same ones in the same order, and each item file
// is then opened by its href and compared with the question at its index.
void TestFormatChecks::qtiItemsAndTest()
{
    QString title;
    QList<Question> expected = fixtureQuestions(QStringLiteral("export.xtest"), &title);
    expected.removeAt(2); // no right answer: left out
    const QString qtiNs = QStringLiteral("http://www.imsglobal.org/xsd/imsqti_v2p1");
    const QString folder = kGolden + QStringLiteral("qti/");

    // The manifest names the test and every item, and each file it names is there.
    const QDomDocument manifest = parse(ReadFileBytes(folder + QStringLiteral("imsmanifest.xml")));
    const QDomElement resources =
        manifest.documentElement().firstChildElement(QStringLiteral("resources"));
    // Filled together from the manifest, so itemHrefs[i] and itemIds[i] belong to the same item.
    // The order of the item resources is also what ties them to the questions in expected.
    QStringList itemHrefs;
    QStringList itemIds;
    QStringList testDependencies;
    for (const QDomElement& r : childElements(resources, QStringLiteral("resource"))) {
        const QString href = r.attribute(QStringLiteral("href"));
        QVERIFY2(QFile::exists(folder + href), qPrintable(href));
        QCOMPARE(r.firstChildElement(QStringLiteral("file")).attribute(QStringLiteral("href")),
                 href);
        // Only two kinds of resource are allowed. Whatever is not the test has to be an item, so
        // an unknown type fails in the other branch.
        if (r.attribute(QStringLiteral("type")) == u"imsqti_test_xmlv2p1") {
            for (const QDomElement& d : childElements(r, QStringLiteral("dependency")))
                testDependencies << d.attribute(QStringLiteral("identifierref"));
        } else {
            QCOMPARE(r.attribute(QStringLiteral("type")), QStringLiteral("imsqti_item_xmlv2p1"));
            itemHrefs << href;
            itemIds << r.attribute(QStringLiteral("identifier"));
        }
    }
    // Beyond the count itself, this keeps expected[i] within range in the loop over the items.
    QCOMPARE(itemHrefs.size(), expected.size());
    // Compared only after the loop, because the test resource may stand before the items it
    // depends on. The order must match as well as the set.
    QCOMPARE(testDependencies, itemIds);

    // The assessment test lists the items in order, under the test's title.
    const QDomDocument test = parse(ReadFileBytes(folder + QStringLiteral("test.xml")));
    const QDomElement root = test.documentElement();
    QCOMPARE(root.namespaceURI(), qtiNs);
    QCOMPARE(root.localName(), QStringLiteral("assessmentTest"));
    QCOMPARE(root.attribute(QStringLiteral("title")),
             title.isEmpty() ? QStringLiteral("Untitled test") : title);
    const QDomElement section = root.firstChildElement(QStringLiteral("testPart"))
                                    .firstChildElement(QStringLiteral("assessmentSection"));
    QStringList refs;
    for (const QDomElement& ref : childElements(section, QStringLiteral("assessmentItemRef"))) {
        refs << ref.attribute(QStringLiteral("href"));
        // The href was added just before, so refs.size() - 1 is the index of this reference.
        // value() gives an empty string past the end, so a surplus reference fails the comparison
        // instead of reading outside the list.
        QCOMPARE(ref.attribute(QStringLiteral("identifier")), itemIds.value(refs.size() - 1));
    }
    QCOMPARE(refs, itemHrefs);

    for (int i = 0; i < itemHrefs.size(); ++i) {
        const Question& want = expected[i];
        const QDomDocument doc = parse(ReadFileBytes(folder + itemHrefs[i]));
        const QDomElement item = doc.documentElement();
        QCOMPARE(item.namespaceURI(), qtiNs);
        QCOMPARE(item.localName(), QStringLiteral("assessmentItem"));
        QCOMPARE(item.attribute(QStringLiteral("identifier")), itemIds[i]);
        QCOMPARE(item.attribute(QStringLiteral("adaptive")), QStringLiteral("false"));
        QCOMPARE(item.attribute(QStringLiteral("timeDependent")), QStringLiteral("false"));
        QVERIFY(!item.attribute(QStringLiteral("title")).isEmpty());
        // The schema's order of an item's parts.
        QCOMPARE(childNames(item),
                 (QStringList{QStringLiteral("responseDeclaration"),
                              QStringLiteral("outcomeDeclaration"), QStringLiteral("itemBody"),
                              QStringLiteral("responseProcessing")}));
        // Decides both the cardinality of the response here and maxChoices of the interaction
        // below; the two must agree for an item to accept as many choices as it has right answers.
        const bool single = want.rightCount() == 1;
        const QDomElement response = item.firstChildElement(QStringLiteral("responseDeclaration"));
        QCOMPARE(response.attribute(QStringLiteral("identifier")), QStringLiteral("RESPONSE"));
        QCOMPARE(response.attribute(QStringLiteral("baseType")), QStringLiteral("identifier"));
        QCOMPARE(response.attribute(QStringLiteral("cardinality")),
                 single ? QStringLiteral("single") : QStringLiteral("multiple"));
        // Collects the identifiers declared as right, to be compared with the choices once these
        // have been read.
        QStringList correct;
        for (const QDomElement& v :
             childElements(response.firstChildElement(QStringLiteral("correctResponse"))))
            correct << v.text();
        const QDomElement outcome = item.firstChildElement(QStringLiteral("outcomeDeclaration"));
        QCOMPARE(outcome.attribute(QStringLiteral("identifier")), QStringLiteral("SCORE"));
        QCOMPARE(outcome.attribute(QStringLiteral("baseType")), QStringLiteral("float"));

        const QDomElement interaction = item.firstChildElement(QStringLiteral("itemBody"))
                                            .firstChildElement(QStringLiteral("choiceInteraction"));
        QCOMPARE(interaction.attribute(QStringLiteral("responseIdentifier")),
                 QStringLiteral("RESPONSE"));
        // In QTI a maxChoices of 0 means no limit, so an item with several right answers does not
        // give away how many there are.
        QCOMPARE(interaction.attribute(QStringLiteral("maxChoices")),
                 single ? QStringLiteral("1") : QStringLiteral("0"));
        const QDomElement prompt = interaction.firstChildElement(QStringLiteral("prompt"));
        // A line break is an XHTML br; compare with the editor's CR LF.
        const auto shown = [](const QDomElement& e) {
            // Looks at direct children only. An element other than br adds nothing, so a text
            // wrapped in unexpected markup shows up as missing in the comparison.
            QString text;
            for (QDomNode n = e.firstChild(); !n.isNull(); n = n.nextSibling())
                text += n.isElement() && n.toElement().localName() == u"br" ? QStringLiteral("\r\n")
                                                                            : n.toText().data();
            return text;
        };
        QCOMPARE(shown(prompt), want.text);
        const QList<QDomElement> choices =
            childElements(interaction, QStringLiteral("simpleChoice"));
        QCOMPARE(choices.size(), want.answers.size());
        // Gathers the identifiers of the choices whose fixture answer is right, in the order of
        // the answers. The comparison with the declared ones after the loop therefore checks their
        // order too.
        QStringList rightIds;
        QSet<QString> ids;
        for (int k = 0; k < choices.size(); ++k) {
            const QString id = choices[k].attribute(QStringLiteral("identifier"));
            // The declared response refers to choices by identifier alone, so two alike within an
            // item would make the right answer ambiguous.
            QVERIFY(!ids.contains(id));
            ids.insert(id);
            QCOMPARE(shown(choices[k]), want.answers[k].text);
            if (want.answers[k].right)
                rightIds << id;
        }
        QCOMPARE(correct, rightIds);
        // This standard template scores a response by comparing it with the declared correct one,
        // which is why the item needs RESPONSE, its correct values and SCORE under exactly these
        // names.
        QCOMPARE(item.firstChildElement(QStringLiteral("responseProcessing"))
                     .attribute(QStringLiteral("template")),
                 QStringLiteral("http://www.imsglobal.org/question/qti_v2p1/rptemplates/"
                                "match_correct"));
    }
}

// Validates the golden manifest with xmllint. --nonet forbids fetching anything over the network,
// so every schema the main one refers to has to be found locally.
void TestFormatChecks::qtiManifestSchema()
{
    const Run r =
        runTool(QStringLiteral("xmllint"),
                {QStringLiteral("--noout"), QStringLiteral("--nonet"), QStringLiteral("--schema"),
                 kTools + QStringLiteral("schemas/imscp_v1p1.xsd"),
                 kGolden + QStringLiteral("qti/imsmanifest.xml")});
    // Checked before the exit code, which tells nothing about the manifest when the program did
    // not start or did not end by itself.
    QVERIFY2(r.finished, "xmllint (scripts/setup installs it) did not run");
    QVERIFY2(r.exitCode == 0, r.err.constData());
    // xmllint reports on standard error even when all is well. Asking for its verdict makes sure a
    // validation took place, beyond the exit code of 0.
    QVERIFY2(r.err.contains("validates"), r.err.constData());
}

QTEST_GUILESS_MAIN(TestFormatChecks)
#include "tst_format_checks.moc"
