// The Language menu: items from the lang/ folder, picking a language, the
// start-up selection, and the texts put on the windows.
#include "aboutplugins.h"
#include "accesskeys.h"
#include "fakedialogs.h"
#include "interlang.h"
#include "lister.h"
#include "mainwindow.h"
#include "mainwindowparts.h"
#include "programpaths.h"
#include "testfiles.h"
#include "windowsfixture.h"

#include <QAction>
#include <QActionGroup>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QtTest>

namespace
{

const QString kGerman = QStringLiteral("Deutsch");

// The field name of a table row (the two hints share their captions' keys).
QString fieldName(const TInterLang::Entry& e)
{
    if (e.field == &TInterLang::HintMenuNew)
        return QStringLiteral("HintMenuNew");
    if (e.field == &TInterLang::HintMenuOpen)
        return QStringLiteral("HintMenuOpen");
    return QString::fromLatin1(e.key);
}

// The German test file gives every key the value "de:" and the key, except the
// plugins caption, whose "&" must not reach the plugins window's title.
QString germanValue(const char* key)
{
    if (qstrcmp(key, "CaptionMenuPluginsList") == 0)
        return QStringLiteral("&Module de");
    return QStringLiteral("de:") + QLatin1String(key);
}

QByteArray germanFile()
{
    QByteArray content = "[language]\n";
    QSet<QString> written;
    for (const TInterLang::Entry& e : TInterLang::Table()) {
        if (written.contains(e.key))
            continue;
        written.insert(e.key);
        content += QByteArray(e.key) + '=' + germanValue(e.key).toUtf8() + '\n';
    }
    return content;
}

QMap<QString, QString> germanTexts()
{
    QMap<QString, QString> texts;
    for (const TInterLang::Entry& e : TInterLang::Table())
        texts[fieldName(e)] = germanValue(e.key);
    return texts;
}

QMap<QString, QString> englishTexts()
{
    QMap<QString, QString> texts;
    for (const TInterLang::Entry& e : TInterLang::Table())
        texts[fieldName(e)] = QString::fromUtf8(e.englishDefault);
    return texts;
}

// Every control that shows a text of the table, with the text it shows.
struct Shown {
    const char* control;
    QString field;
    QString actual;
    bool menu; // access-key marks of the menu are not part of the text
};

QList<Shown> shownTexts(const TfmMain* m)
{
    auto item = [](const char* control, const char* field, const QAction* a) {
        return Shown{control, field, a->text(), true};
    };
    auto tip = [](const char* control, const char* field, const QString& t) {
        return Shown{control, field, t, false};
    };
    return {
        tip("btAddQuest caption", "CaptionAddQuest", btAddQuest(m)->text()),
        tip("btAddQuest hint", "HintAddQuest", btAddQuest(m)->statusTip()),
        tip("btDelQuest caption", "CaptionDelQuest", btDelQuest(m)->text()),
        tip("btDelQuest hint", "HintDelQuest", btDelQuest(m)->statusTip()),
        tip("btSaveQuest caption", "CaptionSaveQuest", btSaveQuest(m)->text()),
        tip("btSaveQuest hint", "HintSaveQuest", btSaveQuest(m)->statusTip()),
        tip("btAddAnswer caption", "CaptionAddAnswer", btAddAnswer(m)->text()),
        tip("btAddAnswer hint", "HintAddAnswer", btAddAnswer(m)->statusTip()),
        tip("btDelAnswer caption", "CaptionDelAnswer", btDelAnswer(m)->text()),
        tip("btDelAnswer hint", "HintDelAnswer", btDelAnswer(m)->statusTip()),
        tip("btSaveAnswer caption", "CaptionSaveAnswer", btSaveAnswer(m)->text()),
        tip("btSaveAnswer hint", "HintSaveAnswer", btSaveAnswer(m)->statusTip()),
        tip("btSetRight caption", "CaptionRightAnser", btSetRight(m)->text()),
        tip("btSetRight hint", "HintRightAnser", btSetRight(m)->statusTip()),
        tip("lbQuests caption", "CaptionlbQuests", lbQuests(m)->text()),
        tip("lbAnswers caption", "CaptionlbAnswers", lbAnswers(m)->text()),
        tip("lbxQuests hint", "CaptionListQuests", lbxQuests(m)->statusTip()),
        tip("lbxAnswers hint", "CaptionListAnswers", lbxAnswers(m)->statusTip()),
        tip("edTitle hint", "CaptionTitle", edTitle(m)->statusTip()),
        tip("moText hint", "CaptionMemo", moText(m)->statusTip()),
        item("mmFile caption", "CaptionMenuFile", mmFile(m)->menuAction()),
        item("mmNew caption", "CaptionMenuNew", mmNew(m)),
        tip("mmNew hint", "HintMenuNew", mmNew(m)->statusTip()),
        item("mmOpen caption", "CaptionMenuOpen", mmOpen(m)),
        tip("mmOpen hint", "HintMenuOpen", mmOpen(m)->statusTip()),
        item("mmSave caption", "CaptionMenuSave", mmSave(m)),
        tip("mmSave hint", "HintMenuSave", mmSave(m)->statusTip()),
        item("mmExportTo caption", "CaptionMenuExport", mmExportTo(m)->menuAction()),
        item("mmExit caption", "CaptionMenuExit", mmExit(m)),
        tip("mmExit hint", "HintMenuExit", mmExit(m)->statusTip()),
        item("mmOptions caption", "CaptionMenuOptions", mmOptions(m)->menuAction()),
        item("mmViewList caption", "CaptionMenuViewList", mmViewList(m)),
        tip("mmViewList hint", "HintMenuViewList", mmViewList(m)->statusTip()),
        item("mmOneRight caption", "CaptionMenuOneRight", mmOneRight(m)),
        tip("mmOneRight hint", "HintMenuOneRight", mmOneRight(m)->statusTip()),
        item("mmHelp caption", "CaptionMenuHelp", mmHelp(m)->menuAction()),
        item("mmAbout caption", "CaptionMenuAbout", mmAbout(m)),
        tip("mmAbout hint", "HintMenuAbout", mmAbout(m)->statusTip()),
        item("mmPluginsInfo caption", "CaptionMenuPluginsList", mmPluginsInfo(m)),
        item("mmPluginsSub caption", "CMInstalledPlugins", mmPluginsSub(m)),
        tip("lbxFull hint", "CaptionListFull", lbxFull(FindLister())->statusTip()),
    };
}

// Differences between what the windows show and the given texts, one line each.
QStringList mismatches(const QMap<QString, QString>& texts)
{
    QStringList out;
    for (const Shown& s : shownTexts(FindMainWindow())) {
        const QString want = texts.value(s.field);
        const bool same =
            s.menu ? StripAccessMarks(s.actual) == StripAccessMarks(want) : s.actual == want;
        if (!same)
            out << QStringLiteral("%1: \"%2\", expected \"%3\"")
                       .arg(QLatin1String(s.control), s.actual, want);
    }
    const QString title = QString(texts.value("CaptionMenuPluginsList")).remove(u'&');
    if (FindPluginsWindow()->windowTitle() != title)
        out << QStringLiteral("fmPlugins title: \"%1\", expected \"%2\"")
                   .arg(FindPluginsWindow()->windowTitle(), title);
    return out;
}

QList<QAction*> languageItems()
{
    const QList<QAction*> all = mmLang(FindMainWindow())->actions();
    QList<QAction*> items;
    bool afterSeparator = false;
    for (QAction* a : all) {
        if (a->isSeparator())
            afterSeparator = true;
        else if (afterSeparator)
            items << a;
    }
    return items;
}

QAction* itemNamed(const QString& name)
{
    for (QAction* a : languageItems()) {
        if (StripAccessMarks(a->text()) == name)
            return a;
    }
    return nullptr;
}

int checkedCount()
{
    int n = 0;
    for (const QAction* a : mmLang(FindMainWindow())->actions())
        n += a->isChecked() ? 1 : 0;
    return n;
}

} // namespace

class TestLangMenu : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void menuListsLanguageFiles();
    void pickLoadsItsFile_data();
    void pickLoadsItsFile();
    void pickRelabelsEveryControl();
    void pickAgainReloadsFile();
    void missingFile_data();
    void missingFile();
    void selectRemembered_data();
    void selectRemembered();
    void installedListsUserLanguagesAfterShipped();

private:
    QTemporaryDir m_root;
    QString langDir() const { return m_root.filePath("lang"); }
};

void TestLangMenu::initTestCase()
{
    QVERIFY(m_root.isValid());
    QVERIFY(QDir(m_root.path()).mkpath("lang/x.lng"));
    const QString lang = langDir() + '/';
    QVERIFY(WriteFileBytes(lang + "Deutsch.lng", germanFile()));
    QVERIFY(WriteFileBytes(lang + "Español.lng", "[language]\nCaptionAddQuest=++Pregunta\n"));
    QVERIFY(WriteFileBytes(lang + "Notes.lng.lng", "[language]\nCaptionAddQuest=notes\n"));
    QVERIFY(WriteFileBytes(lang + "R&D.lng", "[language]\nCaptionAddQuest=rnd\n"));
    QVERIFY(WriteFileBytes(lang + "Mein Test 2.lng", "[language]\nCaptionAddQuest=blanks\n"));
    QVERIFY(WriteFileBytes(lang + "Русский язык.lng", "[language]\nCaptionAddQuest=++Вопрос\n"));
    QVERIFY(WriteFileBytes(lang + "Gone.lng", "[language]\nCaptionAddQuest=gone\n"));
    // Not languages: hidden, extension in capitals, other extensions.
    QVERIFY(WriteFileBytes(lang + ".Hidden.lng", "[language]\n"));
    QVERIFY(WriteFileBytes(lang + "Upper.LNG", "[language]\n"));
    QVERIFY(WriteFileBytes(lang + "notes.txt", "[language]\n"));
    QVERIFY(WriteFileBytes(lang + "Deutsch.lng.bak", "[language]\n"));
}

// Each test starts without remembered settings: every run writes the checked
// language at exit, and the next start would select it again.
void TestLangMenu::init()
{
    QFile::remove(m_root.filePath("vorkel.ini"));
}

void TestLangMenu::menuListsLanguageFiles()
{
    FakeDialogs dialogs;
    WindowsFixture windows(dialogs, m_root.path());
    TfmMain* fmMain = windows.main();

    QStringList names;
    for (QAction* a : languageItems()) {
        names << StripAccessMarks(a->text());
        QVERIFY(a->isCheckable());
        QVERIFY(!a->isChecked());
        QCOMPARE(a->actionGroup(), mmLangDefault(fmMain)->actionGroup());
        QVERIFY(a->statusTip().isEmpty());
        QVERIFY2(!AccessKeyOf(a->text()).isNull(), qPrintable(a->text()));
    }
    names.sort();
    QStringList expected = {"Deutsch",   "Español", "Gone",         "Mein Test 2",
                            "Notes.lng", "R&D",     "Русский язык", "x"};
    expected.sort();
    QCOMPARE(names, expected);
    QVERIFY(mmLangDefault(fmMain)->actionGroup()->isExclusive());
    QVERIFY(mmLangDefault(fmMain)->isChecked());
    QCOMPARE(checkedCount(), 1);
    QCOMPARE(CheckedLanguageName(fmMain), QString("English (default)"));
    QVERIFY(dialogs.messages.isEmpty());
}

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

void TestLangMenu::pickRelabelsEveryControl()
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
    QCOMPARE(checkedCount(), 1);
    QCOMPARE(Lang->TextAlert4, QString("Question without answers!"));
    QVERIFY(dialogs.messages.isEmpty());
}

void TestLangMenu::pickAgainReloadsFile()
{
    FakeDialogs dialogs;
    WindowsFixture windows(dialogs, m_root.path());
    TfmMain* fmMain = windows.main();
    const QString path = langDir() + "/Español.lng";
    auto restore =
        qScopeGuard([&] { WriteFileBytes(path, "[language]\nCaptionAddQuest=++Pregunta\n"); });

    QAction* item = itemNamed("Español");
    item->trigger();
    QCOMPARE(btAddQuest(fmMain)->text(), QString("++Pregunta"));
    QVERIFY(WriteFileBytes(path, "[language]\nCaptionDelQuest=--Pregunta\n"));
    item->trigger();
    QCOMPARE(btAddQuest(fmMain)->text(), QString("++Quest"));
    QCOMPARE(btDelQuest(fmMain)->text(), QString("--Pregunta"));
}

void TestLangMenu::missingFile_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("entry");
    QTest::newRow("sub-folder") << "x"
                                << "x.lng";
    QTest::newRow("deleted after start-up") << "Gone"
                                            << "Gone.lng";
}

void TestLangMenu::missingFile()
{
    QFETCH(QString, name);
    QFETCH(QString, entry);
    FakeDialogs dialogs;
    WindowsFixture windows(dialogs, m_root.path());
    TfmMain* fmMain = windows.main();
    const QString file = langDir() + "/Gone.lng";
    QVERIFY(QFile::rename(file, file + ".away"));
    auto restore = qScopeGuard([&] { QFile::rename(file + ".away", file); });

    itemNamed(kGerman)->trigger();
    QAction* item = itemNamed(name);
    QVERIFY(item);
    item->trigger();

    const QString path = QDir::toNativeSeparators(langDir() + '/' + entry);
    QCOMPARE(dialogs.messages, QStringList{path + " - Not exists!"});
    QCOMPARE(mismatches(englishTexts()), QStringList());
    QVERIFY(item->isChecked());
    QCOMPARE(checkedCount(), 1);
    QCOMPARE(CheckedLanguageName(fmMain), name);
}

void TestLangMenu::selectRemembered_data()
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
    QTest::newRow("mark and case") << "deut&sch"
                                   << "Deutsch"
                                   << "de:CaptionAddQuest";
    QTest::newRow("non-Latin case") << "РУССКИЙ ЯЗЫК"
                                    << "Русский язык"
                                    << "++Вопрос";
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
    QTest::newRow("file name") << "Deutsch.lng"
                               << "English (default)"
                               << "++Quest";
    QTest::newRow("empty") << ""
                           << "English (default)"
                           << "++Quest";
}

void TestLangMenu::selectRemembered()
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

    QCOMPARE(CheckedLanguageName(fmMain), checked);
    QCOMPARE(checkedCount(), 1);
    QCOMPARE(btAddQuest(fmMain)->text(), caption);
    QVERIFY(dialogs.messages.isEmpty());
}

// An installed program folder cannot be written: the user's own language files
// follow the shipped ones, and the choice is remembered in the user's folder.
void TestLangMenu::installedListsUserLanguagesAfterShipped()
{
    QTemporaryDir home;
    QVERIFY(home.isValid());
    ProgramPaths installed = ProgramPathsIn(m_root.path());
    installed.programFolderWritable = false;
    installed.userDataFolder = home.filePath("data/vorkel/");
    installed.userConfigFolder = home.filePath("config/vorkel/");
    const QString userLang = home.filePath("data/vorkel/lang/");
    QVERIFY(QDir().mkpath(userLang));
    QVERIFY(WriteFileBytes(userLang + "Eesti.lng", "[language]\nCaptionAddQuest=++Küsimus\n"));
    QVERIFY(WriteFileBytes(userLang + "Deutsch.lng", "[language]\nCaptionAddQuest=user's\n"));
    QVERIFY(WriteFileBytes(userLang + ".Hidden.lng", "[language]\n"));

    {
        FakeDialogs dialogs;
        WindowsFixture windows(dialogs, installed);
        TfmMain* fmMain = windows.main();
        QStringList names;
        for (QAction* a : languageItems())
            names << StripAccessMarks(a->text());
        QCOMPARE(names.size(), 9);
        QCOMPARE(names.last(), QStringLiteral("Eesti"));
        QCOMPARE(names.count(kGerman), 1);

        itemNamed("Eesti")->trigger();
        QCOMPARE(btAddQuest(fmMain)->text(), QStringLiteral("++Küsimus"));
        // The shipped file keeps its name.
        itemNamed(kGerman)->trigger();
        QCOMPARE(btAddQuest(fmMain)->text(), germanValue("CaptionAddQuest"));
        QCOMPARE(dialogs.messages, QStringList());
        QVERIFY(fmMain->close());
    }
    QVERIFY(!QFile::exists(m_root.filePath("vorkel.ini")));
    QVERIFY(ReadFileBytes(home.filePath("config/vorkel/vorkel.ini")).contains("Language=Deutsch"));
}

QTEST_MAIN(TestLangMenu)
#include "tst_gui_langmenu.moc"
