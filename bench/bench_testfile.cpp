// Open and Save of a large test (32,000 questions with 4 answers each, some
// 21 MB), beside bare passes of the same file: a QXmlStreamReader that only
// tokenises it and a QXmlStreamWriter that only writes the same tree (the old
// baselines, kept so that earlier ratios stay comparable), and an expat parser
// with no handlers (the floor of the reader). Then hostile shapes, each beside
// an ordinary test file of the same size: any file of S bytes must read in a
// few times what an ordinary test of S bytes takes. The ratios slot prints
// them all side by side in one run. Beside each hostile shape, the floor of
// any reader that checks namespaces and builds the test (expatfloor.h).
#include "benchcost.h"
#include "expatfloor.h"
#include "testfile/booltext.h"
#include "testfile/testfile.h"

#include <QFile>
#include <QProcess>
#include <QSaveFile>
#include <QTemporaryDir>
#include <QTest>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include <expat.h>

#include <algorithm>
#include <ctime>
#include <functional>

namespace
{

constexpr int kQuestions = 32000;
// Set in a child run that only opens the file it names and reports its peak.
const char* const kPeakRun = "VORKEL_BENCH_OPEN_PEAK";

TQuests generate(int count)
{
    TQuests quests;
    quests.reserve(size_t(count));
    for (int q = 0; q < count; ++q) {
        auto quest =
            TQuest(QStringLiteral("Question %1: which of the following statements about topic %2 "
                                  "holds? Вопрос & <ответ>")
                       .arg(q)
                       .arg(q % 97));
        for (int a = 0; a < 4; ++a) {
            auto answer =
                TAnswer(QStringLiteral("Answer %1 to question %2, some text\nwith a line break")
                            .arg(a)
                            .arg(q));
            answer.IsRight = a == q % 4;
            quest.Answers.push_back(std::move(answer));
        }
        quests.push_back(std::move(quest));
    }
    return quests;
}

QByteArray readAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool writeAll(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

int tokenise(const QString& path)
{
    const QByteArray data = readAll(path);
    QXmlStreamReader reader(data);
    int tokens = 0;
    while (!reader.atEnd()) {
        reader.readNext();
        ++tokens;
    }
    return reader.hasError() ? -1 : tokens;
}

// expat with no handlers at all: what parsing alone costs.
bool bareExpat(const QString& path)
{
    const QByteArray data = readAll(path);
    XML_Parser parser = XML_ParserCreate(nullptr);
    const bool ok = XML_Parse(parser, data.constData(), int(data.size()), 1) == XML_STATUS_OK;
    XML_ParserFree(parser);
    return ok;
}

bool bareWrite(const QString& path, const QString& title, const TQuests& quests)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    QXmlStreamWriter w(&file);
    w.setAutoFormatting(true);
    w.setAutoFormattingIndent(2);
    w.writeStartDocument(QStringLiteral("1.0"), false);
    w.writeStartElement(QStringLiteral("testing"));
    w.writeAttribute(QStringLiteral("title"), title);
    for (const auto& q : quests) {
        w.writeStartElement(QStringLiteral("quest"));
        w.writeAttribute(QStringLiteral("questtext"), q.Text);
        for (const auto& a : q.Answers) {
            w.writeStartElement(QStringLiteral("answer"));
            w.writeTextElement(QStringLiteral("answertext"), a.Text);
            w.writeTextElement(QStringLiteral("isright"), BoolToText(a.IsRight));
            w.writeEndElement();
        }
        w.writeEndElement();
    }
    w.writeEndDocument();
    return !w.hasError() && file.error() == QFileDevice::NoError;
}

// An ordinary test file of at least `size` bytes.
QByteArray ordinaryFile(qsizetype size)
{
    QByteArray one;
    QString error;
    TestFileBytes(QStringLiteral("T"), generate(100), &one, &error);
    const int count = int(100 * size / one.size()) + 1;
    QByteArray bytes;
    TestFileBytes(QStringLiteral("T"), generate(count), &bytes, &error);
    return bytes;
}

const QByteArray kOneQuestion = "<quest questtext=\"q\"><answer><answertext>x</answertext>"
                                "<isright>True</isright></answer></quest>";

// One element (the root) with 100,000 attributes.
QByteArray manyAttributes()
{
    QByteArray xml = "<testing title=\"T\"";
    for (int i = 0; i < 100000; ++i)
        xml += " a" + QByteArray::number(i) + "=\"v\"";
    return xml + ">" + kOneQuestion + "</testing>";
}

// 20,000 namespace declarations on the root, then 50,000 questions.
QByteArray manyNamespaces()
{
    QByteArray xml = "<testing title=\"T\"";
    for (int i = 0; i < 20000; ++i)
        xml += " xmlns:p" + QByteArray::number(i) + "=\"urn:p" + QByteArray::number(i) + "\"";
    xml += ">";
    for (int i = 0; i < 50000; ++i)
        xml += kOneQuestion;
    return xml + "</testing>";
}

// As many default attributes as the reader allows, on a small element that
// stands in every answer many times.
QByteArray defaultedAttributes()
{
    QByteArray xml = "<!DOCTYPE testing [<!ATTLIST a";
    for (int i = 0; i < 16; ++i)
        xml += " d" + QByteArray::number(i) + " CDATA \"v\"";
    xml += ">]><testing>";
    const QByteArray answer =
        "<answer><t>x</t>" + QByteArray("<a/>").repeated(50) + "<f>1</f></answer>";
    xml += "<quest questtext=\"q\">" + answer.repeated(20000) + "</quest>";
    return xml + "</testing>";
}

// One attribute value of 32 MB.
QByteArray hugeAttribute()
{
    return "<testing title=\"" + QByteArray(32 << 20, 'x') + "\">" + kOneQuestion + "</testing>";
}

// Elements nested 200,000 deep inside an answer.
QByteArray deepNesting()
{
    return "<testing><quest questtext=\"q\"><answer><t>x</t>" + QByteArray("<d>").repeated(200000) +
           QByteArray("</d>").repeated(200000) + "<f>1</f></answer></quest></testing>";
}

// The peak resident memory of this process, in bytes: VmHWM, which unlike
// getrusage's maximum starts afresh at exec and so leaves out what the parent
// held before it started this process.
qint64 peakResident()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').first().toLongLong() * 1024;
    return -1;
}

// Peak resident memory of a fresh process that only opens path: what it
// held before the open and at its peak, in bytes; complete: read to its end.
struct OpenPeak {
    qint64 before = -1;
    qint64 peak = -1;
    bool complete = false;
};

OpenPeak peakOfOpen(const QString& path)
{
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QString::fromLatin1(kPeakRun), path);
    child.setProcessEnvironment(env);
    child.start(QCoreApplication::applicationFilePath(), {});
    OpenPeak result;
    if (!child.waitForFinished(300000))
        return result;
    const QList<QByteArray> fields = child.readAllStandardOutput().trimmed().split(' ');
    if (fields.size() != 3)
        return result;
    result.before = fields[0].toLongLong();
    result.peak = fields[1].toLongLong();
    result.complete = fields[2] == "complete";
    return result;
}

} // namespace

class BenchTestFile : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        m_quests = generate(kQuestions);
        m_path = m_dir.filePath(QStringLiteral("large.xtest"));
        QString error;
        QVERIFY2(WriteTestFile(m_path, QStringLiteral("Large test"), m_quests, &error),
                 qPrintable(error));
        qInfo("test file: %lld bytes, %d questions, %d answers", QFileInfo(m_path).size(),
              kQuestions, kQuestions * 4);
    }

    void open()
    {
        QBENCHMARK
        {
            const TestFileRead read = ReadTestFile(m_path);
            QCOMPARE(read.end, TestFileEnd::Complete);
        }
    }

    void bareTokenise()
    {
        QBENCHMARK
        {
            QVERIFY(tokenise(m_path) > 0);
        }
    }

    void bareExpatPass()
    {
        QBENCHMARK
        {
            QVERIFY(bareExpat(m_path));
        }
    }

    void save()
    {
        const QString path = m_dir.filePath(QStringLiteral("saved.xtest"));
        QBENCHMARK
        {
            QString error;
            QVERIFY(WriteTestFile(path, QStringLiteral("Large test"), m_quests, &error));
        }
    }

    void bareWriter()
    {
        const QString path = m_dir.filePath(QStringLiteral("bare.xml"));
        QBENCHMARK
        {
            QVERIFY(bareWrite(path, QStringLiteral("Large test"), m_quests));
        }
    }

    void ratios()
    {
        const QString saved = m_dir.filePath(QStringLiteral("saved.xtest"));
        const QString bare = m_dir.filePath(QStringLiteral("bare.xml"));
        const QString title = QStringLiteral("Large test");
        const double mb = double(QFileInfo(m_path).size()) / 1e6;
        QString error;
        qInfo("load average before: %s", LoadAverage().constData());
        const auto read = BestOfInTurns(
            {[&] { ReadTestFile(m_path); }, [&] { bareExpat(m_path); }, [&] { tokenise(m_path); }},
            7);
        qInfo("open %.1f MB: %s | bare expat %s | bare QXmlStreamReader %s", mb,
              CostText(read[0]).constData(), CostText(read[1]).constData(),
              CostText(read[2]).constData());
        qInfo("  open / bare expat = %s (target <= 1.3) | open / bare Qt tokenise = %s | "
              "bare expat / bare Qt tokenise = %s",
              RatioText(read[0], read[1]).constData(), RatioText(read[0], read[2]).constData(),
              RatioText(read[1], read[2]).constData());

        const auto write = BestOfInTurns({[&] { WriteTestFile(saved, title, m_quests, &error); },
                                          [&] { bareWrite(bare, title, m_quests); }},
                                         7);
        qInfo("save (flushed to disk) %s | bare QXmlStreamWriter %s | save / bare = %s "
              "(target <= 0.5)",
              CostText(write[0]).constData(), CostText(write[1]).constData(),
              RatioText(write[0], write[1]).constData());

        // Peak memory of a process that does nothing but open the file.
        const OpenPeak peak = peakOfOpen(m_path);
        QVERIFY(peak.complete);
        const double before = double(peak.before) / 1e6;
        const double after = double(peak.peak) / 1e6;
        qInfo("peak resident memory of a process opening it: %.1f MB (%.1f MB before the open) = "
              "%.2f x the file (target <= 3)",
              after, before, after / mb);

        const struct {
            const char* name;
            QByteArray bytes;
        } shapes[] = {{"one element with 100,000 attributes", manyAttributes()},
                      {"20,000 namespace declarations, 50,000 questions", manyNamespaces()},
                      {"16 default attributes on 1,000,000 elements", defaultedAttributes()},
                      {"elements nested 200,000 deep", deepNesting()},
                      {"one attribute value of 32 MB", hugeAttribute()}};
        for (const auto& shape : shapes) {
            const QString hostile = m_dir.filePath(QStringLiteral("hostile.xml"));
            const QString ordinary = m_dir.filePath(QStringLiteral("ordinary.xtest"));
            QVERIFY(writeAll(hostile, shape.bytes));
            QVERIFY(writeAll(ordinary, ordinaryFile(shape.bytes.size())));
            const TestFileRead check = ReadTestFile(hostile);
            // The floor does the reader's work: it builds the same questions.
            if (check.end == TestFileEnd::Complete)
                QCOMPARE(ExpatFloorReader::read(shape.bytes).size(), check.quests.size());
            // The bare expat pass of the hostile file is the floor of any
            // reader built on expat.
            const auto times = BestOfInTurns(
                {[&] { ReadTestFile(hostile); }, [&] { ReadTestFile(ordinary); },
                 [&] { bareExpat(hostile); }, [&] { ExpatFloorReader::read(readAll(hostile)); }},
                5);
            qInfo("%s (%.1f MB, %s): %s | ordinary test file of that size %s | ratio %s "
                  "(target <= 3) | bare expat pass of it %s = %s x the ordinary file | read / "
                  "bare expat pass = %s (target <= 1.3)",
                  shape.name, double(shape.bytes.size()) / 1e6,
                  check.end == TestFileEnd::Complete ? "read" : "refused",
                  CostText(times[0]).constData(), CostText(times[1]).constData(),
                  RatioText(times[0], times[1]).constData(), CostText(times[2]).constData(),
                  RatioText(times[2], times[1]).constData(),
                  RatioText(times[0], times[2]).constData());
            qInfo("  floor of a reader that checks namespaces and builds the test: %s = %s x the "
                  "bare expat pass | read / floor = %s",
                  CostText(times[3]).constData(), RatioText(times[3], times[2]).constData(),
                  RatioText(times[0], times[3]).constData());
            // What the open adds to the process at its peak, against the file.
            const OpenPeak shapePeak = peakOfOpen(hostile);
            const double file = double(shape.bytes.size()) / 1e6;
            const double added = double(shapePeak.peak - shapePeak.before) / 1e6;
            qInfo("  peak memory of the open: %.1f MB above the process before it = %.2f x the "
                  "file (target <= 3 x the file + 16 MB = %.1f MB)",
                  added, added / file, 3 * file + 16);
        }
        qInfo("load average after: %s", LoadAverage().constData());
    }

private:
    QTemporaryDir m_dir;
    QString m_path;
    TQuests m_quests;
};

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    if (const QByteArray path = qgetenv(kPeakRun); !path.isEmpty()) {
        const qint64 before = peakResident();
        const TestFileRead read = ReadTestFile(QFile::decodeName(path));
        std::printf("%lld %lld %s\n", before, peakResident(),
                    read.end == TestFileEnd::Complete ? "complete" : "stopped");
        return 0;
    }
    BenchTestFile bench;
    return QTest::qExec(&bench, argc, argv);
}

#include "bench_testfile.moc"
