// Loading the text table from language files.
#include "testfiles.h"
#include "texts/interlang.h"
#include "texts/interlangfile.h"
#include "texts/profile.h"

#include <QTemporaryDir>
#include <QtTest>

using Texts = QMap<QString, QString>;
// Lets a test column hold the map, because Qt Test passes column values through the meta-type
// system.
Q_DECLARE_METATYPE(Texts)

namespace
{

// The field name of a table row: its key, except for the two hints that are
// read from the keys of their captions.
QString fieldName(const TInterLang::Entry& e)
{
    // The member pointer tells the rows apart where the key cannot: the caption and its hint share
    // one key, so the key alone would give both rows the same name in the expected map.
    if (e.field == &TInterLang::HintMenuNew)
        return QStringLiteral("HintMenuNew");
    if (e.field == &TInterLang::HintMenuOpen)
        return QStringLiteral("HintMenuOpen");
    return QString::fromLatin1(e.key);
}

} // namespace

// Most tests write a small language file into a temporary directory, load it and compare the whole
// table, so a text that changes without being asked to is noticed as well as one that fails to
// change. The expected map names just the texts that differ from English. The line break rule is
// also tested on its own through ExpandLineBreaks, and complete files in 8-bit code pages are
// compared with the same files in UTF-8.
class TestInterLangFile : public QObject
{
    Q_OBJECT
private slots:
    void loadFromFile_data();
    void loadFromFile();
    void missingFileGivesDefaults();
    void lineBreaks_data();
    void lineBreaks();
    void eightBitFiles_data();
    void eightBitFiles();
};

void TestInterLangFile::loadFromFile_data()
{
    QTest::addColumn<QByteArray>("before"); // a language loaded first, if any
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<Texts>("expected"); // every other text keeps its English default

    const QByteArray none;
    // A value keeps at most 2047 characters; the rows with long values below probe both sides of
    // that limit.
    const QString text2047(2047, u'x');

    QTest::newRow("header only") << none << QByteArray("[language]\n") << Texts{};
    QTest::newRow("empty file") << none << QByteArray() << Texts{};
    // The key is known but stands under another section, so it must not be taken.
    QTest::newRow("no language section")
        << none << QByteArray("[tester]\nCaptionAddQuest=++Frage\n") << Texts{};
    // One line in the file fills two texts, because the hint's row carries the caption's key.
    QTest::newRow("shared key New") << none << QByteArray("[language]\nCaptionMenuNew=&Neu\n")
                                    << Texts{{"CaptionMenuNew", "&Neu"}, {"HintMenuNew", "&Neu"}};
    QTest::newRow("shared key Open")
        << none << QByteArray("[language]\nCaptionMenuOpen=&Öffnen...\n")
        << Texts{{"CaptionMenuOpen", "&Öffnen..."}, {"HintMenuOpen", "&Öffnen..."}};
    // An empty value counts as given: the text becomes empty and does not fall back to the
    // default, as it would for an absent key.
    QTest::newRow("empty value is empty text")
        << none << QByteArray("[language]\nCaptionSaveQuest=\n") << Texts{{"CaptionSaveQuest", ""}};
    QTest::newRow("same default, own values")
        << none << QByteArray("[language]\nCaptionSaveQuest=A\nCaptionSaveAnswer=B\n")
        << Texts{{"CaptionSaveQuest", "A"}, {"CaptionSaveAnswer", "B"}};
    QTest::newRow("key in small letters, section in capitals")
        << none << QByteArray("[LANGUAGE]\ncaptionaddquest=++Frage\n")
        << Texts{{"CaptionAddQuest", "++Frage"}};
    // The doubled backslash puts a real backslash and a letter into the file. The pairs with n and
    // N become CR LF, while the pair with t stays as two characters.
    QTest::newRow("backslash n, N and t")
        << none << QByteArray("[language]\nTextAlert2=one\\ntwo\\Nthree\\tfour\n")
        << Texts{{"TextAlert2", "one\r\ntwo\r\nthree\\tfour"}};
    // The file holds a, two backslashes, n, b and a last backslash. The second backslash joins the
    // n to make the break; the first and the last are plain text, as a backslash does not escape
    // another.
    QTest::newRow("backslash before the pair stays")
        << none << QByteArray("[language]\nTextAlert1=a\\\\nb\\\n")
        << Texts{{"TextAlert1", "a\\\r\nb\\"}};
    QTest::newRow("double quotes keep blanks")
        << none << QByteArray("[language]\nTextExitQuery=\"  Wirklich?  \"\n")
        << Texts{{"TextExitQuery", "  Wirklich?  "}};
    QTest::newRow("unquoted value trimmed")
        << none << QByteArray("[language]\nTextExitQuery=  Wirklich?  \n")
        << Texts{{"TextExitQuery", "Wirklich?"}};
    QTest::newRow("single quotes removed")
        << none << QByteArray("[language]\nTextExitQuery='Programm wirklich beenden?'\n")
        << Texts{{"TextExitQuery", "Programm wirklich beenden?"}};
    QTest::newRow("3000-character value cut")
        << none << (QByteArray("[language]\nCaptionMemo=") + QByteArray(3000, 'x') + "\n")
        << Texts{{"CaptionMemo", text2047}};
    // The limit counts characters, not bytes: this letter takes two bytes in UTF-8, so a cut at
    // 2047 bytes would keep only 1023 of them.
    QTest::newRow("3000 Cyrillic characters cut at 2047")
        << none << (QByteArray("[language]\nCaptionMemo=") + QByteArray("ж").repeated(3000) + "\n")
        << Texts{{"CaptionMemo", QString::fromUtf8("ж").repeated(2047)}};
    // After 2046 letters there is room for one more character, but the break needs two. Keeping
    // half of it would leave a stray backslash or CR at the end.
    QTest::newRow("line break at the cut dropped whole")
        << none << (QByteArray("[language]\nCaptionMemo=") + QByteArray(2046, 'x') + "\\nmore\n")
        << Texts{{"CaptionMemo", QString(2046, u'x')}};
    // Here 2045 letters and the two characters of the break make exactly 2047, so the break stays
    // and only the word after it goes.
    QTest::newRow("line break just inside the cut kept")
        << none << (QByteArray("[language]\nCaptionMemo=") + QByteArray(2045, 'x') + "\\nmore\n")
        << Texts{{"CaptionMemo", QString(2045, u'x') + "\r\n"}};
    QTest::newRow("unknown key ignored")
        << none << QByteArray("[language]\nCaptionNothing=x\nCMInstalledPlugins=<< Module >>\n")
        << Texts{{"CMInstalledPlugins", "<< Module >>"}};
    // The mark has to be removed before the section line is read, or the first line would not
    // begin with its bracket.
    QTest::newRow("UTF-8 with byte-order mark")
        << none << QByteArray("\xEF\xBB\xBF[language]\nCaptionlbQuests=Вопросы\n")
        << Texts{{"CaptionlbQuests", "Вопросы"}};
    // Each load starts again from the defaults: the caption and hint filled by A2 and the text
    // emptied by A must all be English again after B.
    QTest::newRow("A then B leaves nothing of A")
        << QByteArray("[language]\nCaptionAddQuest=A1\nCaptionMenuNew=A2\nCaptionMemo=A3\n"
                      "TextAlert4=\n")
        << QByteArray("[language]\nCaptionDelQuest=B1\nCaptionMemo=B3\n")
        << Texts{{"CaptionDelQuest", "B1"}, {"CaptionMemo", "B3"}};
    QTest::newRow("default language example")
        << none
        << QByteArray("[language]\n"
                      "CaptionAddQuest=++Frage\n"
                      "HintAddQuest=Eine Frage anfuegen (Ctrl+Q)\n"
                      "CaptionMenuNew=&Neu\n"
                      "CaptionMenuExit=&Beenden\n"
                      "TextExitQuery='Programm wirklich beenden?'\n"
                      "TextAlert2=Menuepunkt Optionen->Nur eine richtige Antwort\\nmuss markiert "
                      "sein!\n")
        << Texts{{"CaptionAddQuest", "++Frage"},
                 {"HintAddQuest", "Eine Frage anfuegen (Ctrl+Q)"},
                 {"CaptionMenuNew", "&Neu"},
                 {"HintMenuNew", "&Neu"},
                 {"CaptionMenuExit", "&Beenden"},
                 {"TextExitQuery", "Programm wirklich beenden?"},
                 {"TextAlert2",
                  "Menuepunkt Optionen->Nur eine richtige Antwort\r\nmuss markiert sein!"}};
}

void TestInterLangFile::loadFromFile()
{
    QFETCH(QByteArray, before);
    QFETCH(QByteArray, content);
    QFETCH(Texts, expected);

    QTemporaryDir dir;
    TInterLang lang;
    // An empty first content means no earlier load, so the row then tests a newly built object.
    if (!before.isEmpty())
        lang.LoadFromFile(WriteFileIn(dir, "A.lng", before));
    lang.LoadFromFile(WriteFileIn(dir, "B.lng", content));

    QStringList names;
    for (const TInterLang::Entry& e : TInterLang::Table()) {
        const QString name = fieldName(e);
        names << name;
        // A name absent from the map falls back to the row's English default, so an empty map
        // expects the whole table unchanged.
        const QString want = expected.value(name, QString::fromUtf8(e.englishDefault));
        if (lang.*e.field != want)
            QFAIL(qPrintable(
                QString("%1: got \"%2\", expected \"%3\"").arg(name, lang.*e.field, want)));
    }
    // The loop above only looks up names it meets in the table. A misspelt name in a data row
    // would never be asked for, so it is caught here.
    for (const QString& name : expected.keys())
        QVERIFY2(names.contains(name), qPrintable(name));
}

void TestInterLangFile::missingFileGivesDefaults()
{
    QTemporaryDir dir;
    TInterLang lang;
    // Loading a real file first gives the failed load something to undo; on a new object the
    // defaults would be there anyway.
    lang.LoadFromFile(WriteFileIn(dir, "A.lng", "[language]\nCaptionAddQuest=A\nTextAbout=B\n"));
    lang.LoadFromFile(dir.filePath("missing.lng"));
    const TInterLang english;
    for (const TInterLang::Entry& e : TInterLang::Table())
        QCOMPARE(lang.*e.field, english.*e.field);
}

void TestInterLangFile::lineBreaks_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");
    QTest::newRow("none") << "plain"
                          << "plain";
    QTest::newRow("small and capital") << "a\\nb\\Nc"
                                       << "a\r\nb\r\nc";
    QTest::newRow("at the ends") << "\\nx\\n"
                                 << "\r\nx\r\n";
    QTest::newRow("other escapes stay") << "\\t\\r\\\\"
                                        << "\\t\\r\\\\";
    QTest::newRow("backslash before pair") << "\\\\n"
                                           << "\\\r\n";
    QTest::newRow("trailing backslash") << "x\\"
                                        << "x\\";
    // After the first pair come two backslashes and N: the first is kept as text, the second opens
    // the next break.
    QTest::newRow("no overlap") << "\\n\\\\N"
                                << "\r\n\\\r\n";
}

void TestInterLangFile::lineBreaks()
{
    QFETCH(QString, text);
    QFETCH(QString, expected);
    QCOMPARE(ExpandLineBreaks(text), expected);
    // A missing key gives the default, which passes through the same rule.
    QCOMPARE(ReadLanguageText(ProfileFile::fromBytes("[language]\n"), "CaptionMemo", text),
             expected);
}

// Whole language files written in an 8-bit code page read exactly like their
// UTF-8 originals, without the user naming the code page.
void TestInterLangFile::eightBitFiles_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("utf8Original");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("expected");

    // VORKEL_TEST_DATA has to be defined as a string literal, since it is joined to the folder
    // name when the file is compiled.
    const QString data = QStringLiteral(VORKEL_TEST_DATA "/lang/");
    QTest::newRow("German in Latin-1")
        << data + "deutsch-latin1.lng" << data + "deutsch-utf8.lng"
        << "HintAddAnswer"
        << QString::fromUtf8("Eine Antwort zur ausgewählten Frage hinzufügen (Ctrl+A)");
    QTest::newRow("Russian in windows-1251")
        << data + "russian-cp1251.lng" << data + "russian-utf8.lng"
        << "CaptionAddQuest" << QString::fromUtf8("++Вопрос");
    // The file is compared with itself here, so the expected text of the one key is what shows
    // that UTF-8 was not taken for an 8-bit code page.
    QTest::newRow("German in UTF-8 stays UTF-8")
        << data + "deutsch-utf8.lng" << data + "deutsch-utf8.lng"
        << "CaptionSaveQuest" << QString::fromUtf8("Ändern");
    QTest::newRow("Russian in UTF-8 stays UTF-8")
        << data + "russian-utf8.lng" << data + "russian-utf8.lng"
        << "CaptionAddQuest" << QString::fromUtf8("++Вопрос");
}

void TestInterLangFile::eightBitFiles()
{
    QFETCH(QString, file);
    QFETCH(QString, utf8Original);
    QFETCH(QString, key);
    QFETCH(QString, expected);

    TInterLang lang;
    lang.LoadFromFile(file);
    TInterLang original;
    original.LoadFromFile(utf8Original);
    const TInterLang english;
    int translated = 0;
    for (const TInterLang::Entry& e : TInterLang::Table()) {
        QCOMPARE(lang.*e.field, original.*e.field);
        // A replacement character is the mark a decoder leaves for bytes it could not read.
        // Letters from a wrong code page leave none, and the comparison with the UTF-8 file
        // catches those.
        QVERIFY2(!(lang.*e.field).contains(QChar::ReplacementCharacter), e.key);
        translated += lang.*e.field != english.*e.field ? 1 : 0;
        // fieldName gives each row its own name, so the expected text is checked against one field
        // even where two rows share a key.
        if (fieldName(e) == key)
            QCOMPARE(lang.*e.field, expected);
    }
    // The fixtures translate the whole table, so a file read as empty cannot pass.
    QVERIFY2(translated > 40, qPrintable(QString::number(translated)));
}

QTEST_APPLESS_MAIN(TestInterLangFile)
#include "tst_interlangfile.moc"
