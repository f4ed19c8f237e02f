// The profile-file reader shared by language files and the settings file.
#include "profile.h"

#include <QTemporaryDir>
#include <QtTest>

class TestProfile : public QObject
{
    Q_OBJECT
private slots:
    void value_data();
    void value();
    void cutNeverSplitsCharacter_data();
    void cutNeverSplitsCharacter();
    void loadMissingFileIsEmpty();
    void loadReadsFileWithBom();
    void readStringDefault();
};

void TestProfile::value_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("section");
    QTest::addColumn<QString>("key");
    QTest::addColumn<bool>("found");
    QTest::addColumn<QString>("expected");

    const QString s = QStringLiteral("language");
    const QString k = QStringLiteral("Key");
    QTest::newRow("plain") << QByteArray("[language]\nKey=Value\n") << s << k << true << "Value";
    QTest::newRow("missing key") << QByteArray("[language]\nOther=Value\n") << s << k << false
                                 << "";
    QTest::newRow("missing section")
        << QByteArray("[tester]\nKey=Value\n") << s << k << false << "";
    QTest::newRow("before any section")
        << QByteArray("Key=Value\n[language]\n") << s << k << false << "";
    QTest::newRow("empty value") << QByteArray("[language]\nKey=\n") << s << k << true << "";
    QTest::newRow("key in small letters")
        << QByteArray("[language]\nkey=Value\n") << s << k << true << "Value";
    QTest::newRow("section in capitals")
        << QByteArray("[LANGUAGE]\nKey=Value\n") << s << k << true << "Value";
    QTest::newRow("blanks around header and key")
        << QByteArray("  [ language ]  \n\t Key \t= Value\n") << s << k << true << "Value";
    QTest::newRow("blanks and tabs trimmed")
        << QByteArray("[language]\nKey= \t two  words \t \n") << s << k << true << "two  words";
    QTest::newRow("first = splits")
        << QByteArray("[language]\nKey=a=b\n") << s << k << true << "a=b";
    QTest::newRow("double quotes keep blanks")
        << QByteArray("[language]\nKey= \"  inside  \" \n") << s << k << true << "  inside  ";
    QTest::newRow("single quotes")
        << QByteArray("[language]\nKey='quoted'\n") << s << k << true << "quoted";
    QTest::newRow("only one pair removed")
        << QByteArray("[language]\nKey=\"\"twice\"\"\n") << s << k << true << "\"twice\"";
    QTest::newRow("mixed quotes stay")
        << QByteArray("[language]\nKey=\"mixed'\n") << s << k << true << "\"mixed'";
    QTest::newRow("lone quote stays")
        << QByteArray("[language]\nKey=\"\n") << s << k << true << "\"";
    QTest::newRow("backslashes untouched")
        << QByteArray("[language]\nKey=a\\nb\\tc\n") << s << k << true << "a\\nb\\tc";
    QTest::newRow("CR LF line ends")
        << QByteArray("[language]\r\nKey=Value\r\nOther=x\r\n") << s << k << true << "Value";
    QTest::newRow("UTF-8 text") << QByteArray("[language]\nKey=Привет, Grüße\n") << s << k << true
                                << QString::fromUtf8("Привет, Grüße");
    QTest::newRow("non-Latin key") << QByteArray("[language]\nКлюч=да\n") << s
                                   << QString::fromUtf8("КЛЮЧ") << true << QString::fromUtf8("да");
    QTest::newRow("repeated key: first counts")
        << QByteArray("[language]\nKey=first\nKEY=second\n") << s << k << true << "first";
    QTest::newRow("repeated section: parts joined")
        << QByteArray("[language]\nOther=1\n[tester]\nKey=no\n[Language]\nKey=second part\n") << s
        << k << true << "second part";
    QTest::newRow("repeated section: first part counts")
        << QByteArray("[language]\nKey=first part\n[language]\nKey=second part\n") << s << k << true
        << "first part";
    QTest::newRow("line without = is passed over")
        << QByteArray("[language]\nKey\nKey=Value\n") << s << k << true << "Value";
    QTest::newRow("line without = is no key")
        << QByteArray("[language]\nKey\n") << s << k << false << "";
    QTest::newRow("comment line") << QByteArray("[language]\n; Key is commented\nKey=Value\n") << s
                                  << k << true << "Value";
    QTest::newRow("header without bracket")
        << QByteArray("[language\nKey=Value\n") << s << k << true << "Value";
    QTest::newRow("value cut at 2047 bytes")
        << (QByteArray("[language]\nKey=") + QByteArray(3000, 'x') + "\n") << s << k << true
        << QString(2047, u'x');
    QTest::newRow("cut after unquoting")
        << (QByteArray("[language]\nKey=\"") + QByteArray(2047, 'y') + "\"\n") << s << k << true
        << QString(2047, u'y');
}

void TestProfile::value()
{
    QFETCH(QByteArray, content);
    QFETCH(QString, section);
    QFETCH(QString, key);
    QFETCH(bool, found);
    QFETCH(QString, expected);

    const std::optional<QString> v = ProfileFile::fromBytes(content).value(section, key);
    QCOMPARE(v.has_value(), found);
    if (found)
        QCOMPARE(*v, expected);
}

// A value whose 2047th byte falls inside a character loses that whole character.
void TestProfile::cutNeverSplitsCharacter_data()
{
    QTest::addColumn<int>("asciiPrefix");
    QTest::addColumn<QByteArray>("character");
    QTest::addColumn<int>("expectedBytes");

    const QByteArray cyr = QString::fromUtf8("ж").toUtf8();            // 2 bytes
    const QByteArray euro = QString::fromUtf8("€").toUtf8();           // 3 bytes
    const QByteArray emoji = QString::fromUtf8("\U0001F600").toUtf8(); // 4 bytes
    QTest::newRow("2-byte split") << 2046 << cyr << 2046;
    QTest::newRow("2-byte fits") << 2045 << cyr << 2047;
    QTest::newRow("3-byte split in middle") << 2045 << euro << 2045;
    QTest::newRow("3-byte split at end") << 2046 << euro << 2046;
    QTest::newRow("4-byte split") << 2044 << emoji << 2044;
    QTest::newRow("4-byte fits") << 2043 << emoji << 2047;
}

void TestProfile::cutNeverSplitsCharacter()
{
    QFETCH(int, asciiPrefix);
    QFETCH(QByteArray, character);
    QFETCH(int, expectedBytes);

    QByteArray value = QByteArray(asciiPrefix, 'a');
    while (value.size() < 2100)
        value += character;
    const QString v =
        ProfileFile::fromBytes("[s]\nk=" + value + "\n").value("s", "k").value_or("missing");
    const QByteArray bytes = v.toUtf8();
    QCOMPARE(bytes.size(), expectedBytes);
    QCOMPARE(bytes, value.left(expectedBytes));
    QVERIFY(!v.contains(QChar::ReplacementCharacter));
}

void TestProfile::loadMissingFileIsEmpty()
{
    QTemporaryDir dir;
    const ProfileFile missing = ProfileFile::load(dir.filePath("none.ini"));
    QVERIFY(!missing.value("tester", "Language").has_value());
    // A folder cannot be read as a file.
    const ProfileFile folder = ProfileFile::load(dir.path());
    QVERIFY(!folder.value("tester", "Language").has_value());
}

void TestProfile::loadReadsFileWithBom()
{
    QTemporaryDir dir;
    const QString path = dir.filePath("with-bom.ini");
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write("\xEF\xBB\xBF[tester]\r\nLanguage=Deutsch\r\n");
    f.close();
    QCOMPARE(ProfileFile::load(path).value("tester", "Language"),
             std::optional<QString>("Deutsch"));
}

void TestProfile::readStringDefault()
{
    const ProfileFile p = ProfileFile::fromBytes("[tester]\nOneRight=\nViewList=False\n");
    QCOMPARE(p.readString("tester", "Language", "English (default)"), QString("English (default)"));
    QCOMPARE(p.readString("tester", "OneRight", "True"), QString());
    QCOMPARE(p.readString("Tester", "viewlist", "True"), QString("False"));
}

QTEST_APPLESS_MAIN(TestProfile)
#include "tst_profile.moc"
