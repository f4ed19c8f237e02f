// Right flags written as numbers follow the user's decimal separator: under a
// German locale "2,5" is a number and "2.5" is not.
#include "testfile/testfile.h"

#include <QCoreApplication>
#include <QLocale>
#include <QTest>

class TestFileLocaleTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { QCOMPARE(QLocale::system().decimalPoint(), QStringLiteral(",")); }

    void flags_data()
    {
        QTest::addColumn<QString>("flag");
        QTest::addColumn<int>("expected"); // 1 right, 0 wrong, -1 refused
        QTest::newRow("2,5") << QStringLiteral("2,5") << 1;
        QTest::newRow("0,0") << QStringLiteral("0,0") << 0;
        QTest::newRow("-0,5e2") << QStringLiteral("-0,5e2") << 1;
        QTest::newRow("2.5") << QStringLiteral("2.5") << -1;
        QTest::newRow("1.000 grouped") << QStringLiteral("1.000") << -1;
        QTest::newRow("wahr is no word for true") << QStringLiteral("wahr") << -1;
        QTest::newRow("TRUE") << QStringLiteral("TRUE") << 1;
    }

    void flags()
    {
        QFETCH(QString, flag);
        QFETCH(int, expected);
        const TestFileRead read = ReadTestData("<testing><quest questtext='Q'><a><t>x</t><f>" +
                                               flag.toUtf8() + "</f></a></quest></testing>");
        if (expected < 0) {
            QCOMPARE(read.end, TestFileEnd::Failed);
            QCOMPARE(read.error, QStringLiteral("'%1' is not a valid boolean value").arg(flag));
        } else {
            QVERIFY2(read.end == TestFileEnd::Complete, qPrintable(read.error));
            QCOMPARE(read.quests[0].Answers[0].IsRight, expected == 1);
        }
    }
};

int main(int argc, char* argv[])
{
    // The locale's name is all Qt needs; it brings its own locale data.
    qputenv("LC_ALL", "de_DE.UTF-8");
    QCoreApplication app(argc, argv);
    TestFileLocaleTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_testfile_locale.moc"
