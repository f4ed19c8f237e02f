// The remembered choices: defaults, how truth values are read, and writing.
#include "programfolder.h"
#include "settings.h"
#include "testfiles.h"

#include <QDir>
#include <QFile>
#include <QLocale>
#include <QTemporaryDir>
#include <QTest>

class TestSettings : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void noFileGivesDefaults();
    void truthValues_data();
    void truthValues();
    void languageAsWritten();
    void writesThreeKeysIntoNewFile();
    void writeKeepsOtherSectionsAndKeys();
    void writeFailureIsReported_data();
    void writeFailureIsReported();

private:
    std::unique_ptr<QTemporaryDir> m_dir;
    QString iniPath() const { return m_dir->filePath(QStringLiteral("vorkel.ini")); }
};

void TestSettings::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    SetProgramFolderForTesting(m_dir->path());
}

void TestSettings::cleanup()
{
    SetProgramFolderForTesting(QString());
    m_dir.reset();
}

void TestSettings::noFileGivesDefaults()
{
    QCOMPARE(SettingsFilePath(), AddTrailingDelimiter(m_dir->path()) + "vorkel.ini");
    const StartSettings start = ReadStartSettingsFile();
    QCOMPARE(start.oneRight, true);
    QCOMPARE(start.language, QStringLiteral("English (default)"));
    QCOMPARE(ReadViewListSetting(), true);
    QVERIFY(!QFile::exists(iniPath()));
}

void TestSettings::truthValues_data()
{
    QTest::addColumn<QByteArray>("value");
    QTest::addColumn<bool>("expected");

    // Numbers are read in the user's number format: build the fractions with the
    // locale's own decimal separator and with the other common one.
    const QByteArray dec = QLocale::system().decimalPoint().toUtf8();
    const QByteArray other = dec == "," ? "." : ",";

    QTest::newRow("0") << QByteArray("0") << false;
    QTest::newRow("1") << QByteArray("1") << true;
    QTest::newRow("-3") << QByteArray("-3") << true;
    QTest::newRow("0 with blanks") << QByteArray("  0  ") << false;
    QTest::newRow("true") << QByteArray("true") << true;
    QTest::newRow("TRUE") << QByteArray("TRUE") << true;
    QTest::newRow("FALSE") << QByteArray("FALSE") << false;
    QTest::newRow("fAlSe") << QByteArray("fAlSe") << false;
    QTest::newRow("quoted False") << QByteArray("\"False\"") << false;
    QTest::newRow("2.5 in the locale's format") << "2" + dec + "5" << true;
    QTest::newRow("0.0 in the locale's format") << "0" + dec + "0" << false;
    // Not a number here, and no truth word: the key's default.
    QTest::newRow("0.0 in the other format") << "0" + other + "0" << true;
    QTest::newRow("garbage") << QByteArray("maybe") << true;
    QTest::newRow("empty") << QByteArray("") << true;
    QTest::newRow("False with trailing text") << QByteArray("Falsely") << true;
}

void TestSettings::truthValues()
{
    QFETCH(QByteArray, value);
    QFETCH(bool, expected);
    // Both truth-valued keys follow the same rules and have the same default.
    QVERIFY(WriteFileBytes(iniPath(),
                           "[tester]\r\nOneRight=" + value + "\r\nViewList=" + value + "\r\n"));
    QCOMPARE(ReadStartSettingsFile().oneRight, expected);
    QCOMPARE(ReadViewListSetting(), expected);
}

void TestSettings::languageAsWritten()
{
    QVERIFY(
        WriteFileBytes(iniPath(), "[Tester]\nlanguage = 'Deutsch (Schweiz)' \nOneRight=False\n"));
    const StartSettings start = ReadStartSettingsFile();
    QCOMPARE(start.language, QStringLiteral("Deutsch (Schweiz)"));
    QCOMPARE(start.oneRight, false);
}

void TestSettings::writesThreeKeysIntoNewFile()
{
    QString error;
    QVERIFY2(WriteSettingsFile(false, true, QStringLiteral("Deutsch"), &error), qPrintable(error));
    QCOMPARE(ReadFileBytes(iniPath()),
             QByteArray("[tester]\nViewList=False\nOneRight=True\nLanguage=Deutsch\n"));
    QCOMPARE(ReadViewListSetting(), false);
    QCOMPARE(ReadStartSettingsFile().language, QStringLiteral("Deutsch"));
}

void TestSettings::writeKeepsOtherSectionsAndKeys()
{
    const QByteArray before = "; written by hand\r\n"
                              "[window]\r\nLeft=10\r\n\r\n"
                              "[TESTER]\r\noneright=0\r\nRecent=a.xtest\r\n\r\n"
                              "[plugins]\r\nLast=html\r\n";
    QVERIFY(WriteFileBytes(iniPath(), before));
    QString error;
    QVERIFY2(WriteSettingsFile(true, true, QStringLiteral("English (default)"), &error),
             qPrintable(error));
    QCOMPARE(ReadFileBytes(iniPath()),
             QByteArray("; written by hand\r\n"
                        "[window]\r\nLeft=10\r\n\r\n"
                        "[TESTER]\r\nOneRight=True\r\nRecent=a.xtest\r\n"
                        "ViewList=True\r\nLanguage=English (default)\r\n\r\n"
                        "[plugins]\r\nLast=html\r\n"));
}

void TestSettings::writeFailureIsReported_data()
{
    QTest::addColumn<QString>("programFolder");
    QTest::addColumn<bool>("iniIsFolder");
    QTest::newRow("vorkel.ini is a folder") << QString() << true;
    QTest::newRow("program folder under a regular file") << "plain.txt/bin" << false;
}

void TestSettings::writeFailureIsReported()
{
    QFETCH(QString, programFolder);
    QFETCH(bool, iniIsFolder);
    QVERIFY(WriteFileBytes(m_dir->filePath(QStringLiteral("plain.txt")), "x"));
    if (iniIsFolder)
        QVERIFY(QDir(m_dir->path()).mkdir(QStringLiteral("vorkel.ini")));
    if (!programFolder.isEmpty())
        SetProgramFolderForTesting(m_dir->filePath(programFolder));

    QString error;
    QVERIFY(!WriteSettingsFile(true, false, QStringLiteral("Deutsch"), &error));
    QVERIFY2(error.contains(SettingsFilePath()), qPrintable(error));
    // Reading the same place is no error: the defaults stand.
    QCOMPARE(ReadStartSettingsFile().oneRight, true);
}

QTEST_GUILESS_MAIN(TestSettings)
#include "tst_settings.moc"
