// The golden QTI package: its manifest validated against the IMS content
// packaging schema (xmllint), and its items and assessment test checked field
// by field, as no QTI 2.1 schema is packaged for Debian or npm, against the
// fixture test as the editor's reader sees it.
#include "domelements.h"
#include "fixturequestions.h"
#include "testfiles.h"
#include "toolrun.h"

#include <QFile>
#include <QSet>
#include <QTest>

namespace
{

const QString kGolden = QStringLiteral(VORKEL_TEST_DATA "/golden/");
// The schemas, installed there by scripts/setup.
const QString kTools = QStringLiteral(VORKEL_FORMAT_TOOLS "/");

} // namespace

class TestFormatChecksQti : public QObject
{
    Q_OBJECT

private slots:
    void qtiItemsAndTest();
    void qtiManifestSchema();
};

void TestFormatChecksQti::qtiItemsAndTest()
{
    QString title;
    QList<PlainQuestion> expected = FixtureQuestions(QStringLiteral("export.xtest"), &title);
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
        const PlainQuestion& want = expected[i];
        const QDomDocument doc = ParseXml(ReadFileBytes(folder + itemHrefs[i]));
        const QDomElement item = doc.documentElement();
        QCOMPARE(item.namespaceURI(), qtiNs);
        QCOMPARE(item.localName(), QStringLiteral("assessmentItem"));
        QCOMPARE(item.attribute(QStringLiteral("identifier")), itemIds[i]);
        QCOMPARE(item.attribute(QStringLiteral("adaptive")), QStringLiteral("false"));
        QCOMPARE(item.attribute(QStringLiteral("timeDependent")), QStringLiteral("false"));
        QVERIFY(!item.attribute(QStringLiteral("title")).isEmpty());
        // The schema's order of an item's parts.
        QCOMPARE(ChildNames(item),
                 (QStringList{QStringLiteral("responseDeclaration"),
                              QStringLiteral("outcomeDeclaration"), QStringLiteral("itemBody"),
                              QStringLiteral("responseProcessing")}));
        const bool single = want.rightCount() == 1;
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
        QCOMPARE(shown(prompt), want.text);
        const QList<QDomElement> choices =
            ChildElements(interaction, QStringLiteral("simpleChoice"));
        QCOMPARE(choices.size(), want.answers.size());
        QStringList rightIds;
        QSet<QString> ids;
        for (int k = 0; k < choices.size(); ++k) {
            const QString id = choices[k].attribute(QStringLiteral("identifier"));
            QVERIFY(!ids.contains(id));
            ids.insert(id);
            QCOMPARE(shown(choices[k]), want.answers[k].text);
            if (want.answers[k].right)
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
    const ToolRun r =
        RunTool(QStringLiteral("xmllint"),
                {QStringLiteral("--noout"), QStringLiteral("--nonet"), QStringLiteral("--schema"),
                 kTools + QStringLiteral("schemas/imscp_v1p1.xsd"),
                 kGolden + QStringLiteral("qti/imsmanifest.xml")});
    QVERIFY2(r.finished, "xmllint (scripts/setup installs it) did not run");
    QVERIFY2(r.exitCode == 0, r.err.constData());
    QVERIFY2(r.err.contains("validates"), r.err.constData());
}

QTEST_GUILESS_MAIN(TestFormatChecksQti)
#include "tst_format_checks_qti.moc"
