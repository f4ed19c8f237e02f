// The language files that ship with the program, as installed beside it.
#include "texts/accesskeys.h"
#include "texts/interlang.h"

#include <QFile>
#include <QRegularExpression>
#include <QStringDecoder>
#include <QtTest>

namespace
{

// The keys of the language section in file order, read line by line so that a
// key given twice shows up.
QStringList sectionKeys(const QString& text)
{
    QStringList keys;
    bool inSection = false;
    for (const QString& raw : text.split(u'\n')) {
        const QString line = raw.trimmed();
        if (line.startsWith(u'[')) {
            inSection = line.compare("[language]", Qt::CaseInsensitive) == 0;
            continue;
        }
        const qsizetype eq = line.indexOf(u'=');
        if (inSection && eq > 0)
            keys << line.left(eq).trimmed();
    }
    return keys;
}

QString ctrlHint(const QString& text)
{
    static const QRegularExpression re(QStringLiteral("\\(Ctrl\\+[^)]+\\)"));
    return re.match(text).captured();
}

} // namespace

class TestShippedLangs : public QObject
{
    Q_OBJECT
private slots:
    void languageFile_data();
    void languageFile();
};

void TestShippedLangs::languageFile_data()
{
    QTest::addColumn<QString>("name");
    for (const char* name : {"Deutsch", "Русский", "Español", "Français"})
        QTest::newRow(name) << QString::fromUtf8(name);
}

void TestShippedLangs::languageFile()
{
    QFETCH(QString, name);
    const QString path = QStringLiteral(VORKEL_PROGRAM_DIR "/lang/") + name + ".lng";
    QFile file(path);
    QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(path));
    const QByteArray bytes = file.readAll();
    QStringDecoder utf8(QStringDecoder::Utf8);
    const QString text = utf8(bytes);
    QVERIFY2(!utf8.hasError(), "not valid UTF-8");

    // Exactly the keys of the text table, each once: the 46 specified keys
    // and the program's own.
    const QStringList keys = sectionKeys(text);
    QStringList tableKeys;
    for (const TInterLang::Entry& e : TInterLang::Table()) {
        if (!tableKeys.contains(e.key))
            tableKeys << QString::fromLatin1(e.key);
    }
    QCOMPARE(tableKeys.size(), 46 + TInterLang::TextCount - TInterLang::SpecifiedCount);
    QStringList sortedKeys = keys;
    sortedKeys.sort();
    tableKeys.sort();
    QCOMPARE(sortedKeys, tableKeys);

    TInterLang lang;
    lang.LoadFromFile(path);
    const TInterLang english;
    for (const TInterLang::Entry& e : TInterLang::Table()) {
        const QString translated = lang.*e.field;
        const QString original = english.*e.field;
        QVERIFY2(!translated.isEmpty(), e.key);
        // The key hints stay as they are in every language.
        QCOMPARE(ctrlHint(translated), ctrlHint(original));
        // Line breaks where the English text has them.
        QCOMPARE(translated.count(QStringLiteral("\r\n")), original.count(QStringLiteral("\r\n")));
        QVERIFY2(!translated.contains(u'\\'), e.key);
    }

    // Within one menu, no two items claim the same access key.
    const QList<QStringList> levels = {
        {lang.CaptionMenuFile, lang.CaptionMenuOptions, lang.CaptionMenuHelp},
        {lang.CaptionMenuNew, lang.CaptionMenuOpen, lang.CaptionMenuSave, lang.CaptionMenuExport,
         lang.CaptionMenuExit},
        {lang.CaptionMenuViewList, lang.CaptionMenuOneRight, QStringLiteral("&Language")},
        {lang.CaptionMenuAbout, lang.CaptionMenuPluginsList},
    };
    for (const QStringList& level : levels) {
        QSet<QChar> seen;
        for (const QString& caption : level) {
            const QChar key = AccessKeyOf(caption);
            if (key.isNull())
                continue;
            QVERIFY2(!seen.contains(key), qPrintable(caption));
            seen.insert(key);
        }
    }
}

QTEST_APPLESS_MAIN(TestShippedLangs)
#include "tst_shippedlangs.moc"
