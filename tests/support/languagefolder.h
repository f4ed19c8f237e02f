// A program folder whose lang/ holds language files with every kind of name
// (blanks, an ampersand, a double extension, non-Latin letters), a sub-folder
// named like one, and files that are no languages; and the Language menu's
// items as the user finds them.
#pragma once

#include "mainwindowparts.h"
#include "testfiles.h"
#include "texts/accesskeys.h"
#include "texts/interlang.h"
#include "windowsfixture.h"

#include <QAction>
#include <QDir>
#include <QMenu>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>

const QString kGerman = QStringLiteral("Deutsch");

// The German test file gives every key the value "de:" and the key, except the
// plugins caption, whose "&" must not reach the plugins window's title.
inline QString germanValue(const char* key)
{
    if (qstrcmp(key, "CaptionMenuPluginsList") == 0)
        return QStringLiteral("&Module de");
    return QStringLiteral("de:") + QLatin1String(key);
}

inline QByteArray germanFile()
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

// Fills the lang/ folder of the program folder root. Called from a test's
// initTestCase: a failed step fails it, and then no test runs.
inline void WriteLanguageFolder(const QTemporaryDir& root)
{
    QVERIFY(root.isValid());
    QVERIFY(QDir(root.path()).mkpath("lang/x.lng"));
    const QString lang = root.filePath("lang") + '/';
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

// The items of the language files, after the built-in English and the separator.
inline QList<QAction*> languageItems()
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

inline QAction* itemNamed(const QString& name)
{
    for (QAction* a : languageItems()) {
        if (StripAccessMarks(a->text()) == name)
            return a;
    }
    return nullptr;
}

inline int checkedCount()
{
    int n = 0;
    for (const QAction* a : mmLang(FindMainWindow())->actions())
        n += a->isChecked() ? 1 : 0;
    return n;
}
