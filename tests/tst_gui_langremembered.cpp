// The language remembered by the last run, picked from the menu at start-up
// however its name was written, the built-in English when none matches.
#include "fakedialogs.h"
#include "languagefolder.h"
#include "mainwindowparts.h"
#include "testfiles.h"
#include "windowsfixture.h"

#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

// Here the choice is not made in the menu: each row writes the settings file first and then starts
// the window, which has to find the menu item by itself.
class TestLangRemembered : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void selectRemembered_data();
    void selectRemembered();

private:
    // Used as the program folder by all rows, with the language files beside the settings file.
    QTemporaryDir m_root;
    QString langDir() const { return m_root.filePath("lang"); }
};

void TestLangRemembered::initTestCase()
{
    WriteLanguageFolder(m_root);
}

// Each test starts without remembered settings: every run writes the checked
// language at exit, and the next start would select it again.
void TestLangRemembered::init()
{
    // QTest calls init() before each data row too, so a row does not meet the settings written at
    // the end of the row before.
    QFile::remove(m_root.filePath("vorkel.ini"));
}

// The columns are the name as remembered, the menu item that must end up checked, and the add
// button's caption, which shows whose texts were loaded.
void TestLangRemembered::selectRemembered_data()
{
    QTest::addColumn<QString>("remembered");
    QTest::addColumn<QString>("checked");
    QTest::addColumn<QString>("caption");

    QTest::newRow("exact") << "Deutsch"
                           << "Deutsch"
                           << "de:CaptionAddQuest";
    QTest::newRow("letter case") << "DEUTSCH"
                                 << "Deutsch"
                                 << "de:CaptionAddQuest";
    QTest::newRow("access mark") << "&Deutsch"
                                 << "Deutsch"
                                 << "de:CaptionAddQuest";
    // The mark may stand anywhere in the name: without it and without regard to case, "deut&sch"
    // is Deutsch.
    QTest::newRow("mark and case") << "deut&sch"
                                   << "Deutsch"
                                   << "de:CaptionAddQuest";
    // Ignoring case must work beyond the Latin letters.
    QTest::newRow("non-Latin case") << "РУССКИЙ ЯЗЫК"
                                    << "Русский язык"
                                    << "++Вопрос";
    // A lone ampersand could be taken for an access mark, which would leave "rd"; the name must
    // match as it is shown. The next row has the doubled form that menu texts use for a real
    // ampersand.
    QTest::newRow("ampersand as shown") << "r&d"
                                        << "R&D"
                                        << "rnd";
    QTest::newRow("ampersand escaped") << "R&&D"
                                       << "R&D"
                                       << "rnd";
    QTest::newRow("double extension") << "notes.LNG"
                                      << "Notes.lng"
                                      << "notes";
    QTest::newRow("English") << "English (default)"
                             << "English (default)"
                             << "++Quest";
    QTest::newRow("English marked") << "&english (DEFAULT)"
                                    << "English (default)"
                                    << "++Quest";
    // No match: nothing runs, the built-in English stays.
    QTest::newRow("unknown") << "Klingon"
                             << "English (default)"
                             << "++Quest";
    // Names are compared with the menu, not with the files, and the menu shows Deutsch without its
    // extension. "notes.LNG" above matches only because that item's own name ends in ".lng".
    QTest::newRow("file name") << "Deutsch.lng"
                               << "English (default)"
                               << "++Quest";
    QTest::newRow("empty") << ""
                           << "English (default)"
                           << "++Quest";
}

void TestLangRemembered::selectRemembered()
{
    QFETCH(QString, remembered);
    QFETCH(QString, checked);
    QFETCH(QString, caption);
    // Remembered by the last run; the start-up picks it from the menu.
    QVERIFY(WriteFileBytes(m_root.filePath("vorkel.ini"),
                           "[tester]\nLanguage=" + remembered.toUtf8() + "\n"));
    FakeDialogs dialogs;
    WindowsFixture windows(dialogs, m_root.path());
    TfmMain* fmMain = windows.main();

    // The check mark and the caption are tested separately, since an item could be checked without
    // its file having been loaded.
    QCOMPARE(CheckedLanguageName(fmMain), checked);
    QCOMPARE(checkedCount(), 1);
    QCOMPARE(btAddQuest(fmMain)->text(), caption);
    // A name that matches nothing is passed over silently, without a message to the user.
    QVERIFY(dialogs.messages.isEmpty());
}

QTEST_MAIN(TestLangRemembered)
#include "tst_gui_langremembered.moc"
