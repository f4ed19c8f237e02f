// The QTI 1.2 package checked by readers of its own: the manifest validated
// against the IMS content packaging schema (xmllint); the assessment checked
// element by element against the structure the published QTI 1.2 ASI
// standard gives (no schema of it is packaged for Debian or npm), with its texts and
// Canvas's settings file against the fixture test; and every item's
// response processing evaluated here, by the QTI 1.2 scoring rules, for
// every choice a student can make: the full score for exactly the right
// answers and for no other choice. Then two exports of one test, whose
// identifiers must differ.
#include "domelements.h"
#include "fixturequestions.h"
#include "importcases.h"
#include "pluginexport.h"
#include "testfiles.h"
#include "toolrun.h"
#include "zipentries.h"

#include <QRegularExpression>
#include <QSet>
#include <QTest>

namespace
{

// Two sources feed these checks: package files stored under kGolden, and packages exported during
// the run through ExportCase. Both end up as a map from entry path to bytes, which readPackage
// follows from the manifest to the assessment and the settings, and itemsOf then lists the
// questions. The structure test compares the stored package with the fixture test, while the
// scoring test runs scoreOf, and through it holds, over freshly exported items. The helpers share
// no state, and a test that writes files owns the temporary folder they go into.
const QString kGolden = QStringLiteral(VORKEL_TEST_DATA "/golden/qti12/");
// The schemas, installed there by scripts/setup.
const QString kTools = QStringLiteral(VORKEL_FORMAT_TOOLS "/");
// The default namespace the assessment's root must declare; it is compared as an exact string.
const QString kAsi = QStringLiteral("http://www.imsglobal.org/xsd/ims_qtiasiv1p2");

// The QVERIFY2 checks leave only this function when they fail, so a caller carries on with its
// next line although the test is already marked as failed.
void validateManifest(const QString& path)
{
    // With --nonet nothing is fetched from the network, so whatever the schema imports has to be
    // found locally.
    const ToolRun r =
        RunTool(QStringLiteral("xmllint"),
                {QStringLiteral("--noout"), QStringLiteral("--nonet"), QStringLiteral("--schema"),
                 kTools + QStringLiteral("schemas/imscp_v1p1.xsd"), path});
    // Checked before the exit code, which means nothing when the tool could not be started.
    QVERIFY2(r.finished, "xmllint (scripts/setup installs it) did not run");
    QVERIFY2(r.exitCode == 0, r.err.constData());
    // xmllint reports the verdict on standard error, also when the file is valid, so the word is
    // looked for there and not in the standard output.
    QVERIFY2(r.err.contains("validates"), r.err.constData());
}

// The text an HTML mattext shows, for the texts this export writes: <br> a
// line break, the five references decoded.
QString shownHtml(const QString& html)
{
    // The XML parser has already removed one layer of escaping; what is decoded here is the HTML
    // inside the text. A line break becomes CR LF because that is how the test's own texts hold
    // it.
    QString text = html;
    text.replace(QStringLiteral("<br>"), QStringLiteral("\r\n"));
    text.replace(QStringLiteral("&lt;"), QStringLiteral("<"));
    text.replace(QStringLiteral("&gt;"), QStringLiteral(">"));
    text.replace(QStringLiteral("&quot;"), QStringLiteral("\""));
    text.replace(QStringLiteral("&#39;"), QStringLiteral("'"));
    // The ampersand has to come last. A text showing "&lt;" literally is written "&amp;lt;";
    // decoding &amp; first would turn it into "&lt;" and then, wrongly, into "<".
    return text.replace(QStringLiteral("&amp;"), QStringLiteral("&"));
}

QString htmlOf(const QDomElement& material)
{
    // A wrong texttype is only logged, since QVERIFY returns without a value and cannot be used in
    // a function that returns one. The text is decoded and compared either way.
    const QDomElement mattext = material.firstChildElement(QStringLiteral("mattext"));
    if (mattext.attribute(QStringLiteral("texttype")) != u"text/html")
        qWarning("a mattext that is not text/html");
    return shownHtml(mattext.text());
}

// Searches the item's label and entry pairs in order and returns the entry of the first whose
// label matches. An absent label gives a null string, which fails the caller's comparison with a
// type name and reads as 0 when taken as points.
QString metadata(const QDomElement& item, const QString& label)
{
    const QDomElement meta = item.firstChildElement(QStringLiteral("itemmetadata"))
                                 .firstChildElement(QStringLiteral("qtimetadata"));
    for (const QDomElement& f : ChildElements(meta, QStringLiteral("qtimetadatafield")))
        if (f.firstChildElement(QStringLiteral("fieldlabel")).text() == label)
            return f.firstChildElement(QStringLiteral("fieldentry")).text();
    return {};
}

// A conditionvar test, as QTI 1.2 defines it: varequal holds when the
// response holds the label, and, or and not combine, other always holds.
bool holds(const QDomElement& test, const QSet<QString>& chosen)
{
    // A respcondition without a conditionvar arrives here as a null element. Its name is empty, so
    // it falls through to the warning and does not hold.
    const QString name = test.localName();
    if (name == u"varequal")
        return chosen.contains(test.text().trimmed());
    if (name == u"other")
        return true;
    // The remaining tests are combinations, evaluated by recursion over their child elements.
    const QList<QDomElement> parts = ChildElements(test);
    // A not with no child, or with several, counts as not holding, so a malformed condition cannot
    // earn points by accident.
    if (name == u"not")
        return parts.size() == 1 && !holds(parts[0], chosen);
    // Without children an or is false, while the and below is true: each gives the neutral value
    // of its operation.
    if (name == u"or") {
        for (const QDomElement& p : parts)
            if (holds(p, chosen))
                return true;
        return false;
    }
    // The children of a conditionvar must all hold, so it is evaluated as an and. For right
    // answers a and c, varequal a, varequal c and a not around varequal b hold together for the
    // choice {a, c}, but not for {a} or {a, b, c}.
    if (name == u"and" || name == u"conditionvar") {
        for (const QDomElement& p : parts)
            if (!holds(p, chosen))
                return false;
        return true;
    }
    qWarning("a test this check does not know: %s", qPrintable(name));
    return false;
}

// The SCORE a choice earns: the respconditions in order, each that holds
// applying its setvar, processing ending after one whose continue is not
// "Yes" (QTI 1.2 defaults it to "No").
double scoreOf(const QDomElement& resprocessing, const QSet<QString>& chosen)
{
    double score = 0;
    for (const QDomElement& rc : ChildElements(resprocessing, QStringLiteral("respcondition"))) {
        // A condition that does not hold is passed over entirely: its continue attribute must not
        // end the processing.
        if (!holds(rc.firstChildElement(QStringLiteral("conditionvar")), chosen))
            continue;
        // All the setvars of a condition take effect before its continue is looked at. Starting
        // from 0, a Set of 100 followed by a Subtract of 25 would leave 75.
        for (const QDomElement& set : ChildElements(rc, QStringLiteral("setvar"))) {
            const double value = set.text().toDouble();
            const QString action = set.attribute(QStringLiteral("action"), QStringLiteral("Set"));
            // Every action other than Add and Subtract replaces the score, which covers Set, the
            // value assumed when the attribute is absent.
            score = action == u"Add"        ? score + value
                    : action == u"Subtract" ? score - value
                                            : value;
        }
        // An absent continue reads as a null string, which differs from "Yes" and so ends the
        // processing.
        if (rc.attribute(QStringLiteral("continue")) != u"Yes")
            break;
    }
    return score;
}

// The three parsed documents of one package. If the manifest has no resource of the assessment's
// type, assessmentPath stays empty and the other two documents stay null.
struct Package {
    QDomDocument manifest;
    QDomDocument assessment;
    QDomDocument meta;
    QString assessmentPath;
};

// The package's files as its manifest names them: the imsqti_xmlv1p2
// resource's file, and the settings file it depends on.
Package readPackage(const QMap<QString, QByteArray>& entries)
{
    Package p;
    p.manifest = ParseXml(entries.value(QStringLiteral("imsmanifest.xml")));
    const QDomElement resources =
        p.manifest.documentElement().firstChildElement(QStringLiteral("resources"));
    // All resources are indexed before any is followed, so a dependency is found whether it stands
    // before or after the resource that names it.
    QMap<QString, QDomElement> byId;
    for (const QDomElement& r : ChildElements(resources, QStringLiteral("resource")))
        byId.insert(r.attribute(QStringLiteral("identifier")), r);
    for (const QDomElement& r : byId) {
        if (r.attribute(QStringLiteral("type")) != u"imsqti_xmlv1p2")
            continue;
        p.assessmentPath =
            r.firstChildElement(QStringLiteral("file")).attribute(QStringLiteral("href"));
        // The href must equal an entry's path in the package exactly. An unknown path gives empty
        // bytes to parse, and the caller's checks on the content then fail.
        p.assessment = ParseXml(entries.value(p.assessmentPath));
        // The settings file is reached through the dependency's identifierref and then taken from
        // that resource's own href, not from a file element as for the assessment.
        const QDomElement meta = byId.value(r.firstChildElement(QStringLiteral("dependency"))
                                                .attribute(QStringLiteral("identifierref")));
        p.meta = ParseXml(entries.value(meta.attribute(QStringLiteral("href"))));
    }
    return p;
}

// Looks only into the first section of the first assessment; the structure test checks that there
// is no other child at either level.
QList<QDomElement> itemsOf(const Package& p)
{
    return ChildElements(p.assessment.documentElement()
                             .firstChildElement(QStringLiteral("assessment"))
                             .firstChildElement(QStringLiteral("section")),
                         QStringLiteral("item"));
}

// Runs the exporter plugin, writes the resulting archive into dir under the given name and reads
// its entries back. A failed export gives an empty map, so callers compare the number of items or
// entries before they rely on them.
QMap<QString, QByteArray> exported(const TQuests& questions, QTemporaryDir& dir,
                                   const QString& name, const QByteArray& title = "Title")
{
    const PluginExport e = ExportCase(QStringLiteral("qti12.xpl"), questions, false, title);
    if (!e.written)
        return {};
    return ZipEntries(WriteFileIn(dir, name, e.file));
}

} // namespace

// The structure test needs only stored files, scoring and identifiersPerExport work on fresh
// exports, and manifestSchema uses both. Qt Test calls scoring once for each row of scoring_data.
class TestFormatChecksQti12 : public QObject
{
    Q_OBJECT

private slots:
    void manifestSchema();
    void structure();
    void scoring_data();
    void scoring();
    void identifiersPerExport();
};

// Validates the stored manifest and one just exported. Identifiers change from export to export,
// so the fresh manifest puts values before the schema that the stored one does not have.
void TestFormatChecksQti12::manifestSchema()
{
    validateManifest(kGolden + QStringLiteral("imsmanifest.xml"));
    QTemporaryDir dir;
    const QMap<QString, QByteArray> entries =
        exported(CaseQuestions({QStringLiteral("One?|+a|-b")}), dir, QStringLiteral("one.zip"));
    // xmllint reads from a path, so the manifest is taken out of the archive and written as a file
    // of its own. If the export failed, that file is empty and does not validate.
    validateManifest(WriteFileIn(dir, QStringLiteral("manifest.xml"),
                                 entries.value(QStringLiteral("imsmanifest.xml"))));
}

// Each check leaves the test at the first mismatch. The size comparisons therefore protect the
// indexing that follows them: items against expected, and labels against the question's answers.
void TestFormatChecksQti12::structure()
{
    QString title;
    TQuests expected = FixtureQuestions(QStringLiteral("export.xtest"), &title);
    expected.removeAt(2); // no right answer: left out
    QMap<QString, QByteArray> entries;
    for (const QString& name :
         {QStringLiteral("imsmanifest.xml"), QStringLiteral("vorkel-PACKAGE/vorkel-PACKAGE.xml"),
          QStringLiteral("vorkel-PACKAGE/assessment_meta.xml")})
        entries.insert(name, ReadFileBytes(kGolden + name));
    // The map's keys are the paths inside the package, as in an exported archive, so the
    // manifest's references resolve the same way for both.
    const Package p = readPackage(entries);
    QCOMPARE(p.assessmentPath, QStringLiteral("vorkel-PACKAGE/vorkel-PACKAGE.xml"));

    // questestinterop holds one assessment (ident, title), which holds sections.
    const QDomElement root = p.assessment.documentElement();
    QCOMPARE(root.namespaceURI(), kAsi);
    QCOMPARE(root.localName(), QStringLiteral("questestinterop"));
    QCOMPARE(ChildNames(root), QStringList{QStringLiteral("assessment")});
    const QDomElement assessment = root.firstChildElement(QStringLiteral("assessment"));
    // A test without a title still needs one in the package, and both the assessment and the
    // settings must show the same replacement.
    const QString shownTitle = title.isEmpty() ? QStringLiteral("Untitled test") : title;
    QCOMPARE(assessment.attribute(QStringLiteral("title")), shownTitle);
    QVERIFY(!assessment.attribute(QStringLiteral("ident")).isEmpty());
    QCOMPARE(ChildNames(assessment), QStringList{QStringLiteral("section")});
    QVERIFY(!assessment.firstChildElement().attribute(QStringLiteral("ident")).isEmpty());

    const QList<QDomElement> items = itemsOf(p);
    QCOMPARE(items.size(), expected.size());
    for (int i = 0; i < items.size(); ++i) {
        const QDomElement& item = items[i];
        const TQuest& want = expected[i];
        QVERIFY(!item.attribute(QStringLiteral("ident")).isEmpty());
        // The order QTI 1.2 gives an item's parts.
        QCOMPARE(ChildNames(item),
                 (QStringList{QStringLiteral("itemmetadata"), QStringLiteral("presentation"),
                              QStringLiteral("resprocessing")}));
        const bool single = RightCount(want) == 1;
        // Compared as sets, so the order of the two answers does not matter, but case does. Two
        // answers that are both "True" make a set of one and do not qualify. If True and False are
        // both right, single is already false and the question counts as one with multiple
        // answers.
        const bool trueFalse = single && want.Answers.size() == 2 &&
                               QSet<QString>{want.Answers[0].Text, want.Answers[1].Text} ==
                                   QSet<QString>{QStringLiteral("True"), QStringLiteral("False")};
        QCOMPARE(metadata(item, QStringLiteral("question_type")),
                 trueFalse ? QStringLiteral("true_false_question")
                 : single  ? QStringLiteral("multiple_choice_question")
                           : QStringLiteral("multiple_answers_question"));
        QCOMPARE(metadata(item, QStringLiteral("points_possible")).toDouble(), 1.0);

        const QDomElement presentation = item.firstChildElement(QStringLiteral("presentation"));
        QCOMPARE(ChildNames(presentation),
                 (QStringList{QStringLiteral("material"), QStringLiteral("response_lid")}));
        QCOMPARE(htmlOf(presentation.firstChildElement(QStringLiteral("material"))), want.Text);
        const QDomElement response = presentation.firstChildElement(QStringLiteral("response_lid"));
        QCOMPARE(response.attribute(QStringLiteral("rcardinality")),
                 single ? QStringLiteral("Single") : QStringLiteral("Multiple"));
        QCOMPARE(ChildNames(response), QStringList{QStringLiteral("render_choice")});
        const QList<QDomElement> labels =
            ChildElements(response.firstChildElement(QStringLiteral("render_choice")),
                          QStringLiteral("response_label"));
        QCOMPARE(labels.size(), want.Answers.size());
        QSet<QString> right;
        QSet<QString> idents;
        for (int k = 0; k < labels.size(); ++k) {
            const QString ident = labels[k].attribute(QStringLiteral("ident"));
            // A repeated ident within a question would make two answers indistinguishable to
            // varequal, and the score could not depend on which was chosen.
            QVERIFY(!ident.isEmpty() && !idents.contains(ident));
            idents.insert(ident);
            QCOMPARE(htmlOf(labels[k].firstChildElement(QStringLiteral("material"))),
                     want.Answers[k].Text);
            // Labels and answers are matched by position, which the text comparison just above
            // confirms, so right holds the idents of exactly the right answers.
            if (want.Answers[k].IsRight)
                right.insert(ident);
        }
        // The score is declared, and the right answers earn its most.
        const QDomElement processing = item.firstChildElement(QStringLiteral("resprocessing"));
        QCOMPARE(ChildNames(processing).value(0), QStringLiteral("outcomes"));
        const QDomElement decvar = processing.firstChildElement(QStringLiteral("outcomes"))
                                       .firstChildElement(QStringLiteral("decvar"));
        QCOMPARE(decvar.attribute(QStringLiteral("varname")), QStringLiteral("SCORE"));
        QCOMPARE(decvar.attribute(QStringLiteral("maxvalue")), QStringLiteral("100"));
        // Only the full score is tried here; that other choices earn nothing is left to the
        // scoring test.
        QCOMPARE(scoreOf(processing, right), 100.0);
        for (const QDomElement& rc : ChildElements(processing, QStringLiteral("respcondition")))
            QCOMPARE(ChildNames(rc),
                     (QStringList{QStringLiteral("conditionvar"), QStringLiteral("setvar")}));
    }

    // Canvas's settings: the quiz's title and its points, one per question.
    const QDomElement quiz = p.meta.documentElement();
    QCOMPARE(quiz.localName(), QStringLiteral("quiz"));
    QCOMPARE(quiz.firstChildElement(QStringLiteral("title")).text(), shownTitle);
    // Every item was found above to be worth one point, so the total equals the number of
    // questions exported.
    QCOMPARE(quiz.firstChildElement(QStringLiteral("points_possible")).text().toDouble(),
             double(expected.size()));
}

// The written rows cover one, several and all answers right. "one answer" leaves only the empty
// choice as a wrong one, and "same texts" has a right and a wrong answer both reading "x", which
// only their idents tell apart.
void TestFormatChecksQti12::scoring_data()
{
    QTest::addColumn<TQuests>("questions");
    QTest::newRow("one right") << CaseQuestions({QStringLiteral("Q?|-a|+b|-c|-d")});
    QTest::newRow("several right") << CaseQuestions({QStringLiteral("Q?|+a|-b|+c|-d|+e")});
    QTest::newRow("all right") << CaseQuestions({QStringLiteral("Q?|+a|+b|+c")});
    QTest::newRow("true or false") << CaseQuestions({QStringLiteral("Q?|-True|+False")});
    QTest::newRow("one answer") << CaseQuestions({QStringLiteral("Q?|+only")});
    QTest::newRow("same texts") << CaseQuestions({QStringLiteral("Q?|+x|-x|+x")});
    QTest::newRow("random") << RandomQuestions(4242, 40);
}

void TestFormatChecksQti12::scoring()
{
    QFETCH(TQuests, questions);
    QTemporaryDir dir;
    const Package p = readPackage(exported(questions, dir, QStringLiteral("out.zip")));
    const QList<QDomElement> items = itemsOf(p);
    // Stops here if the export failed or dropped a question; otherwise items and questions would
    // no longer correspond by index.
    QCOMPARE(items.size(), questions.size());
    for (int i = 0; i < items.size(); ++i) {
        const QDomElement response = items[i]
                                         .firstChildElement(QStringLiteral("presentation"))
                                         .firstChildElement(QStringLiteral("response_lid"));
        const QList<QDomElement> labels =
            ChildElements(response.firstChildElement(QStringLiteral("render_choice")),
                          QStringLiteral("response_label"));
        QCOMPARE(labels.size(), questions[i].Answers.size());
        const bool multiple = response.attribute(QStringLiteral("rcardinality")) == u"Multiple";
        const QDomElement processing = items[i].firstChildElement(QStringLiteral("resprocessing"));
        // Bit k stands for answer k. For "Q?|+a|-b|+c|-d|+e" bits 0, 2 and 4 are set, which makes
        // 1 + 4 + 16 = 21.
        int rightMask = 0;
        for (int k = 0; k < labels.size(); ++k)
            rightMask |= questions[i].Answers[k].IsRight ? 1 << k : 0;
        // Every choice the response allows: any set of labels, or at most one.
        for (int mask = 0; mask < 1 << labels.size(); ++mask) {
            // Clearing the lowest set bit leaves something only if two or more were set: 6 & 5 is
            // 4, so that choice is skipped, while 4 & 3 is 0 and is tried. Mask 0, no answer
            // chosen, passes too, so four answers with a single response give five choices.
            if (!multiple && (mask & (mask - 1)) != 0)
                continue;
            QSet<QString> chosen;
            for (int k = 0; k < labels.size(); ++k)
                if (mask & (1 << k))
                    chosen.insert(labels[k].attribute(QStringLiteral("ident")));
            const double score = scoreOf(processing, chosen);
            // The failure message prints the mask in binary with the first answer as the rightmost
            // digit: 101 means the first and third answers.
            QVERIFY2(mask == rightMask ? score == 100 : score == 0,
                     qPrintable(QStringLiteral("question %1, choice %2: %3")
                                    .arg(i + 1)
                                    .arg(mask, 0, 2)
                                    .arg(score)));
        }
    }
}

// Exports the same questions twice, so any difference between the identifiers comes from the
// export itself and not from the content.
void TestFormatChecksQti12::identifiersPerExport()
{
    const TQuests questions =
        CaseQuestions({QStringLiteral("One?|+a|-b"), QStringLiteral("Two?|+a|+b|-c"),
                       QStringLiteral("Three?|-x|+y")});
    QTemporaryDir dir;
    QList<QSet<QString>> exports;
    for (int run = 0; run < 2; ++run) {
        const QMap<QString, QByteArray> entries =
            exported(questions, dir, QStringLiteral("export%1.zip").arg(run));
        // The manifest, the assessment and the settings. This also catches a failed export, whose
        // map is empty.
        QCOMPARE(entries.size(), 3);
        // Every identifier and ident of the package, once each, except the
        // response's, which every item names alike.
        QStringList ids;
        // The map runs through its entries in the order of their paths, and each document is
        // walked level by level. The order matters, because ids.value(1) below relies on the
        // manifest coming first, its root's identifier before those of its resources.
        for (const QByteArray& bytes : entries) {
            QList<QDomElement> open{ParseXml(bytes).documentElement()};
            while (!open.isEmpty()) {
                const QDomElement e = open.takeFirst();
                for (const QString& a : {QStringLiteral("identifier"), QStringLiteral("ident")})
                    if (e.hasAttribute(a) && e.localName() != u"response_lid")
                        ids << e.attribute(a);
                open << ChildElements(e);
            }
        }
        // manifest, 2 resources, settings; assessment, section, 3 items, 7 labels
        QCOMPARE(ids.size(), 1 + 2 + 1 + 2 + 3 + 7);
        QSet<QString> unique(ids.begin(), ids.end());
        // Of the 16 collected values 15 are distinct, since one is shared. Taking the shared one
        // out leaves 14, which is 16 - 2; one more repetition anywhere would leave 13.
        unique.remove(ids.value(1)); // the quiz's resource and its settings name the quiz alike
        QCOMPARE(unique.size(), ids.size() - 2);
        // An XML identifier may not start with a digit or contain a colon or a space, so a bare
        // number or a value in braces would be refused.
        static const QRegularExpression name(QStringLiteral("^[A-Za-z_][A-Za-z0-9._-]*$"));
        for (const QString& id : ids)
            QVERIFY2(name.match(id).hasMatch(), qPrintable(id));
        exports << QSet<QString>(ids.begin(), ids.end());
    }
    // No value at all may recur, down to the idents of single answers.
    QVERIFY(!exports[0].intersects(exports[1]));
}

// Nothing here opens a window, so the test runs with a core application and needs no display.
QTEST_GUILESS_MAIN(TestFormatChecksQti12)
#include "tst_format_checks_qti12.moc"
