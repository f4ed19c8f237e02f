// The Language menu: items from the lang/ folder (and the user's own in an
// installed program), and picking one loads its file, again on every pick.
#include "fakedialogs.h"
#include "languagefolder.h"
#include "mainwindowparts.h"
#include "program/programpaths.h"
#include "testfiles.h"
#include "windowsfixture.h"

#include <QAction>
#include <QActionGroup>
#include <QDir>
#include <QPushButton>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QtTest>

// All tests share one temporary program folder, which is filled once. Only the settings file is
// cleared between them, so a test that changes a language file has to put it back, as
// pickAgainReloadsFile() does.
class TestLangMenu : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void menuListsLanguageFiles();
    void pickLoadsItsFile_data();
    void pickLoadsItsFile();
    void pickAgainReloadsFile();
    void installedListsUserLanguagesAfterShipped();

private:
    // Stands in as the program folder and is deleted from disk together with the test object.
    QTemporaryDir m_root;
    QString langDir() const { return m_root.filePath("lang"); }
};

void TestLangMenu::initTestCase()
{
    WriteLanguageFolder(m_root);
}

// Each test starts without remembered settings: every run writes the checked
// language at exit, and the next start would select it again.
void TestLangMenu::init()
{
    // Before the first test there is no such file; remove() then just returns false, which does
    // not matter here.
    QFile::remove(m_root.filePath("vorkel.ini"));
}

void TestLangMenu::menuListsLanguageFiles()
{
    FakeDialogs dialogs;
    WindowsFixture windows(dialogs, m_root.path());
    TfmMain* fmMain = windows.main();

    QStringList names;
    for (QAction* a : languageItems()) {
        // The menu texts carry access marks, so names are compared without them, and "R&D" must
        // come back with its own ampersand intact.
        names << StripAccessMarks(a->text());
        QVERIFY(a->isCheckable());
        QVERIFY(!a->isChecked());
        // The language items sit in one exclusive group with the built-in English, so checking one
        // unchecks the one before.
        QCOMPARE(a->actionGroup(), mmLangDefault(fmMain)->actionGroup());
        QVERIFY(a->statusTip().isEmpty());
        QVERIFY2(!AccessKeyOf(a->text()).isNull(), qPrintable(a->text()));
    }
    // By file name in capitals, whatever order the folder lists them in.
    const QStringList expected = {"Deutsch",   "Español", "Gone", "Mein Test 2",
                                  "Notes.lng", "R&D",     "x",    "Русский язык"};
    // Only the last extension is dropped, so "Notes.lng" keeps the one that belongs to its name.
    // The Cyrillic name comes last because its letters have higher code points than the Latin
    // ones.
    QCOMPARE(names, expected);
    QVERIFY(mmLangDefault(fmMain)->actionGroup()->isExclusive());
    QVERIFY(mmLangDefault(fmMain)->isChecked());
    QCOMPARE(checkedCount(), 1);
    QCOMPARE(CheckedLanguageName(fmMain), QString("English (default)"));
    QVERIFY(dialogs.messages.isEmpty());
}

// The caption is the text the add-question button must show once the file is loaded, which proves
// that the right file was read.
void TestLangMenu::pickLoadsItsFile_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("caption");
    QTest::newRow("plain") << "Español"
                           << "++Pregunta";
    QTest::newRow("double extension") << "Notes.lng"
                                      << "notes";
    QTest::newRow("ampersand") << "R&D"
                               << "rnd";
    QTest::newRow("blanks and digit") << "Mein Test 2"
                                      << "blanks";
    QTest::newRow("non-Latin") << "Русский язык"
                               << "++Вопрос";
}

void TestLangMenu::pickLoadsItsFile()
{
    QFETCH(QString, name);
    QFETCH(QString, caption);
    FakeDialogs dialogs;
    WindowsFixture windows(dialogs, m_root.path());
    TfmMain* fmMain = windows.main();

    QAction* item = itemNamed(name);
    QVERIFY(item);
    item->trigger();
    QCOMPARE(dialogs.messages, QStringList());
    QCOMPARE(btAddQuest(fmMain)->text(), caption);
    // The rest of the file's texts are English.
    QCOMPARE(btDelQuest(fmMain)->text(), QString("--Quest"));
    QVERIFY(item->isChecked());
    QCOMPARE(checkedCount(), 1);
    QCOMPARE(CheckedLanguageName(fmMain), name);
}

// The first version of the file sets only the add caption, the second only the delete caption.
// After the second pick the add button must be back at "++Quest", so a reload starts from the
// English texts and does not lay the new file over the old one.
void TestLangMenu::pickAgainReloadsFile()
{
    FakeDialogs dialogs;
    WindowsFixture windows(dialogs, m_root.path());
    TfmMain* fmMain = windows.main();
    const QString path = langDir() + "/Español.lng";
    // Runs however the function ends, also when a QCOMPARE fails and returns early, so the other
    // tests find Español.lng with its usual content.
    auto restore =
        qScopeGuard([&] { WriteFileBytes(path, "[language]\nCaptionAddQuest=++Pregunta\n"); });

    QAction* item = itemNamed("Español");
    item->trigger();
    QCOMPARE(btAddQuest(fmMain)->text(), QString("++Pregunta"));
    QVERIFY(WriteFileBytes(path, "[language]\nCaptionDelQuest=--Pregunta\n"));
    // The item is checked already, so its checked state does not change; the reload has to hang on
    // the triggering itself.
    item->trigger();
    QCOMPARE(btAddQuest(fmMain)->text(), QString("++Quest"));
    QCOMPARE(btDelQuest(fmMain)->text(), QString("--Pregunta"));
}

// An installed program folder cannot be written: the user's own language files
// follow the shipped ones, and the choice is remembered in the user's folder.
void TestLangMenu::installedListsUserLanguagesAfterShipped()
{
    QTemporaryDir home;
    QVERIFY(home.isValid());
    // Starts from the paths of the shared folder and changes only what an installed program has
    // different: no write access, and user folders elsewhere.
    ProgramPaths installed = ProgramPathsIn(m_root.path());
    installed.programFolderWritable = false;
    installed.userDataFolder = home.filePath("data/vorkel/");
    installed.userConfigFolder = home.filePath("config/vorkel/");
    const QString userLang = home.filePath("data/vorkel/lang/");
    QVERIFY(QDir().mkpath(userLang));
    // Three cases: Eesti exists only here, Deutsch has the name of a shipped file, and the file
    // with a leading dot must not be listed.
    QVERIFY(WriteFileBytes(userLang + "Eesti.lng", "[language]\nCaptionAddQuest=++Küsimus\n"));
    QVERIFY(WriteFileBytes(userLang + "Deutsch.lng", "[language]\nCaptionAddQuest=user's\n"));
    QVERIFY(WriteFileBytes(userLang + ".Hidden.lng", "[language]\n"));

    {
        // The inner block ends the window's life before the settings files are examined below,
        // since they are written at exit.
        FakeDialogs dialogs;
        WindowsFixture windows(dialogs, installed);
        TfmMain* fmMain = windows.main();
        QStringList names;
        for (QAction* a : languageItems())
            names << StripAccessMarks(a->text());
        // Eight shipped languages, as in menuListsLanguageFiles(), plus Eesti. The second Deutsch
        // and the hidden file add nothing.
        QCOMPARE(names.size(), 9);
        QCOMPARE(names.last(), QStringLiteral("Eesti"));
        QCOMPARE(names.count(kGerman), 1);

        itemNamed("Eesti")->trigger();
        QCOMPARE(btAddQuest(fmMain)->text(), QStringLiteral("++Küsimus"));
        // The shipped file keeps its name.
        itemNamed(kGerman)->trigger();
        // The user's Deutsch.lng would have given "user's" here.
        QCOMPARE(btAddQuest(fmMain)->text(), germanValue("CaptionAddQuest"));
        QCOMPARE(dialogs.messages, QStringList());
        QVERIFY(fmMain->close());
    }
    QVERIFY(!QFile::exists(m_root.filePath("vorkel.ini")));
    // Deutsch was picked last, so it is remembered rather than Eesti, and nothing was written to
    // the program folder.
    QVERIFY(ReadFileBytes(home.filePath("config/vorkel/vorkel.ini")).contains("Language=Deutsch"));
}

QTEST_MAIN(TestLangMenu)
#include "tst_gui_langmenu.moc"
