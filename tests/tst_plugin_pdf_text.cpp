// Copy and search of the printed test, read back with poppler's pdftotext:
// the text under the glyphs is the characters the teacher typed, whatever
// glyphs the fonts drew them with (shaped Arabic letters, a CJK ideograph
// whose glyph a radical shares, an emoji beyond U+FFFF, ligatures).
#include "exportrun.h"
#include "testfile/testfile.h"

#include <QtTest>

#include <vector>

namespace
{

// Characters that a PDF's text gives back only when its character maps are
// read backwards from the fonts: presentation forms, ligatures, radicals,
// compatibility ideographs.
bool backwardsOnly(char32_t c)
{
    return (c >= 0xFB00 && c <= 0xFDFF) || (c >= 0xFE70 && c <= 0xFEFE) ||
           (c >= 0x2E80 && c <= 0x2FDF) || (c >= 0xF900 && c <= 0xFAFF);
}

// The text of the PDF's first page with the direction marks poppler adds
// taken out and runs of white space made single spaces.
QString copiedText(const QString& pdf)
{
    QProcess p;
    p.start(QStandardPaths::findExecutable(QStringLiteral("pdftotext")),
            {QStringLiteral("-l"), QStringLiteral("1"), pdf, QStringLiteral("-")});
    if (!p.waitForFinished(60000) || p.exitCode() != 0)
        return {};
    QString text = QString::fromUtf8(p.readAllStandardOutput());
    static const QRegularExpression marks(
        QStringLiteral("[\u200E\u200F\u202A-\u202E\u2066-\u2069]"));
    return text.remove(marks).simplified();
}

} // namespace

class TestPluginPdfText : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void copiedAsTyped_data();
    void copiedAsTyped();
};

void TestPluginPdfText::initTestCase()
{
    QVERIFY2(!QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty(),
             "pdftotext (poppler-utils, installed by scripts/setup) is needed");
}

void TestPluginPdfText::copiedAsTyped_data()
{
    QTest::addColumn<QString>("question");
    QTest::addColumn<QString>("answer");
    // fonts-noto-cjk and fonts-symbola, installed by scripts/setup, draw
    // the ideographs and the fox.
    QTest::newRow("Arabic letters, not their shaped forms")
        << QStringLiteral("ما هي عاصمة مصر؟") << QStringLiteral("القاهرة");
    QTest::newRow("ideographs whose glyphs radicals share")
        << QStringLiteral("日本的首都是哪里？") << QStringLiteral("东京");
    QTest::newRow("an emoji beyond U+FFFF")
        << QStringLiteral("Which animal is \U0001F98A?") << QStringLiteral("The fox \U0001F98A");
    QTest::newRow("German letters drawn as ligatures")
        << QStringLiteral("Wie heißt das Schiff, das auf dem Fluss fährt?")
        << QStringLiteral("Die Fähre");
    QTest::newRow("a typed ligature, superscript and sharp s stay")
        << QStringLiteral("Ist x² ein ﬁnaler Wert?") << QStringLiteral("Straße");
}

// One question with its answer exported, its text read back from the PDF:
// question and answer as typed, and nothing that only the fonts' maps read
// backwards would give.
void TestPluginPdfText::copiedAsTyped()
{
    QFETCH(QString, question);
    QFETCH(QString, answer);
    QTemporaryDir dir;
    TQuests quests;
    auto q = TQuest(question);
    auto a = TAnswer(answer);
    a.IsRight = true;
    q.appendAnswer(std::move(a));
    quests.push_back(std::move(q));
    const QString testFile = dir.filePath(QStringLiteral("typed.xtest"));
    const QString pdf = dir.filePath(QStringLiteral("typed.pdf"));
    QString error;
    QVERIFY2(WriteTestFile(testFile, QStringLiteral("Typed"), quests, &error), qPrintable(error));
    const ExportRun run =
        RunExport(QStringLiteral(VORKEL_PDF_PLUGIN), testFile, {QStringLiteral("-o"), pdf});
    QVERIFY2(run.finished && run.exitCode == 0, qPrintable(run.errorOutput));
    QCOMPARE(run.messages.size(), 1);
    QVERIFY2(!run.messages[0].contains(QStringLiteral("No font on this computer")),
             qPrintable(run.messages[0]));

    const QString copied = copiedText(pdf);
    QVERIFY2(copied.contains(question), qPrintable(copied));
    QVERIFY2(copied.contains(answer), qPrintable(copied));
    const QString typed = question + answer;
    for (const char32_t c : copied.toUcs4()) {
        QVERIFY2(
            !backwardsOnly(c) || typed.toUcs4().contains(c),
            qPrintable(QStringLiteral("U+%1 in: %2").arg(uint(c), 4, 16, QChar(u'0')).arg(copied)));
    }
}

QTEST_MAIN(TestPluginPdfText)
#include "tst_plugin_pdf_text.moc"
