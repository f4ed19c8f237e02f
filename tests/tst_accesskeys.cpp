// Access keys given to menu captions that have none.
#include "texts/accesskeys.h"

#include <QTest>

// Exercises four functions on captions with & marks: AssignAccessKeys on a whole list, AccessKeyOf
// and StripAccessMarks on one caption, and EscapeAccessMarks on plain text. Each slot ending in
// _data fills a table, and Qt Test then runs the slot of the same name once for every row of it.
// The last pair of slots chains all four functions, so that escaping, marking and stripping are
// shown to agree on what a doubled ampersand means.
class TestAccessKeys : public QObject
{
    Q_OBJECT
private slots:
    void assign_data()
    {
        QTest::addColumn<QStringList>("captions");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("main menu") << QStringList{"File", "&Options", "&Help"}
                                   << QStringList{"&File", "&Options", "&Help"};
        // The mark on "&Exit" holds E although "Export" comes earlier in the list, so "Export" has
        // to take x.
        QTest::newRow("marked letters are taken first")
            << QStringList{"Export", "&Exit", "&New"} << QStringList{"E&xport", "&Exit", "&New"};
        QTest::newRow("file menu")
            << QStringList{"&New", "&Open...", "&Save...", "Export", "&Exit"}
            << QStringList{"&New", "&Open...", "&Save...", "E&xport", "&Exit"};
        QTest::newRow("skips blanks and punctuation")
            << QStringList{"<< Plugins >>"} << QStringList{"<< &Plugins >>"};
        QTest::newRow("literal ampersand is no mark")
            << QStringList{"R&&D"} << QStringList{"&R&&D"};
        // R is held by "&Russian" and the doubled ampersand offers no letter, so the mark lands
        // before D: "R&&" followed by "&D".
        QTest::newRow("literal ampersand skipped when picking")
            << QStringList{"&Russian", "R&&D"} << QStringList{"&Russian", "R&&&D"};
        // The a of "alpha" also blocks the capital A of "Apple", which moves on to its p.
        QTest::newRow("case-insensitive uniqueness")
            << QStringList{"alpha", "Apple"} << QStringList{"&alpha", "A&pple"};
        QTest::newRow("non-Latin letters")
            << QStringList{QString::fromUtf8("Файл"), QString::fromUtf8("Фото")}
            << QStringList{QString::fromUtf8("&Файл"), QString::fromUtf8("Ф&ото")};
        // Both a and b are held, so "ab" comes back without a mark rather than sharing a key.
        QTest::newRow("no free letter left unchanged")
            << QStringList{"&ab", "&ba", "ab"} << QStringList{"&ab", "&ba", "ab"};
        QTest::newRow("empty caption") << QStringList{""} << QStringList{""};
    }

    void assign()
    {
        QFETCH(QStringList, captions);
        QFETCH(QStringList, expected);
        QCOMPARE(AssignAccessKeys(captions), expected);
    }

    void keyAndStrip_data()
    {
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("stripped");
        QTest::newRow("none") << "File"
                              << ""
                              << "File";
        QTest::newRow("first letter") << "&Open..."
                                      << "O"
                                      << "Open...";
        // The key is reported in upper case whatever the case of the marked letter.
        QTest::newRow("inner, lower case") << "E&xport"
                                           << "X"
                                           << "Export";
        QTest::newRow("literal only") << "R&&D"
                                      << ""
                                      << "R&D";
        // Ampersands pair up from the left: the first two are a literal one, the third marks D.
        QTest::newRow("literal then mark") << "R&&&D"
                                           << "D"
                                           << "R&D";
        // An ampersand with nothing after it marks no letter, and stripping still removes it.
        QTest::newRow("trailing ampersand") << "A&"
                                            << ""
                                            << "A";
    }

    void keyAndStrip()
    {
        QFETCH(QString, caption);
        QFETCH(QString, key);
        QFETCH(QString, stripped);
        const QChar k = AccessKeyOf(caption);
        // A null character stands for no key; it is turned into an empty string to match the
        // table.
        QCOMPARE(k.isNull() ? QString() : QString(k), key);
        QCOMPARE(StripAccessMarks(caption), stripped);
    }

    void escapedTextShowsAsItIs_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("escaped");
        QTest::newRow("no ampersand") << "Deutsch"
                                      << "Deutsch";
        QTest::newRow("one") << "R&D"
                             << "R&&D";
        // Each ampersand is doubled by itself, so a pair becomes four and strips back to a pair.
        QTest::newRow("doubled already") << "a&&b"
                                         << "a&&&&b";
        QTest::newRow("at both ends") << "&x&"
                                      << "&&x&&";
        QTest::newRow("empty") << ""
                               << "";
    }

    void escapedTextShowsAsItIs()
    {
        QFETCH(QString, text);
        QFETCH(QString, escaped);
        QCOMPARE(EscapeAccessMarks(text), escaped);
        // Shown without a mark of its own, and read back as the text itself.
        QVERIFY(AccessKeyOf(escaped).isNull());
        QCOMPARE(StripAccessMarks(escaped), text);
        // An access key given to it later leaves the text as it was.
        QCOMPARE(StripAccessMarks(AssignAccessKeys({escaped}).first()), text);
    }
};

QTEST_GUILESS_MAIN(TestAccessKeys)
#include "tst_accesskeys.moc"
