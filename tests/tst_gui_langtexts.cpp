// The texts a language puts on the windows: every control of the table
// relabelled by a pick, and all English again when the picked file is gone.
#include "fakedialogs.h"
#include "languagefolder.h"
#include "mainwindowparts.h"
#include "showntexts.h"
#include "texts/interlang.h"
#include "windowsfixture.h"

#include <QAction>
#include <QDir>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QtTest>

// Picks entries of the language menu and compares the texts then shown with a German and an
// English set. One temporary folder, filled once before the first test, serves the whole run,
// while each test or data row builds its own windows on it. Whatever a test changes in that folder
// must therefore be undone before it ends.
class TestLangTexts : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void pickRelabelsEveryControl();
    void missingFile_data();
    void missingFile();

private:
    QTemporaryDir m_root;
    QString langDir() const { return m_root.filePath("lang"); }
};

void TestLangTexts::initTestCase()
{
    WriteLanguageFolder(m_root);
}

// Each test starts without remembered settings: every run writes the checked
// language at exit, and the next start would select it again.
void TestLangTexts::init()
{
    QFile::remove(m_root.filePath("vorkel.ini"));
}

void TestLangTexts::pickRelabelsEveryControl()
{
    FakeDialogs dialogs;
    WindowsFixture windows(dialogs, m_root.path());
    TfmMain* fmMain = windows.main();
    TInterLang* Lang = windows.app->Lang();

    itemNamed(kGerman)->trigger();
    QCOMPARE(mismatches(germanTexts()), QStringList());
    QCOMPARE(CheckedLanguageName(fmMain), kGerman);
    QCOMPARE(Lang->TextAlert4, QString("de:TextAlert4"));

    mmLangDefault(fmMain)->trigger();
    QCOMPARE(mismatches(englishTexts()), QStringList());
    QVERIFY(mmLangDefault(fmMain)->isChecked());
    // A single checked item, the default one, shows that German lost its mark.
    QCOMPARE(checkedCount(), 1);
    QCOMPARE(Lang->TextAlert4, QString("Question without answers!"));
    QVERIFY(dialogs.messages.isEmpty());
}

void TestLangTexts::missingFile_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("entry");
    QTest::newRow("sub-folder") << "x"
                                << "x.lng";
    QTest::newRow("deleted after start-up") << "Gone"
                                            << "Gone.lng";
}

void TestLangTexts::missingFile()
{
    QFETCH(QString, name);
    QFETCH(QString, entry);
    FakeDialogs dialogs;
    WindowsFixture windows(dialogs, m_root.path());
    TfmMain* fmMain = windows.main();
    const QString file = langDir() + "/Gone.lng";
    // Renamed only after the windows are built, so the menu item is still there to pick. Both rows
    // do this, though only "Gone" picks the renamed file.
    QVERIFY(QFile::rename(file, file + ".away"));
    // A failing check returns early, so a guard restores the file; otherwise the next row's rename
    // would fail.
    auto restore = qScopeGuard([&] { QFile::rename(file + ".away", file); });

    // Starting from German makes the English texts below prove a reset, not an untouched start.
    itemNamed(kGerman)->trigger();
    QAction* item = itemNamed(name);
    QVERIFY(item);
    item->trigger();

    const QString path = QDir::toNativeSeparators(langDir() + '/' + entry);
    QCOMPARE(dialogs.messages, QStringList{path + " - Not exists!"});
    QCOMPARE(mismatches(englishTexts()), QStringList());
    // The failed pick still keeps the check mark, although the texts are English.
    QVERIFY(item->isChecked());
    QCOMPARE(checkedCount(), 1);
    QCOMPARE(CheckedLanguageName(fmMain), name);
}

QTEST_MAIN(TestLangTexts)
#include "tst_gui_langtexts.moc"
