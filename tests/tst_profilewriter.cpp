// Writing one key of a profile file leaves everything else as it was.
#include "testfiles.h"
#include "texts/profile.h"
#include "texts/profilewriter.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

// Calls WriteProfileString on files in a temporary folder, then compares the bytes left there or
// reads the value back through ProfileFile::load. Qt Test runs each slot that has a _data partner
// once per row of that partner's table, and QFETCH picks up the columns by name, so names and
// types must agree in both. The refused writes are checked for a false result, an error text and
// untouched file bytes. Each run makes its own QTemporaryDir, so no row depends on another.
class TestProfileWriter : public QObject
{
    Q_OBJECT
private slots:
    void writesOneKey_data();
    void writesOneKey();
    void valueReadsBackAsWritten_data();
    void valueReadsBackAsWritten();
    void unwritableTargetFails_data();
    void unwritableTargetFails();
    void rejectsLineBreakAndKeepsFile();
};

void TestProfileWriter::writesOneKey_data()
{
    QTest::addColumn<QByteArray>("before"); // "-" for no file at all
    QTest::addColumn<QString>("section");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QByteArray>("after");

    QTest::newRow("no file") << QByteArray("-") << "tester"
                             << "ViewList"
                             << "True" << QByteArray("[tester]\nViewList=True\n");
    // A file of zero bytes must end up the same as no file. Neither has a line end to follow, so
    // LF is expected.
    QTest::newRow("empty file") << QByteArray() << "tester"
                                << "ViewList"
                                << "True" << QByteArray("[tester]\nViewList=True\n");
    // ViewList also stands under [other], and earlier, so a search by key alone would change
    // "keep" instead of "False".
    QTest::newRow("replace keeps everything else, CR LF")
        << QByteArray("; remembered choices\r\n[other]\r\nViewList=keep\r\n\r\n[tester]\r\n"
                      "OneRight=1\r\nViewList=False\r\nLanguage=Deutsch\r\n")
        << "tester"
        << "ViewList"
        << "True"
        << QByteArray("; remembered choices\r\n[other]\r\nViewList=keep\r\n\r\n[tester]\r\n"
                      "OneRight=1\r\nViewList=True\r\nLanguage=Deutsch\r\n");
    // The header keeps its spelling and blanks, but the key's line is replaced whole: "viewlist =
    // False" becomes "ViewList=True", in the caller's spelling.
    QTest::newRow("names ignore letter case")
        << QByteArray("[ TESTER ]\nviewlist = False\n") << "tester"
        << "ViewList"
        << "True" << QByteArray("[ TESTER ]\nViewList=True\n");
    // The comment line counts as part of the section, so the key goes below it; the blank line
    // still parts it from [other].
    QTest::newRow("new key after the section's last line, before blank lines")
        << QByteArray("[tester]\r\nOneRight=True\r\n; end of tester\r\n\r\n[other]\r\na=b\r\n")
        << "tester"
        << "Language"
        << "Deutsch"
        << QByteArray("[tester]\r\nOneRight=True\r\n; end of tester\r\nLanguage=Deutsch\r\n\r\n"
                      "[other]\r\na=b\r\n");
    QTest::newRow("new key in a section on the last line without line end")
        << QByteArray("[tester]") << "tester"
        << "OneRight"
        << "False" << QByteArray("[tester]\nOneRight=False\n");
    // Without first ending the last line, the header would run into it as "x=1[tester]". The CR LF
    // of the first line is used for that and for both new lines.
    QTest::newRow("missing section appended, last line ended first")
        << QByteArray("[other]\r\nx=1") << "tester"
        << "OneRight"
        << "False" << QByteArray("[other]\r\nx=1\r\n[tester]\r\nOneRight=False\r\n");
    QTest::newRow("key before any section is not the section's")
        << QByteArray("ViewList=stray\n[tester]\n") << "tester"
        << "ViewList"
        << "False" << QByteArray("ViewList=stray\n[tester]\nViewList=False\n");
    QTest::newRow("same key in another section untouched")
        << QByteArray("[other]\nViewList=x\n[tester]\nViewList=y\n") << "tester"
        << "ViewList"
        << "True" << QByteArray("[other]\nViewList=x\n[tester]\nViewList=True\n");
    // The search must go on past [other]; stopping at the first part would add a second Language
    // below a=1.
    QTest::newRow("key found in the section's second part")
        << QByteArray("[tester]\na=1\n[other]\nb=2\n[tester]\nLanguage=Old\n") << "tester"
        << "Language"
        << "New" << QByteArray("[tester]\na=1\n[other]\nb=2\n[tester]\nLanguage=New\n");
    QTest::newRow("first of a repeated key is the one read and written")
        << QByteArray("[tester]\nOneRight=0\nOneRight=1\n") << "tester"
        << "OneRight"
        << "True" << QByteArray("[tester]\nOneRight=True\nOneRight=1\n");
    // The mark stands right before the bracket, so a header looked for at the very start of the
    // line would be missed and a second [tester] appended.
    QTest::newRow("byte-order mark kept, header behind it found")
        << QByteArray("\xEF\xBB\xBF[tester]\r\nOneRight=0\r\n") << "tester"
        << "OneRight"
        << "True" << QByteArray("\xEF\xBB\xBF[tester]\r\nOneRight=True\r\n");
    QTest::newRow("empty value") << QByteArray("[tester]\nLanguage=Deutsch\n") << "tester"
                                 << "Language" << QString() << QByteArray("[tester]\nLanguage=\n");
}

void TestProfileWriter::writesOneKey()
{
    QFETCH(QByteArray, before);
    QFETCH(QString, section);
    QFETCH(QString, key);
    QFETCH(QString, value);
    QFETCH(QByteArray, after);

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("vorkel.ini"));
    if (before != "-")
        QVERIFY(WriteFileBytes(path, before));
    QString error;
    QVERIFY2(WriteProfileString(path, section, key, value, &error), qPrintable(error));
    QCOMPARE(ReadFileBytes(path), after);
    // The optional tells a missing key from an empty value: for the "empty value" row a null
    // QString equals the empty one read back, while nullopt would fail.
    QCOMPARE(ProfileFile::load(path).value(section, key), std::optional<QString>(value));
}

void TestProfileWriter::valueReadsBackAsWritten_data()
{
    QTest::addColumn<QString>("value");
    QTest::newRow("plain") << "English (default)";
    // Only the value read back is compared, not the bytes, so these rows hold for whatever form
    // the writer gives blanks and quotes in the file.
    QTest::newRow("blanks at both ends") << "  padded\t";
    QTest::newRow("enclosed in double quotes") << "\"quoted\"";
    QTest::newRow("enclosed in single quotes") << "'quoted'";
    QTest::newRow("one quote only") << "\"open";
    QTest::newRow("non-ASCII") << QStringLiteral("Русский");
    // The line has to be split at its first equals sign: "Language=a=b" split at the last would
    // give the key "Language=a".
    QTest::newRow("equals sign") << "a=b";
}

void TestProfileWriter::valueReadsBackAsWritten()
{
    QFETCH(QString, value);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("vorkel.ini"));
    QString error;
    QVERIFY2(WriteProfileString(path, QStringLiteral("tester"), QStringLiteral("Language"), value,
                                &error),
             qPrintable(error));
    QCOMPARE(ProfileFile::load(path).value(QStringLiteral("tester"), QStringLiteral("Language")),
             std::optional<QString>(value));
}

void TestProfileWriter::unwritableTargetFails_data()
{
    QTest::addColumn<QString>("relativePath");
    // Paths that no user, root included, can write a file at.
    QTest::newRow("path is a folder") << "folder";
    QTest::newRow("folder under a regular file") << "plain.txt/vorkel.ini";
}

void TestProfileWriter::unwritableTargetFails()
{
    QFETCH(QString, relativePath);
    QTemporaryDir dir;
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("folder")));
    QVERIFY(WriteFileBytes(dir.filePath(QStringLiteral("plain.txt")), "plain\n"));

    const QString path = dir.filePath(relativePath);
    QString error;
    QVERIFY(!WriteProfileString(path, QStringLiteral("tester"), QStringLiteral("ViewList"),
                                QStringLiteral("True"), &error));
    // The message must contain the full path, so that a user can tell which file could not be
    // written.
    QVERIFY2(error.contains(path), qPrintable(error));
    QCOMPARE(ReadFileBytes(dir.filePath(QStringLiteral("plain.txt"))), QByteArray("plain\n"));
}

void TestProfileWriter::rejectsLineBreakAndKeepsFile()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("vorkel.ini"));
    QVERIFY(WriteFileBytes(path, "[tester]\nLanguage=Deutsch\n"));
    QString error;
    // Written as it is, this value would end its line after "two" and leave "lines" as a line of
    // its own.
    QVERIFY(!WriteProfileString(path, QStringLiteral("tester"), QStringLiteral("Language"),
                                QStringLiteral("two\r\nlines"), &error));
    QVERIFY(!error.isEmpty());
    QCOMPARE(ReadFileBytes(path), QByteArray("[tester]\nLanguage=Deutsch\n"));
}

// No widgets are used, so a QCoreApplication is enough and no display is needed. The moc output is
// included below because the Q_OBJECT class is defined in this source file.
QTEST_GUILESS_MAIN(TestProfileWriter)
#include "tst_profilewriter.moc"
