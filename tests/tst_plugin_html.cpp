// The page the shipped HTML plugin writes.
#include "htmlpage.h"

#include <QtTest>

#include <string>
#include <vector>

namespace
{

// A test built in plain data, as the plugin receives it.
struct PlainTest {
    std::vector<const char*> texts;
    std::vector<std::vector<VorkelAnswer>> answers;
    std::vector<VorkelQuestion> questions;
    VorkelTest test{};

    void add(const char* text, std::vector<VorkelAnswer> a)
    {
        texts.push_back(text);
        answers.push_back(std::move(a));
    }
    const VorkelTest& finish()
    {
        questions.clear();
        for (size_t i = 0; i < answers.size(); ++i)
            questions.push_back(VorkelQuestion{texts[i], uint32_t(answers[i].size()),
                                               answers[i].empty() ? nullptr : answers[i].data()});
        test.version = VORKEL_TEST_VERSION;
        test.question_count = uint32_t(questions.size());
        test.questions = questions.empty() ? nullptr : questions.data();
        return test;
    }
};

QString page(const VorkelTest& test, bool oneRight, const char* title)
{
    return QString::fromStdString(HtmlPage(test, oneRight, title, "Vorkel 1.0 beta 3"));
}

} // namespace

class TestPluginHtml : public QObject
{
    Q_OBJECT
private slots:
    void escaping_data();
    void escaping();
    void questionsAnswersAndKey();
    void emptyTestAndTitle();
    void severalRightAnswers();
};

void TestPluginHtml::escaping_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QByteArray>("html");
    QTest::newRow("plain") << QByteArray("Paris") << QByteArray("Paris");
    QTest::newRow("markup") << QByteArray("<b>a & \"b\" 'c'</b>")
                            << QByteArray("&lt;b&gt;a &amp; &quot;b&quot; &#39;c&#39;&lt;/b&gt;");
    QTest::newRow("CR LF, CR, LF") << QByteArray("1\r\n2\r3\n4") << QByteArray("1<br>2<br>3<br>4");
    QTest::newRow("UTF-8 untouched") << QByteArray("Тест €") << QByteArray("Тест €");
    QTest::newRow("empty") << QByteArray("") << QByteArray("");
}

void TestPluginHtml::escaping()
{
    QFETCH(QByteArray, text);
    QFETCH(QByteArray, html);
    QCOMPARE(QByteArray::fromStdString(HtmlText(text.constData())), html);
}

void TestPluginHtml::questionsAnswersAndKey()
{
    PlainTest t;
    t.add("Capital\r\nof France?", {{"Paris", 1}, {"Lyon", 0}, {"Nice", 0}});
    t.add("Trick", {{"<none>", 0}});
    const VorkelTest& test = t.finish();

    const QString radios = page(test, true, "Geo & more");
    QVERIFY(radios.contains(QStringLiteral("<title>Geo &amp; more</title>")));
    QVERIFY(radios.contains(QStringLiteral("data-key=\"100\"")));
    QVERIFY(radios.contains(QStringLiteral("data-key=\"0\"")));
    QVERIFY(radios.contains(QStringLiteral("Capital<br>of France?")));
    QVERIFY(radios.contains(QStringLiteral("&lt;none&gt;")));
    QCOMPARE(radios.count(QStringLiteral("type=\"radio\" name=\"q1\"")), 3);
    QCOMPARE(radios.count(QStringLiteral("type=\"radio\" name=\"q2\"")), 1);
    QVERIFY(!radios.contains(QStringLiteral("type=\"checkbox\"")));
    QVERIFY(radios.indexOf(QStringLiteral("Paris")) < radios.indexOf(QStringLiteral("Lyon")));
    QVERIFY(radios.indexOf(QStringLiteral("Lyon")) < radios.indexOf(QStringLiteral("Trick")));
    QVERIFY(radios.contains(QStringLiteral("function checkAnswers()")));

    const QString boxes = page(test, false, "Geo");
    QCOMPARE(boxes.count(QStringLiteral("type=\"checkbox\"")), 4);
    QVERIFY(!boxes.contains(QStringLiteral("type=\"radio\"")));
}

void TestPluginHtml::emptyTestAndTitle()
{
    PlainTest t;
    const QString html = page(t.finish(), true, "");
    QVERIFY(html.contains(QStringLiteral("<title>Self-test</title>")));
    QVERIFY(!html.contains(QStringLiteral("<li ")));
    QVERIFY(html.contains(QStringLiteral("Vorkel 1.0 beta 3")));
}

void TestPluginHtml::severalRightAnswers()
{
    PlainTest one;
    one.add("q1", {{"a", 1}, {"b", 0}});
    one.add("q2", {});
    QVERIFY(!HasSeveralRightAnswers(one.finish()));
    PlainTest two;
    two.add("q1", {{"a", 0}});
    two.add("q2", {{"a", 1}, {"b", 1}});
    QVERIFY(HasSeveralRightAnswers(two.finish()));
}

QTEST_GUILESS_MAIN(TestPluginHtml)
#include "tst_plugin_html.moc"
