// The built-in English text table.
#include "texts/interlang.h"

#include <QSet>
#include <QTest>

// Checks the shape of the built-in text table, samples of its English wording and its line breaks,
// and then that SetDefaults brings every text back. A table row pairs a key with a member pointer,
// so the tests walk the rows and reach a text as l.*e.field without naming the field. A newly
// built TInterLang serves as the source of the default texts. No object is shared between the
// tests, so they can run in any order.
class TestInterLang : public QObject
{
    Q_OBJECT
private slots:
    void tableHas48TextsFrom46Keys()
    {
        QSet<QString> keys;
        // Member pointers have no hash of their own: a list, searched, will do for 50.
        QList<QString TInterLang::*> fields;
        // The set drops a repeated key and the list a repeated field, so two more fields than keys
        // means that two texts are read from a key another row already uses.
        for (int i = 0; i < TInterLang::SpecifiedCount; ++i) {
            keys.insert(QString::fromLatin1(TInterLang::Table()[i].key));
            if (!fields.contains(TInterLang::Table()[i].field))
                fields.append(TInterLang::Table()[i].field);
        }
        QCOMPARE(keys.size(), 46);
        QCOMPARE(fields.size(), 48);
        // The program's own texts follow, each with a key and a field of its own.
        for (int i = TInterLang::SpecifiedCount; i < TInterLang::TextCount; ++i) {
            const auto& e = TInterLang::Table()[i];
            QVERIFY2(!keys.contains(QString::fromLatin1(e.key)), e.key);
            QVERIFY2(!fields.contains(e.field), e.key);
            keys.insert(QString::fromLatin1(e.key));
            fields.append(e.field);
        }
        // The list grew from 48 by one for each later row, so this total also proves that
        // SpecifiedCount is 48 and that none of those rows repeats a field.
        QCOMPARE(fields.size(), TInterLang::TextCount);
    }

    void defaults_data()
    {
        QTest::addColumn<QString>("actual");
        QTest::addColumn<QString>("expected");
        const TInterLang l;
        QTest::newRow("first") << l.CaptionAddQuest << "++Quest";
        QTest::newRow("misspelt key, right text")
            << l.HintRightAnser << "Set right or wrong selected answer (Ctrl+Num+)";
        // The expected text keeps the table's odd spelling, so correcting the word in the table
        // alone makes this row fail.
        QTest::newRow("chages kept")
            << l.HintSaveQuest << "Save chages in selected question (Ctrl+U)";
        QTest::newRow("new caption") << l.CaptionMenuNew << "&New";
        QTest::newRow("new hint") << l.HintMenuNew << "Create new empty test";
        QTest::newRow("open caption") << l.CaptionMenuOpen << "&Open...";
        QTest::newRow("open hint") << l.HintMenuOpen << "Open existing test in XML format";
        QTest::newRow("plugins heading") << l.CMInstalledPlugins << "<< Plugins >>";
        QTest::newRow("overview hint") << l.CaptionListFull
                                       << "Here displayed all question with pointing to their "
                                          "answers (10 first chars of each)";
        QTest::newRow("alert 2") << l.TextAlert2
                                 << "Menu item Options->Only one right answer\r\nmust be checked! "
                                    "Examine your test!";
        QTest::newRow("last specified") << l.TextAlert4 << "Question without answers!";
        QTest::newRow("export waiting")
            << l.TextExportWorking << "The export plugin is still working...";
    }

    void defaults()
    {
        QFETCH(QString, actual);
        QFETCH(QString, expected);
        QCOMPARE(actual, expected);
    }

    void lineBreaksAreCrLf()
    {
        const TInterLang l;
        QCOMPARE(l.TextAlert2.count(QStringLiteral("\r\n")), 1);
        QCOMPARE(l.TextAbout.count(QStringLiteral("\r\n")), 2);
        QCOMPARE(l.TextAbout.count(u'\n'), 2);
        for (const auto& e : TInterLang::Table()) {
            const QString text = l.*e.field;
            // Each CR LF pair holds one LF, so equal counts mean that no LF stands without its CR.
            QCOMPARE(text.count(u'\n'), text.count(QStringLiteral("\r\n")));
            QVERIFY2(!text.isEmpty(), e.key);
        }
    }

    void setDefaultsRestoresEveryText()
    {
        TInterLang l;
        // Every text is emptied first: a field that SetDefaults left out would stay empty and
        // differ from the fresh object.
        for (const auto& e : TInterLang::Table())
            l.*e.field = QString();
        l.SetDefaults();
        const TInterLang fresh;
        for (const auto& e : TInterLang::Table())
            QCOMPARE(l.*e.field, fresh.*e.field);
        // Two fields with the same default must both be filled.
        QCOMPARE(l.CaptionSaveQuest, QStringLiteral("Save"));
        QCOMPARE(l.CaptionSaveAnswer, QStringLiteral("Save"));
    }
};

QTEST_GUILESS_MAIN(TestInterLang)
#include "tst_interlang.moc"
