// The profile-file reader shared by language files and the settings file.
#include "texts/profile.h"

#include <QTemporaryDir>
#include <QtTest>

#include <cstddef>

namespace
{

// The bytes of a literal with embedded NULs, without its terminating one.
template <std::size_t N> QByteArray Bytes(const char (&literal)[N])
{
    // N counts the NUL that the compiler appends, so N - 1 leaves just the written bytes. The size
    // has to be passed: QByteArray(literal) would stop at the first NUL, which in UTF-16 text is
    // right beside the first ASCII character.
    return QByteArray(literal, N - 1);
}

} // namespace

// Most tests hand bytes to ProfileFile::fromBytes and look one key up; the two load tests go
// through the disk. value() returns an optional, so a key that is absent and a key with an empty
// value can be told apart, and several tests depend on that difference.
class TestProfile : public QObject
{
    Q_OBJECT
private slots:
    void value_data();
    void value();
    void cutCountsCharacters_data();
    void cutCountsCharacters();
    void encoding_data();
    void encoding();
    void loadMissingFileIsEmpty();
    void loadReadsFileWithBom();
    void readStringDefault();
};

// Rows that expect no key still need a text in the last column, but it is not compared. Plain
// literals there become QStrings through Qt Test.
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
    // A key above the first header belongs to no section; it must not slip into the section that
    // follows.
    QTest::newRow("before any section")
        << QByteArray("Key=Value\n[language]\n") << s << k << false << "";
    // Found and empty, unlike the rows above that find nothing.
    QTest::newRow("empty value") << QByteArray("[language]\nKey=\n") << s << k << true << "";
    QTest::newRow("key in small letters")
        << QByteArray("[language]\nkey=Value\n") << s << k << true << "Value";
    QTest::newRow("section in capitals")
        << QByteArray("[LANGUAGE]\nKey=Value\n") << s << k << true << "Value";
    QTest::newRow("blanks around header and key")
        << QByteArray("  [ language ]  \n\t Key \t= Value\n") << s << k << true << "Value";
    // Blanks and tabs go from both ends, while the two blanks between the words stay.
    QTest::newRow("blanks and tabs trimmed")
        << QByteArray("[language]\nKey= \t two  words \t \n") << s << k << true << "two  words";
    QTest::newRow("first = splits")
        << QByteArray("[language]\nKey=a=b\n") << s << k << true << "a=b";
    // The blanks outside the quotes are trimmed first, then the quotes come off, and what they
    // enclosed is kept as it is.
    QTest::newRow("double quotes keep blanks")
        << QByteArray("[language]\nKey= \"  inside  \" \n") << s << k << true << "  inside  ";
    QTest::newRow("single quotes")
        << QByteArray("[language]\nKey='quoted'\n") << s << k << true << "quoted";
    // Of the two quotes at each end just the outer one goes, so ""twice"" gives "twice" with its
    // quotes.
    QTest::newRow("only one pair removed")
        << QByteArray("[language]\nKey=\"\"twice\"\"\n") << s << k << true << "\"twice\"";
    QTest::newRow("mixed quotes stay")
        << QByteArray("[language]\nKey=\"mixed'\n") << s << k << true << "\"mixed'";
    // A single quote is the first and the last character at once. It must not count as a pair, so
    // unquoting needs at least two characters.
    QTest::newRow("lone quote stays")
        << QByteArray("[language]\nKey=\"\n") << s << k << true << "\"";
    QTest::newRow("backslashes untouched")
        << QByteArray("[language]\nKey=a\\nb\\tc\n") << s << k << true << "a\\nb\\tc";
    QTest::newRow("CR LF line ends")
        << QByteArray("[language]\r\nKey=Value\r\nOther=x\r\n") << s << k << true << "Value";
    QTest::newRow("UTF-8 text") << QByteArray("[language]\nKey=Привет, Grüße\n") << s << k << true
                                << QString::fromUtf8("Привет, Grüße");
    // The file has the key with small letters and the lookup uses capitals: case is ignored beyond
    // ASCII as well.
    QTest::newRow("non-Latin key") << QByteArray("[language]\nКлюч=да\n") << s
                                   << QString::fromUtf8("КЛЮЧ") << true << QString::fromUtf8("да");
    QTest::newRow("repeated key: first counts")
        << QByteArray("[language]\nKey=first\nKEY=second\n") << s << k << true << "first";
    // [Language] continues [language] despite the section between them, and the Key=no in that
    // other section is not picked up.
    QTest::newRow("repeated section: parts joined")
        << QByteArray("[language]\nOther=1\n[tester]\nKey=no\n[Language]\nKey=second part\n") << s
        << k << true << "second part";
    QTest::newRow("repeated section: first part counts")
        << QByteArray("[language]\nKey=first part\n[language]\nKey=second part\n") << s << k << true
        << "first part";
    // The bare "Key" must not count as a first, empty entry, since the first entry of a key wins
    // over later ones.
    QTest::newRow("line without = is passed over")
        << QByteArray("[language]\nKey\nKey=Value\n") << s << k << true << "Value";
    QTest::newRow("line without = is no key")
        << QByteArray("[language]\nKey\n") << s << k << false << "";
    QTest::newRow("comment line") << QByteArray("[language]\n; Key is commented\nKey=Value\n") << s
                                  << k << true << "Value";
    QTest::newRow("header without bracket")
        << QByteArray("[language\nKey=Value\n") << s << k << true << "Value";
    QTest::newRow("value cut at 2047 characters")
        << (QByteArray("[language]\nKey=") + QByteArray(3000, 'x') + "\n") << s << k << true
        << QString(2047, u'x');
    // The quotes make the raw value 2049 characters long. Cut before unquoting, it would lose its
    // closing quote and come out as one quote and 2046 letters.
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
    // Without a value there is nothing to dereference, so the text is compared just when the row
    // expects one.
    if (found)
        QCOMPARE(*v, expected);
}

// The limit counts characters, whatever their length in UTF-8, and never leaves
// half of a character (a surrogate pair) or of a backslash-n line break.
void TestProfile::cutCountsCharacters_data()
{
    QTest::addColumn<QString>("prefix");
    QTest::addColumn<QString>("repeated"); // appended until the value is far too long
    QTest::addColumn<QString>("expected");

    const QString cyr = QString::fromUtf8("ж");            // 2 bytes in UTF-8
    const QString euro = QString::fromUtf8("€");           // 3 bytes
    const QString emoji = QString::fromUtf8("\U0001F600"); // 4 bytes, two UTF-16 units
    // 2047 of these are 4094 bytes, so a limit counted in bytes would keep only about half of
    // them.
    QTest::newRow("2-byte characters") << QString() << cyr << cyr.repeated(2047);
    QTest::newRow("3-byte characters") << QString() << euro << euro.repeated(2047);
    // Here the result is 4094 UTF-16 units long, so QString::size() is not the measure either: a
    // surrogate pair counts as one character.
    QTest::newRow("4-byte characters") << QString() << emoji << emoji.repeated(2047);
    // 2046 letters and one emoji make 2047 characters but 2048 UTF-16 units. A cut at 2047 units
    // would keep half of the pair.
    QTest::newRow("pair ends at the limit")
        << QString(2046, u'a') << emoji << QString(2046, u'a') + emoji;
    QTest::newRow("pair starts after the limit")
        << QString(2047, u'a') << emoji << QString(2047, u'a');
    // The backslash would be character 2047 and the n character 2048. As the pair does not fit,
    // both go and 2046 letters remain.
    QTest::newRow("line break escape across the limit")
        << QString(2046, u'a') << QStringLiteral("\\n") << QString(2046, u'a');
    // One letter fewer, and the escape takes up characters 2046 and 2047, so it stays whole.
    QTest::newRow("line break escape just inside")
        << QString(2045, u'a') << QStringLiteral("\\n") << QString(2045, u'a') + "\\n";
    // Character 2046 is a plain backslash and 2047 the one that begins the escape. Just the second
    // is dropped; the two together are not read as an escaped backslash.
    QTest::newRow("backslash before an escape across the limit")
        << QString(2045, u'a') + u'\\' << QStringLiteral("\\n") << QString(2045, u'a') + u'\\';
    // Only backslash-n is kept together. Before a t the backslash is an ordinary character and
    // stays as number 2047.
    QTest::newRow("other backslash at the limit")
        << QString(2046, u'a') << QStringLiteral("\\t") << QString(2046, u'a') + u'\\';
}

void TestProfile::cutCountsCharacters()
{
    QFETCH(QString, prefix);
    QFETCH(QString, repeated);
    QFETCH(QString, expected);

    QString value = prefix;
    // size() counts UTF-16 units, so 5000 of them are at least 2500 characters, above the limit of
    // 2047 even when all are surrogate pairs.
    while (value.size() < 5000)
        value += repeated;
    const QString v = ProfileFile::fromBytes("[s]\nk=" + value.toUtf8() + "\n")
                          .value("s", "k")
                          .value_or("missing");
    QCOMPARE(v, expected);
}

// Files that are not valid UTF-8 are read in the code page they name or that
// their text shows; UTF-8 and UTF-16 are known by their marks.
void TestProfile::encoding_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("expected"); // the value of key "k" in section "s"

    QTest::newRow("valid UTF-8 stays UTF-8")
        << QByteArray("[s]\nk=f\xC3\xBCr \xD0\x92\n") << QString::fromUtf8("für В");
    // The mark settles the encoding: the bad byte FC becomes U+FFFD, and no code page is tried
    // that would have read it as ü.
    QTest::newRow("UTF-8 mark with a bad byte stays UTF-8")
        << QByteArray("\xEF\xBB\xBF[s]\nk=f\xFCr\n") << QString::fromUtf8("f\uFFFDr");
    // В is U+0412, stored as 12 04 here and as 04 12 in the big-endian row. Bytes() is needed for
    // the zeros in between.
    QTest::newRow("UTF-16 little-endian with mark")
        << Bytes("\xFF\xFE[\0s\0]\0\n\0k\0=\0\x12\x04\n\0") << QString::fromUtf8("В");
    QTest::newRow("UTF-16 big-endian with mark")
        << Bytes("\xFE\xFF\0[\0s\0]\0\n\0k\0=\x04\x12\0\n") << QString::fromUtf8("В");
    // Without a mark, UTF-16 is known by the zero bytes of its ASCII characters.
    QTest::newRow("UTF-16 little-endian without mark")
        << Bytes("[\0s\0]\0\n\0k\0=\0\x12\x04\n\0") << QString::fromUtf8("В");
    QTest::newRow("UTF-16 big-endian without mark")
        << Bytes("\0[\0s\0]\0\n\0k\0=\x04\x12\0\n") << QString::fromUtf8("В");
    QTest::newRow("German in Latin-1 detected")
        << QByteArray("[s]\nk=Die Antwort f\xFCr die ausgew\xE4hlte Frage \xE4ndern\n")
        << QString::fromUtf8("Die Antwort für die ausgewählte Frage ändern");
    QTest::newRow("Russian in windows-1251 detected")
        << QByteArray("[s]\nk=\xC4\xEE\xE1\xE0\xE2\xE8\xF2\xFC \xE2\xEE\xEF\xF0\xEE\xF1 \xE2 "
                      "\xF1\xEF\xE8\xF1\xEE\xEA\n")
        << QString::fromUtf8("Добавить вопрос в список");
    // Bytes that detection alone reads as German (see above).
    QTest::newRow("code page named by Encoding beats detection")
        << QByteArray("[s]\nencoding = \"windows-1251\"\nk=Die Antwort f\xFCr die "
                      "ausgew\xE4hlte Frage \xE4ndern\n")
        << QString::fromUtf8("Die Antwort fьr die ausgewдhlte Frage дndern");
    // Encoding is looked for in the whole file, not just in the section that is read. In KOI8-R
    // the bytes FC and E4 are Э and Д, where detection would give ü and ä.
    QTest::newRow("Encoding in another section counts")
        << QByteArray("[meta]\nEncoding=KOI8-R\n[s]\nk=Die Antwort f\xFCr die "
                      "ausgew\xE4hlte Frage \xE4ndern\n")
        << QString::fromUtf8("Die Antwort fЭr die ausgewДhlte Frage Дndern");
    QTest::newRow("unknown Encoding falls back to detection")
        << QByteArray("[s]\nEncoding=no-such-code-page\nk=Die Antwort f\xFCr die "
                      "ausgew\xE4hlte Frage \xE4ndern\n")
        << QString::fromUtf8("Die Antwort für die ausgewählte Frage ändern");
    // EBCDIC would turn the file's own brackets and "=" into other letters.
    QTest::newRow("Encoding that is not ASCII-compatible falls back to detection")
        << QByteArray("[s]\nEncoding=IBM037\nk=Die Antwort f\xFCr die "
                      "ausgew\xE4hlte Frage \xE4ndern\n")
        << QString::fromUtf8("Die Antwort für die ausgewählte Frage ändern");
    // The bytes are valid UTF-8, and that outranks the named code page; windows-1251 would turn C3
    // BC into two characters.
    QTest::newRow("Encoding ignored in a UTF-8 file")
        << QByteArray("[s]\nEncoding=windows-1251\nk=f\xC3\xBCr\n") << QString::fromUtf8("für");
    // One byte beyond ASCII is too little for detection. 80 is the euro sign in windows-1252 but a
    // control character in Latin-1, so the row tells the two apart.
    QTest::newRow("nothing to judge: windows-1252")
        << QByteArray("[s]\nk=\x80 5\n") << QString::fromUtf8("€ 5");
}

void TestProfile::encoding()
{
    QFETCH(QByteArray, content);
    QFETCH(QString, expected);
    // The stand-by text "missing" appears in no row, so a file whose section or key was not
    // recognised fails the comparison visibly.
    QCOMPARE(ProfileFile::fromBytes(content).value("s", "k").value_or("missing"), expected);
}

// Loading reports no error: a path that cannot be read gives a profile in which lookups find
// nothing.
void TestProfile::loadMissingFileIsEmpty()
{
    QTemporaryDir dir;
    const ProfileFile missing = ProfileFile::load(dir.filePath("none.ini"));
    QVERIFY(!missing.value("tester", "Language").has_value());
    // A folder cannot be read as a file.
    const ProfileFile folder = ProfileFile::load(dir.path());
    QVERIFY(!folder.value("tester", "Language").has_value());
}

// If the three mark bytes stayed in front of the bracket, the header would not be recognised and
// Language would lie outside any section. The CR before each line feed must not end up in the
// value either.
void TestProfile::loadReadsFileWithBom()
{
    QTemporaryDir dir;
    const QString path = dir.filePath("with-bom.ini");
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write("\xEF\xBB\xBF[tester]\r\nLanguage=Deutsch\r\n");
    // Closing writes out what QFile still buffers; load() opens the same path on its own right
    // afterwards.
    f.close();
    QCOMPARE(ProfileFile::load(path).value("tester", "Language"),
             std::optional<QString>("Deutsch"));
}

// The default stands in for a key that is absent, not for one that is empty: OneRight= gives an
// empty string and not "True". The last lookup differs from the file in the case of both section
// and key.
void TestProfile::readStringDefault()
{
    const ProfileFile p = ProfileFile::fromBytes("[tester]\nOneRight=\nViewList=False\n");
    QCOMPARE(p.readString("tester", "Language", "English (default)"), QString("English (default)"));
    QCOMPARE(p.readString("tester", "OneRight", "True"), QString());
    QCOMPARE(p.readString("Tester", "viewlist", "True"), QString("False"));
}

// No application object is created, so what this test calls has to work without one.
QTEST_APPLESS_MAIN(TestProfile)
#include "tst_profile.moc"
