// The remembered choices: defaults, how truth values are read, and writing.
#include "program/programfolder.h"
#include "program/programpaths.h"
#include "testfiles.h"
#include "texts/settings.h"

#include <QByteArrayList>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QScopeGuard>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <QTest>

#include <sys/inotify.h>
#include <unistd.h>

// Checks how the view list, one-right and language choices get their defaults, are read from
// vorkel.ini and are written back without disturbing the rest of it. Qt runs init before and
// cleanup after each test and each data row, so every run starts with an empty program folder and
// an empty home. A test puts an ini file in place, reads or writes through m_paths, then compares
// the values or the file's exact bytes. Tests that act as an installed program clear
// programFolderWritable, which moves writing to the user's file and lets its keys win.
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
    void writeKeepsTheFileEncoding_data();
    void writeKeepsTheFileEncoding();
    void threeKeysInOneReplacement();
    void writeFailureIsReported_data();
    void writeFailureIsReported();

    // An installed, read-only program folder.
    void installedWritesToUserFolder();
    void installedReadsUserKeysFirst_data();
    void installedReadsUserKeysFirst();
    void writableFolderIgnoresUserFile();

private:
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<QTemporaryDir> m_home;
    // The program kept in m_dir, its user's folders in m_home.
    ProgramPaths m_paths;
    // Spelled out here and not taken from m_paths, so a changed folder or file name in the program
    // fails the comparisons. It must fit the XDG_CONFIG_HOME that init sets.
    QString userIniPath() const
    {
        return m_home->filePath(QStringLiteral("config/vorkel/vorkel.ini"));
    }
    QString iniPath() const { return m_dir->filePath(QStringLiteral("vorkel.ini")); }
};

void TestSettings::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    // The user's folders, so that no test touches the real ones.
    m_home = std::make_unique<QTemporaryDir>();
    QVERIFY(m_home->isValid());
    // Set before ProgramPathsIn is called, so that the temporary folders are found whether they
    // are looked up at once or later.
    qputenv("XDG_CONFIG_HOME", m_home->filePath(QStringLiteral("config")).toLocal8Bit());
    qputenv("XDG_DATA_HOME", m_home->filePath(QStringLiteral("data")).toLocal8Bit());
    m_paths = ProgramPathsIn(m_dir->path());
}

void TestSettings::cleanup()
{
    m_dir.reset();
    m_home.reset();
}

void TestSettings::noFileGivesDefaults()
{
    QCOMPARE(SettingsFilePath(m_paths), AddTrailingDelimiter(m_dir->path()) + "vorkel.ini");
    const StartSettings start = ReadStartSettingsFile(m_paths);
    QCOMPARE(start.oneRight, true);
    QCOMPARE(start.language, QStringLiteral("English (default)"));
    QCOMPARE(ReadViewListSetting(m_paths), true);
    QVERIFY(!QFile::exists(iniPath()));
}

void TestSettings::truthValues_data()
{
    QTest::addColumn<QByteArray>("value");
    QTest::addColumn<bool>("expected");

    // Numbers are read in the user's number format: build the fractions with the
    // locale's own decimal separator and with the other common one.
    const QByteArray dec = QLocale::system().decimalPoint().toUtf8();
    // With "." as the separator the rows below read 2.5, 0.0 and 0,0; with "," they read 2,5, 0,0
    // and 0.0. The expected results stay the same in both cases.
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
    // The whole value has to be the word. A beginning that matches is not enough, so the default
    // true stands.
    QTest::newRow("False with trailing text") << QByteArray("Falsely") << true;
}

void TestSettings::truthValues()
{
    QFETCH(QByteArray, value);
    QFETCH(bool, expected);
    // Both truth-valued keys follow the same rules and have the same default.
    QVERIFY(WriteFileBytes(iniPath(),
                           "[tester]\r\nOneRight=" + value + "\r\nViewList=" + value + "\r\n"));
    QCOMPARE(ReadStartSettingsFile(m_paths).oneRight, expected);
    QCOMPARE(ReadViewListSetting(m_paths), expected);
}

void TestSettings::languageAsWritten()
{
    // The section and key differ in case from the written form, blanks surround the equals sign
    // and single quotes enclose the value. None of this may end up in the language, while the
    // brackets inside belong to it.
    QVERIFY(
        WriteFileBytes(iniPath(), "[Tester]\nlanguage = 'Deutsch (Schweiz)' \nOneRight=False\n"));
    const StartSettings start = ReadStartSettingsFile(m_paths);
    QCOMPARE(start.language, QStringLiteral("Deutsch (Schweiz)"));
    QCOMPARE(start.oneRight, false);
}

void TestSettings::writesThreeKeysIntoNewFile()
{
    QString error;
    // The view list flag comes first, then one right: false, true gives ViewList=False and
    // OneRight=True. Both are bool, so swapping them compiles; the different values here make a
    // swap visible.
    QVERIFY2(WriteSettingsFile(m_paths, false, true, QStringLiteral("Deutsch"), &error),
             qPrintable(error));
    QCOMPARE(ReadFileBytes(iniPath()),
             QByteArray("[tester]\nViewList=False\nOneRight=True\nLanguage=Deutsch\n"));
    QCOMPARE(ReadViewListSetting(m_paths), false);
    QCOMPARE(ReadStartSettingsFile(m_paths).language, QStringLiteral("Deutsch"));
}

void TestSettings::writeKeepsOtherSectionsAndKeys()
{
    const QByteArray before = "; written by hand\r\n"
                              "[window]\r\nLeft=10\r\n\r\n"
                              "[TESTER]\r\noneright=0\r\nRecent=a.xtest\r\n\r\n"
                              "[plugins]\r\nLast=html\r\n";
    QVERIFY(WriteFileBytes(iniPath(), before));
    QString error;
    QVERIFY2(WriteSettingsFile(m_paths, true, true, QStringLiteral("English (default)"), &error),
             qPrintable(error));
    // A key that exists is replaced where it stands and takes the written spelling, so oneright=0
    // becomes OneRight=True above Recent. Missing keys go after the section's last key and before
    // the blank line that parts it from [plugins]. The header keeps its case, and the new lines
    // take the file's CR LF.
    QCOMPARE(ReadFileBytes(iniPath()),
             QByteArray("; written by hand\r\n"
                        "[window]\r\nLeft=10\r\n\r\n"
                        "[TESTER]\r\nOneRight=True\r\nRecent=a.xtest\r\n"
                        "ViewList=True\r\nLanguage=English (default)\r\n\r\n"
                        "[plugins]\r\nLast=html\r\n"));
}

// The file is written in the encoding it was read in: a UTF-16 file stays
// UTF-16 (with its mark if it had one), an 8-bit file keeps its code page,
// unless a value needs characters the code page lacks.
void TestSettings::writeKeepsTheFileEncoding_data()
{
    QTest::addColumn<QByteArray>("encoding"); // a Qt encoding name; "+" adds the mark
    QTest::addColumn<QString>("language");
    QTest::addColumn<QByteArray>("writtenIn");
    const QString spanish = QStringLiteral("Español");
    QTest::newRow("UTF-16LE with mark") << QByteArray("UTF-16LE+") << spanish << QByteArray();
    QTest::newRow("UTF-16BE with mark") << QByteArray("UTF-16BE+") << spanish << QByteArray();
    // With neither a mark nor an Encoding key, the bytes of the text are all the reader has to
    // tell UTF-16 and its byte order.
    QTest::newRow("UTF-16LE without mark") << QByteArray("UTF-16LE") << spanish << QByteArray();
    QTest::newRow("UTF-16BE without mark") << QByteArray("UTF-16BE") << spanish << QByteArray();
    QTest::newRow("UTF-8 with mark") << QByteArray("UTF-8+") << spanish << QByteArray();
    QTest::newRow("windows-1252") << QByteArray("windows-1252") << spanish << QByteArray();
    QTest::newRow("windows-1251") << QByteArray("windows-1251") << QStringLiteral("Русский язык")
                                  << QByteArray();
    // windows-1252 has no Cyrillic letters, so keeping it would lose the name. The file changes to
    // UTF-8 as a whole, including the é already in it.
    QTest::newRow("a language the code page lacks")
        << QByteArray("windows-1252") << QStringLiteral("Русский язык") << QByteArray("UTF-8");
}

void TestSettings::writeKeepsTheFileEncoding()
{
    QFETCH(QByteArray, encoding);
    QFETCH(QString, language);
    QFETCH(QByteArray, writtenIn);
    const bool mark = encoding.endsWith('+');
    if (mark)
        encoding.chop(1);
    const auto encode = [](const QByteArray& name, bool withMark, const QString& text) {
        QStringEncoder encoder(name.constData(), withMark ? QStringConverter::Flag::WriteBom
                                                          : QStringConverter::Flag::Default);
        return QByteArray(encoder(text));
    };
    // A code page is named in the file, so that no detection is involved.
    const QString named = encoding.startsWith("windows")
                              ? QStringLiteral("Encoding=%1\r\n").arg(QLatin1String(encoding))
                              : QString();
    const QString before =
        QStringLiteral("[meta]\r\n%1Name=Café Ж\r\n[tester]\r\nOneRight=0\r\n").arg(named);
    // windows-1252 has é but no Ж, and windows-1251 has Ж but no é, so each gets the part it can
    // hold. The Unicode encodings get Ж.
    const QString cafe = encoding == "windows-1252" ? QStringLiteral("Café") : QStringLiteral("Ж");
    const QString original = QString(before).replace(QStringLiteral("Café Ж"), cafe);
    QVERIFY(WriteFileBytes(iniPath(), encode(encoding, mark, original)));

    QString error;
    QVERIFY2(WriteSettingsFile(m_paths, false, true, language, &error), qPrintable(error));
    // The expected text is the original with one replacement, so a change anywhere else in the
    // file shows. The Encoding line stays even in the row that ends in UTF-8, where the language
    // must still read back below.
    const QString after = QString(original).replace(
        QStringLiteral("OneRight=0\r\n"),
        QStringLiteral("OneRight=True\r\nViewList=False\r\nLanguage=%1\r\n").arg(language));
    const QByteArray expected =
        writtenIn.isEmpty() ? encode(encoding, mark, after) : encode(writtenIn, false, after);
    QCOMPARE(ReadFileBytes(iniPath()), expected);
    QCOMPARE(ReadStartSettingsFile(m_paths).language, language);
    QCOMPARE(ReadStartSettingsFile(m_paths).oneRight, true);
    QCOMPARE(ReadViewListSetting(m_paths), false);
}

// The three keys are written in one replacement of the file: there is never a
// file that holds some of the new choices and not the others.
void TestSettings::threeKeysInOneReplacement()
{
    QVERIFY(WriteFileBytes(iniPath(), "[tester]\nViewList=True\n"));
    // Non-blocking, so that the read below returns an error on an empty queue and ends the loop; a
    // blocking read would wait for an event that never comes.
    const int watch = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    QVERIFY(watch >= 0);
    const auto closeWatch = qScopeGuard([watch] { ::close(watch); });
    // The folder is watched and not vorkel.ini, as a rename puts another inode under that name and
    // a watch on the old one would miss it. Adding the watch after the starting file is written
    // keeps that write out of the count.
    QVERIFY(::inotify_add_watch(watch, QFile::encodeName(m_dir->path()).constData(),
                                IN_MOVED_TO | IN_CLOSE_WRITE) >= 0);
    QString error;
    QVERIFY2(WriteSettingsFile(m_paths, false, false, QStringLiteral("Deutsch"), &error),
             qPrintable(error));
    // The events are queued by the time the write returns.
    QByteArrayList replaced;
    alignas(inotify_event) char buffer[4096];
    for (;;) {
        const ssize_t n = ::read(watch, buffer, sizeof buffer);
        if (n <= 0)
            break;
        for (ssize_t at = 0; at < n;) {
            const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
            // Both ways of changing the file count: a rename onto its name and a close after
            // writing in place. Writing the keys one at a time would list vorkel.ini three times.
            if ((event->mask & IN_MOVED_TO) != 0 || (event->mask & IN_CLOSE_WRITE) != 0)
                replaced << QByteArray(event->name);
            // Records vary in length, as the name follows the fixed part and is padded with null
            // bytes. For vorkel.ini, 10 characters and a null are padded to 16, so with the
            // 16-byte head the next record starts 32 bytes on.
            at += ssize_t(sizeof(inotify_event) + event->len);
        }
    }
    // The temporary file closed, then moved onto vorkel.ini: once.
    QCOMPARE(replaced.count("vorkel.ini"), 1);
    QCOMPARE(ReadFileBytes(iniPath()),
             QByteArray("[tester]\nViewList=False\nOneRight=False\nLanguage=Deutsch\n"));
}

void TestSettings::writeFailureIsReported_data()
{
    // The data function runs before init, so rows cannot use m_dir and hold a name relative to it.
    // An empty name keeps the m_paths that init made.
    QTest::addColumn<QString>("programFolder");
    QTest::addColumn<bool>("iniIsFolder");
    QTest::newRow("vorkel.ini is a folder") << QString() << true;
    // No folder can be made below a regular file. Neither row depends on permission bits, so both
    // fail for root too.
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
        m_paths = ProgramPathsIn(m_dir->filePath(programFolder));

    QString error;
    QVERIFY(!WriteSettingsFile(m_paths, true, false, QStringLiteral("Deutsch"), &error));
    QVERIFY2(error.contains(SettingsFilePath(m_paths)), qPrintable(error));
    // Reading the same place is no error: the defaults stand.
    QCOMPARE(ReadStartSettingsFile(m_paths).oneRight, true);
}

void TestSettings::installedWritesToUserFolder()
{
    // The flag is cleared by hand while the temporary folder itself stays writable. That no file
    // appears in it, checked below, shows that the flag decides and not an attempt to write.
    m_paths.programFolderWritable = false;
    QCOMPARE(SettingsFilePath(m_paths), userIniPath());

    // The configuration folder does not exist yet; writing makes it.
    QString error;
    QVERIFY2(WriteSettingsFile(m_paths, false, false, QStringLiteral("Deutsch"), &error),
             qPrintable(error));
    QCOMPARE(ReadFileBytes(userIniPath()),
             QByteArray("[tester]\nViewList=False\nOneRight=False\nLanguage=Deutsch\n"));
    QVERIFY(!QFile::exists(iniPath()));
    QCOMPARE(ReadViewListSetting(m_paths), false);
    QCOMPARE(ReadStartSettingsFile(m_paths).oneRight, false);
    QCOMPARE(ReadStartSettingsFile(m_paths).language, QStringLiteral("Deutsch"));
}

void TestSettings::installedReadsUserKeysFirst_data()
{
    QTest::addColumn<QByteArray>("beside");
    QTest::addColumn<QByteArray>("user");
    QTest::addColumn<bool>("viewList");
    QTest::addColumn<bool>("oneRight");
    QTest::addColumn<QString>("language");

    // Null, not merely empty: the test makes no file for a null value, while an empty one would
    // give an empty file.
    const QByteArray none;
    QTest::newRow("neither file") << none << none << true << true << "English (default)";
    QTest::newRow("only beside the executable")
        << QByteArray("[tester]\nViewList=False\nOneRight=0\nLanguage=Deutsch\n") << none << false
        << false << "Deutsch";
    QTest::newRow("only the user's")
        << none << QByteArray("[tester]\nOneRight=False\nLanguage=Русский\n") << true << false
        << "Русский";
    // The lookup goes key by key: ViewList comes from the file beside the program, OneRight and
    // language from the user's, though its section and language key are spelled in another case.
    QTest::newRow("user's keys win, missing ones come from beside")
        << QByteArray("[tester]\nViewList=False\nOneRight=False\nLanguage=Deutsch\n")
        << QByteArray("[TESTER]\nlanguage=Français\nOneRight=True\n") << false << true
        << "Français";
    // A value the user's file has, even a useless one, is the user's: it reads
    // as that key's default, not as the installation's value.
    QTest::newRow("user's non-boolean is the default")
        << QByteArray("[tester]\nOneRight=False\n") << QByteArray("[tester]\nOneRight=maybe\n")
        << true << true << "English (default)";
    QTest::newRow("user's file without the section")
        << QByteArray("[tester]\nViewList=0\n") << QByteArray("[other]\nViewList=1\n") << false
        << true << "English (default)";
}

void TestSettings::installedReadsUserKeysFirst()
{
    QFETCH(QByteArray, beside);
    QFETCH(QByteArray, user);
    QFETCH(bool, viewList);
    QFETCH(bool, oneRight);
    QFETCH(QString, language);
    m_paths.programFolderWritable = false;
    if (!beside.isNull())
        QVERIFY(WriteFileBytes(iniPath(), beside));
    if (!user.isNull()) {
        QVERIFY(QDir().mkpath(QFileInfo(userIniPath()).path()));
        QVERIFY(WriteFileBytes(userIniPath(), user));
    }
    QCOMPARE(ReadViewListSetting(m_paths), viewList);
    QCOMPARE(ReadStartSettingsFile(m_paths).oneRight, oneRight);
    QCOMPARE(ReadStartSettingsFile(m_paths).language, language);

    // Writing leaves the installation's file alone.
    QString error;
    QVERIFY2(WriteSettingsFile(m_paths, true, true, QStringLiteral("Deutsch"), &error),
             qPrintable(error));
    // In rows without a file beside the program, beside is null, which compares equal to empty
    // bytes. A file made there by the write would differ.
    QCOMPARE(ReadFileBytes(iniPath()), beside);
}

void TestSettings::writableFolderIgnoresUserFile()
{
    m_paths.programFolderWritable = true;
    QVERIFY(QDir().mkpath(QFileInfo(userIniPath()).path()));
    // These values differ from the defaults, so a key wrongly taken from the user's file would
    // show below.
    QVERIFY(WriteFileBytes(userIniPath(), "[tester]\nOneRight=False\nLanguage=Deutsch\n"));
    QCOMPARE(SettingsFilePath(m_paths), iniPath());
    QCOMPARE(ReadStartSettingsFile(m_paths).oneRight, true);
    QCOMPARE(ReadStartSettingsFile(m_paths).language, QStringLiteral("English (default)"));
}

QTEST_GUILESS_MAIN(TestSettings)
#include "tst_settings.moc"
