// Open and Save of a large test (about 32,000 questions with 4 answers each,
// some 20 MB), beside the bare Qt passes they are built on: a QXmlStreamReader
// that only tokenises the file and a QXmlStreamWriter that only writes the same
// tree. The ratios slot prints how much the test file layer adds.
#include "booltext.h"
#include "testfile.h"

#include <QElapsedTimer>
#include <QFile>
#include <QSaveFile>
#include <QTemporaryDir>
#include <QTest>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include <algorithm>

namespace
{

constexpr int kQuestions = 32000;

std::vector<std::unique_ptr<TQuest>> generate()
{
    std::vector<std::unique_ptr<TQuest>> quests;
    quests.reserve(kQuestions);
    for (int q = 0; q < kQuestions; ++q) {
        auto quest = std::make_unique<TQuest>(
            QStringLiteral("Question %1: which of the following statements about topic %2 "
                           "holds? Вопрос & <ответ>")
                .arg(q)
                .arg(q % 97));
        for (int a = 0; a < 4; ++a) {
            auto answer = std::make_unique<TAnswer>(
                QStringLiteral("Answer %1 to question %2, some text\nwith a line break")
                    .arg(a)
                    .arg(q));
            answer->IsRight = a == q % 4;
            quest->Answers.push_back(std::move(answer));
        }
        quests.push_back(std::move(quest));
    }
    return quests;
}

int tokenise(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray data = file.readAll();
    QXmlStreamReader reader(data);
    int tokens = 0;
    while (!reader.atEnd()) {
        reader.readNext();
        ++tokens;
    }
    return reader.hasError() ? -1 : tokens;
}

bool bareWrite(const QString& path, const QString& title,
               const std::vector<std::unique_ptr<TQuest>>& quests)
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
        w.writeAttribute(QStringLiteral("questtext"), q->Text);
        for (const auto& a : q->Answers) {
            w.writeStartElement(QStringLiteral("answer"));
            w.writeTextElement(QStringLiteral("answertext"), a->Text);
            w.writeTextElement(QStringLiteral("isright"), BoolToText(a->IsRight));
            w.writeEndElement();
        }
        w.writeEndElement();
    }
    w.writeEndDocument();
    return !w.hasError() && file.error() == QFileDevice::NoError;
}

// The best of several runs of a and b, taken in turns so that both meet the
// same load on a shared machine.
template <typename A, typename B> std::pair<double, double> bestOfInTurns(A a, B b, int runs = 7)
{
    double bestA = 1e300;
    double bestB = 1e300;
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer t;
        t.start();
        a();
        bestA = std::min(bestA, double(t.nsecsElapsed()) / 1e6);
        t.restart();
        b();
        bestB = std::min(bestB, double(t.nsecsElapsed()) / 1e6);
    }
    return {bestA, bestB};
}

} // namespace

class BenchTestFile : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        m_quests = generate();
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
        QString error;
        const auto [open, tokens] =
            bestOfInTurns([&] { ReadTestFile(m_path); }, [&] { tokenise(m_path); });
        qInfo("open %.1f ms / bare tokenise %.1f ms = %.2f", open, tokens, open / tokens);
        const auto [save, write] =
            bestOfInTurns([&] { WriteTestFile(saved, title, m_quests, &error); },
                          [&] { bareWrite(bare, title, m_quests); });
        qInfo("save %.1f ms / bare writer %.1f ms = %.2f", save, write, save / write);
    }

private:
    QTemporaryDir m_dir;
    QString m_path;
    std::vector<std::unique_ptr<TQuest>> m_quests;
};

QTEST_GUILESS_MAIN(BenchTestFile)
#include "bench_testfile.moc"
