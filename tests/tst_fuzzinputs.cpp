// Every input kept from fuzzing (the seeds, and each input that once crashed a
// target, broke one of its checks or ran too slowly) goes through the fuzz
// targets' own checks, which abort on a failure.
#include <QDir>
#include <QFile>
#include <QtTest>

#include <cstdint>

extern "C" int FuzzTestfileOneInput(const uint8_t* data, size_t size);
extern "C" int FuzzTestwriterOneInput(const uint8_t* data, size_t size);
extern "C" int FuzzProfileOneInput(const uint8_t* data, size_t size);
extern "C" int FuzzPluginwireOneInput(const uint8_t* data, size_t size);
extern "C" int FuzzGiftOneInput(const uint8_t* data, size_t size);
extern "C" int FuzzMoodlexmlOneInput(const uint8_t* data, size_t size);
extern "C" int FuzzQtiOneInput(const uint8_t* data, size_t size);
extern "C" int FuzzQti12OneInput(const uint8_t* data, size_t size);

using FuzzEntry = int (*)(const uint8_t*, size_t);
Q_DECLARE_METATYPE(FuzzEntry)

class TestFuzzInputs : public QObject
{
    Q_OBJECT
private slots:
    void input_data()
    {
        QTest::addColumn<FuzzEntry>("entry");
        QTest::addColumn<QString>("path");
        const struct {
            const char* folder;
            FuzzEntry entry;
        } targets[] = {
            {"testfile", FuzzTestfileOneInput}, {"testwriter", FuzzTestwriterOneInput},
            {"profile", FuzzProfileOneInput},   {"pluginwire", FuzzPluginwireOneInput},
            {"gift", FuzzGiftOneInput},         {"moodlexml", FuzzMoodlexmlOneInput},
            {"qti", FuzzQtiOneInput},           {"qti12", FuzzQti12OneInput},
        };
        for (const auto& target : targets) {
            const QDir dir(QStringLiteral(VORKEL_TEST_DATA "/fuzz/") +
                           QString::fromLatin1(target.folder));
            const QStringList names = dir.entryList(QDir::Files, QDir::Name);
            // A missing folder would make this test pass without trying anything.
            QVERIFY2(!names.isEmpty(), qPrintable(dir.path()));
            for (const QString& name : names)
                QTest::addRow("%s/%s", target.folder, qPrintable(name))
                    << target.entry << dir.filePath(name);
        }
    }

    void input()
    {
        QFETCH(FuzzEntry, entry);
        QFETCH(QString, path);
        QFile file(path);
        QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(file.errorString()));
        const QByteArray bytes = file.readAll();
        QCOMPARE(entry(reinterpret_cast<const uint8_t*>(bytes.constData()), size_t(bytes.size())),
                 0);
    }
};

QTEST_GUILESS_MAIN(TestFuzzInputs)
#include "tst_fuzzinputs.moc"
