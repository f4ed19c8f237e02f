// The golden QTI package: its manifest validated against the IMS content
// packaging schema (xmllint), and its items and assessment test checked field
// by field, as no QTI 2.1 schema is packaged for Debian or npm, against the
// fixture test as the editor's reader sees it. Then two exports of one test,
// whose identifiers must differ, so that a bank that files items by
// identifier keeps them apart.
#include "domelements.h"
#include "fixturequestions.h"
#include "pluginexport.h"
#include "testfiles.h"
#include "toolrun.h"
#include "zipentries.h"

#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QTest>

namespace
{

const QString kGolden = QStringLiteral(VORKEL_TEST_DATA "/golden/");
// The schemas, installed there by scripts/setup.
const QString kTools = QStringLiteral(VORKEL_FORMAT_TOOLS "/");

// Validates an IMS manifest with xmllint against the content packaging schema.
void validateManifest(const QString& path)
{
    const ToolRun r =
        RunTool(QStringLiteral("xmllint"),
                {QStringLiteral("--noout"), QStringLiteral("--nonet"), QStringLiteral("--schema"),
                 kTools + QStringLiteral("schemas/imscp_v1p1.xsd"), path});
    QVERIFY2(r.finished, "xmllint (scripts/setup installs it) did not run");
    QVERIFY2(r.exitCode == 0, r.err.constData());
    QVERIFY2(r.err.contains("validates"), r.err.constData());
}

// The identifiers of the things a package holds (the manifest, its
// resources, the test and its parts, the items and their choices), not of
// the variables every item has (RESPONSE, SCORE).
QStringList packageIdentifiers(const QMap<QString, QByteArray>& entries)
{
    static const QSet<QString> things{
        QStringLiteral("manifest"),          QStringLiteral("resource"),
        QStringLiteral("assessmentTest"),    QStringLiteral("testPart"),
        QStringLiteral("assessmentSection"), QStringLiteral("assessmentItemRef"),
        QStringLiteral("assessmentItem"),    QStringLiteral("simpleChoice")};
    QStringList ids;
    for (const QByteArray& bytes : entries) {
        const QDomDocument doc = ParseXml(bytes);
        QList<QDomElement> open{doc.documentElement()};
        while (!open.isEmpty()) {
            const QDomElement e = open.takeFirst();
            if (things.contains(e.localName()))
                ids << e.attribute(QStringLiteral("identifier"));
            open << ChildElements(e);
        }
    }
    return ids;
}

} // namespace

class TestFormatChecksQti : public QObject
{
    Q_OBJECT

private slots:
    void qtiItemsAndTest();
    void qtiManifestSchema();
    void identifiersPerExport();
};

void TestFormatChecksQti::qtiItemsAndTest()
{
    QString title;
    TQuests expected = FixtureQuestions(QStringLiteral("export.xtest"), &title);
    expected.removeAt(2); // no right answer: left out
    const QString qtiNs = QStringLiteral("http://www.imsglobal.org/xsd/imsqti_v2p1");
    const QString folder = kGolden + QStringLiteral("qti/");

    // The manifest names the test and every item, and each file it names is there.
    const QDomDocument manifest =
        ParseXml(ReadFileBytes(folder + QStringLiteral("imsmanifest.xml")));
    const QDomElement resources =
        manifest.documentElement().firstChildElement(QStringLiteral("resources"));
    QStringList itemHrefs;
    QStringList itemIds;
    QStringList testDependencies;
    for (const QDomElement& r : ChildElements(resources, QStringLiteral("resource"))) {
        const QString href = r.attribute(QStringLiteral("href"));
        QVERIFY2(QFile::exists(folder + href), qPrintable(href));
        QCOMPARE(r.firstChildElement(QStringLiteral("file")).attribute(QStringLiteral("href")),
                 href);
        if (r.attribute(QStringLiteral("type")) == u"imsqti_test_xmlv2p1") {
            for (const QDomElement& d : ChildElements(r, QStringLiteral("dependency")))
                testDependencies << d.attribute(QStringLiteral("identifierref"));
        } else {
            QCOMPARE(r.attribute(QStringLiteral("type")), QStringLiteral("imsqti_item_xmlv2p1"));
            itemHrefs << href;
            itemIds << r.attribute(QStringLiteral("identifier"));
        }
    }
    QCOMPARE(itemHrefs.size(), expected.size());
    QCOMPARE(testDependencies, itemIds);

    // The assessment test lists the items in order, under the test's title.
    const QDomDocument test = ParseXml(ReadFileBytes(folder + QStringLiteral("test.xml")));
    const QDomElement root = test.documentElement();
    QCOMPARE(root.namespaceURI(), qtiNs);
    QCOMPARE(root.localName(), QStringLiteral("assessmentTest"));
    QCOMPARE(root.attribute(QStringLiteral("title")),
             title.isEmpty() ? QStringLiteral("Untitled test") : title);
    const QDomElement section = root.firstChildElement(QStringLiteral("testPart"))
                                    .firstChildElement(QStringLiteral("assessmentSection"));
    QStringList refs;
    for (const QDomElement& ref : ChildElements(section, QStringLiteral("assessmentItemRef"))) {
        refs << ref.attribute(QStringLiteral("href"));
        QCOMPARE(ref.attribute(QStringLiteral("identifier")), itemIds.value(refs.size() - 1));
    }
    QCOMPARE(refs, itemHrefs);

    for (int i = 0; i < itemHrefs.size(); ++i) {
        const TQuest& want = expected[i];
        const QDomDocument doc = ParseXml(ReadFileBytes(folder + itemHrefs[i]));
        const QDomElement item = doc.documentElement();
        QCOMPARE(item.namespaceURI(), qtiNs);
        QCOMPARE(item.localName(), QStringLiteral("assessmentItem"));
        QCOMPARE(item.attribute(QStringLiteral("identifier")), itemIds[i]);
        QCOMPARE(item.attribute(QStringLiteral("adaptive")), QStringLiteral("false"));
        QCOMPARE(item.attribute(QStringLiteral("timeDependent")), QStringLiteral("false"));
        QVERIFY(!item.attribute(QStringLiteral("title")).isEmpty());
        // The schema's order of an item's parts.
        QCOMPARE(
            ChildNames(item),
            (QStringList{QStringLiteral("responseDeclaration"),
                         QStringLiteral("outcomeDeclaration"), QStringLiteral("outcomeDeclaration"),
                         QStringLiteral("itemBody"), QStringLiteral("responseProcessing")}));
        const bool single = RightCount(want) == 1;
        const QDomElement response = item.firstChildElement(QStringLiteral("responseDeclaration"));
        QCOMPARE(response.attribute(QStringLiteral("identifier")), QStringLiteral("RESPONSE"));
        QCOMPARE(response.attribute(QStringLiteral("baseType")), QStringLiteral("identifier"));
        QCOMPARE(response.attribute(QStringLiteral("cardinality")),
                 single ? QStringLiteral("single") : QStringLiteral("multiple"));
        QStringList correct;
        for (const QDomElement& v :
             ChildElements(response.firstChildElement(QStringLiteral("correctResponse"))))
            correct << v.text();
        const QDomElement outcome = item.firstChildElement(QStringLiteral("outcomeDeclaration"));
        QCOMPARE(outcome.attribute(QStringLiteral("identifier")), QStringLiteral("SCORE"));
        QCOMPARE(outcome.attribute(QStringLiteral("baseType")), QStringLiteral("float"));
        // The best score match_correct can give, for players that show "x of
        // max" or apply a pass mark.
        const QDomElement best = outcome.nextSiblingElement(QStringLiteral("outcomeDeclaration"));
        QCOMPARE(best.attribute(QStringLiteral("identifier")), QStringLiteral("MAXSCORE"));
        QCOMPARE(best.attribute(QStringLiteral("baseType")), QStringLiteral("float"));
        QCOMPARE(best.firstChildElement(QStringLiteral("defaultValue"))
                     .firstChildElement(QStringLiteral("value"))
                     .text(),
                 QStringLiteral("1"));

        const QDomElement interaction = item.firstChildElement(QStringLiteral("itemBody"))
                                            .firstChildElement(QStringLiteral("choiceInteraction"));
        QCOMPARE(interaction.attribute(QStringLiteral("responseIdentifier")),
                 QStringLiteral("RESPONSE"));
        QCOMPARE(interaction.attribute(QStringLiteral("maxChoices")),
                 single ? QStringLiteral("1") : QStringLiteral("0"));
        const QDomElement prompt = interaction.firstChildElement(QStringLiteral("prompt"));
        // A line break is an XHTML br; compare with the editor's CR LF.
        const auto shown = [](const QDomElement& e) {
            QString text;
            for (QDomNode n = e.firstChild(); !n.isNull(); n = n.nextSibling())
                text += n.isElement() && n.toElement().localName() == u"br" ? QStringLiteral("\r\n")
                                                                            : n.toText().data();
            return text;
        };
        QCOMPARE(shown(prompt), want.Text);
        const QList<QDomElement> choices =
            ChildElements(interaction, QStringLiteral("simpleChoice"));
        QCOMPARE(choices.size(), want.Answers.size());
        QStringList rightIds;
        QSet<QString> ids;
        for (int k = 0; k < choices.size(); ++k) {
            const QString id = choices[k].attribute(QStringLiteral("identifier"));
            QVERIFY(!ids.contains(id));
            ids.insert(id);
            QCOMPARE(shown(choices[k]), want.Answers[k].Text);
            if (want.Answers[k].IsRight)
                rightIds << id;
        }
        QCOMPARE(correct, rightIds);
        QCOMPARE(item.firstChildElement(QStringLiteral("responseProcessing"))
                     .attribute(QStringLiteral("template")),
                 QStringLiteral("http://www.imsglobal.org/question/qti_v2p1/rptemplates/"
                                "match_correct"));
    }
}

void TestFormatChecksQti::qtiManifestSchema()
{
    validateManifest(kGolden + QStringLiteral("qti/imsmanifest.xml"));
}

void TestFormatChecksQti::identifiersPerExport()
{
    const TQuests questions =
        CaseQuestions({QStringLiteral("One?|+a|-b"), QStringLiteral("Two?|+a|+b|-c"),
                       QStringLiteral("Three?|-x|+y")});
    QTemporaryDir dir;
    QList<QStringList> exports;
    for (int run = 0; run < 2; ++run) {
        const PluginExport e = ExportCase(QStringLiteral("qti.xpl"), questions);
        QVERIFY(e.written);
        const QString zip = WriteFileIn(dir, QStringLiteral("export%1.zip").arg(run), e.file);
        const QMap<QString, QByteArray> entries = ZipEntries(zip);
        const QString manifest = WriteFileIn(dir, QStringLiteral("manifest%1.xml").arg(run),
                                             entries.value(QStringLiteral("imsmanifest.xml")));
        validateManifest(manifest);
        const QStringList ids = packageIdentifiers(entries);
        // manifest, 4 resources, test, part, section, 3 refs, 3 items, 7 choices
        QCOMPARE(ids.size(), 1 + 4 + 3 + 3 + 3 + 7);
        // Valid XML names, each thing's its own within an item's choices.
        static const QRegularExpression name(QStringLiteral("^[A-Za-z_][A-Za-z0-9._-]*$"));
        for (const QString& id : ids)
            QVERIFY2(name.match(id).hasMatch(), qPrintable(id));
        exports << ids;
    }
    for (const QString& id : exports[0])
        QVERIFY2(!exports[1].contains(id), qPrintable(id));
}

QTEST_GUILESS_MAIN(TestFormatChecksQti)
#include "tst_format_checks_qti.moc"
