// Right flags: the words and numbers a file may mark an answer right or wrong
// with, read alone and through a file, and the words the writer uses.
#include "testfile/booltext.h"
#include "testfile/testfile.h"

#include <QLocale>
#include <QTest>

// Each row is checked along two paths with one expected value: TextToBool on the bare text, then
// ReadTestData on a one-answer document holding the same text. A change that lets the two disagree
// fails here.
class TestFileRightFlagsTest : public QObject
{
    Q_OBJECT

private slots:
    void rightFlags_data()
    {
        QTest::addColumn<QString>("flag");
        QTest::addColumn<int>("expected"); // 1 right, 0 wrong, -1 refused
        // Fractions are built with the system's decimal separator, so the row named "2.5" tests
        // "2,5" where that is a comma.
        const QString dp = QLocale::system().decimalPoint();
        QTest::newRow("True") << QStringLiteral("True") << 1;
        QTest::newRow("tRUE") << QStringLiteral("tRUE") << 1;
        QTest::newRow("false") << QStringLiteral("false") << 0;
        QTest::newRow("FALSE") << QStringLiteral("FALSE") << 0;
        QTest::newRow("1") << QStringLiteral("1") << 1;
        QTest::newRow("-1") << QStringLiteral("-1") << 1;
        QTest::newRow("2.5") << QStringLiteral("2") + dp + QStringLiteral("5") << 1;
        QTest::newRow("0") << QStringLiteral("0") << 0;
        QTest::newRow("0.0") << QStringLiteral("0") + dp + QStringLiteral("0") << 0;
        QTest::newRow("-0") << QStringLiteral("-0") << 0;
        QTest::newRow("leading zeros") << QStringLiteral("0000000000000000000000007") << 1;
        QTest::newRow("zeros") << QStringLiteral("000") << 0;
        QTest::newRow("padded number") << QStringLiteral("  7  ") << 1;
        QTest::newRow("exponent") << QStringLiteral("1e-3") << 1;
        QTest::newRow("zero exponent") << QStringLiteral("0E+99") << 0;
        QTest::newRow("huge") << QStringLiteral("1e999") << 1;
        // As a double, 1e-999 would underflow to 0 and count as wrong. The row demands right, so a
        // digit other than zero has to decide, whatever the exponent.
        QTest::newRow("tiny is not zero") << QStringLiteral("1e-999") << 1;
        QTest::newRow("yes") << QStringLiteral("yes") << -1;
        QTest::newRow("empty") << QString() << -1;
        // Blanks are accepted around a number, as in "  7  ", but not after a word.
        QTest::newRow("True with blank") << QStringLiteral("True ") << -1;
        QTest::newRow("two separators")
            << QStringLiteral("1") + dp + QStringLiteral("2") + dp + QStringLiteral("3") << -1;
        QTest::newRow("exponent without digits") << QStringLiteral("1e") << -1;
        QTest::newRow("hexadecimal") << QStringLiteral("0x1") << -1;
        QTest::newRow("Arabic-Indic digit") << QStringLiteral("١") << -1;
    }

    void rightFlags()
    {
        QFETCH(QString, flag);
        QFETCH(int, expected);
        const std::optional<bool> value = TextToBool(flag);
        // For -1 there must be no value at all; only 0 and 1 go on to the comparison of the value
        // itself.
        QCOMPARE(value.has_value(), expected >= 0);
        if (value)
            QCOMPARE(int(*value), expected);

        // The same through a file.
        QString escaped = flag;
        // The ampersand goes first: done second, it would turn the "&lt;" just made into
        // "&amp;lt;".
        escaped.replace(u'&', QStringLiteral("&amp;")).replace(u'<', QStringLiteral("&lt;"));
        const QByteArray xml = "<testing><quest questtext='Q'><answer><t>a</t><f>" +
                               escaped.toUtf8() + "</f></answer></quest></testing>";
        const TestFileRead read = ReadTestData(xml);
        if (expected < 0) {
            QCOMPARE(read.end, TestFileEnd::Failed);
            // The message must quote the flag as it stood in the file, so "True " keeps its blank
            // between the quotes.
            QCOMPARE(read.error, QStringLiteral("'%1' is not a valid boolean value").arg(flag));
        } else {
            QCOMPARE(read.end, TestFileEnd::Complete);
            QCOMPARE(read.quests[0].Answers[0].IsRight, expected == 1);
        }
    }

    void booleansAreWrittenAsWords()
    {
        QCOMPARE(BoolToText(true), QStringLiteral("True"));
        QCOMPARE(BoolToText(false), QStringLiteral("False"));
    }
};

QTEST_GUILESS_MAIN(TestFileRightFlagsTest)
#include "tst_testfile_rightflags.moc"
