// Cost of each editing command on large tests (N questions x 6 answers),
// including the question view refresh and the overview's update, with both
// windows shown; and File > Open of a large test in the window beside
// `vorkel-tool check` of the same file, which reads it the same way and
// shows nothing.
#include "application/dialogs.h"
#include "application/vorkelapp.h"
#include "mainwindow/mainwindow.h"
#include "mainwindowparts.h"
#include "program/programpaths.h"
#include "test/document.h"
#include "test/model.h"
#include "testfile/testfile.h"

#include <QAbstractItemView>
#include <QElapsedTimer>
#include <QFile>
#include <QPlainTextEdit>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>

namespace
{

class SilentDialogs final : public UserDialogs
{
public:
    // The file File > Open opens.
    QString openPath;
    void message(QWidget*, const QString&) override {}
    void error(QWidget*, const QString&) override {}
    bool askYesNo(QWidget*, const QString&, const QString&) override { return true; }
    // Unsaved changes are dropped.
    int choose(QWidget*, const QString&, const QStringList&, bool) override { return 1; }
    QString openFileName(QWidget*, const FileDialogSpec&) override { return openPath; }
    QString saveFileName(QWidget*, const FileDialogSpec&) override { return {}; }
    void longMessage(QWidget*, const QString&, const QString&) override {}
};

// The large test of the file benchmark: 32,000 questions with 4 answers each.
TQuests openBenchTest()
{
    TQuests quests;
    for (int q = 0; q < 32000; ++q) {
        auto quest =
            TQuest(QStringLiteral("Question %1: which of the following statements about topic %2 "
                                  "holds? Вопрос & <ответ>")
                       .arg(q)
                       .arg(q % 97));
        for (int a = 0; a < 4; ++a)
            quest
                .appendAnswer(
                    TAnswer(QStringLiteral("Answer %1 to question %2, some text\nwith a line break")
                                .arg(a)
                                .arg(q)))
                ->IsRight = a == q % 4;
        quests.push_back(std::move(quest));
    }
    return quests;
}

QByteArray loadAverage()
{
    QFile f(QStringLiteral("/proc/loadavg"));
    return f.open(QIODevice::ReadOnly) ? f.readAll().split(' ').mid(0, 3).join(' ') : "?";
}

} // namespace

class BenchEditing : public QObject
{
    Q_OBJECT
private:
    SilentDialogs m_dialogs;
    QTemporaryDir m_folder;
    std::unique_ptr<VorkelApp> m_app;
    TfmMain* fmMain = nullptr;

    void setUp(int questions)
    {
        m_app = std::make_unique<VorkelApp>();
        m_app->programPaths = ProgramPathsIn(m_folder.path());
        m_app->dialogs = &m_dialogs;
        m_app->CreateWindows();
        fmMain = m_app->fmMain();
        // The large test comes from a file, opened as the user opens it.
        TQuests quests;
        for (int i = 0; i < questions; ++i) {
            auto q = TQuest(QStringLiteral("Question number %1 of the test").arg(i));
            for (int a = 0; a < 6; ++a)
                q.appendAnswer(TAnswer(QStringLiteral("Answer %1 of %2").arg(a).arg(i)))->IsRight =
                    a == 2;
            quests.push_back(std::move(q));
        }
        m_dialogs.openPath = m_folder.filePath(QStringLiteral("large.xtest"));
        QString error;
        QVERIFY2(WriteTestFile(m_dialogs.openPath, QStringLiteral("Large"), quests, &error),
                 qPrintable(error));
        mmOpen(fmMain)->trigger();
        QCOMPARE(lbxQuests(fmMain)->model()->rowCount(), questions);
        fmMain->show();
        mmViewList(fmMain)->trigger();
        QVERIFY(QTest::qWaitForWindowExposed(fmMain));
        // Warm up: the first paints load fonts and build caches.
        for (int i = 0; i < 3; ++i) {
            ClickRow(lbxQuests(fmMain), questions / 2);
            QCoreApplication::processEvents();
        }
    }

    void tearDown()
    {
        fmMain = nullptr;
        m_app.reset();
    }

    static void addSizes()
    {
        QTest::addColumn<int>("questions");
        for (int n : {100, 1000, 10000, 100000})
            QTest::newRow(qPrintable(QString::number(n))) << n;
    }

    // Runs one command and lets the views handle what it changed, as the
    // event loop would before the next key press.
    template <typename F> static void command(F&& f)
    {
        f();
        QCoreApplication::processEvents();
    }

private slots:
    // File > Open of the 32,000-question test, the dialog answered by the
    // seam, both windows shown; beside `vorkel-tool check` of the file as a
    // fresh process. Best of several runs each, taken in turns.
    void openBesideToolCheck()
    {
        m_app = std::make_unique<VorkelApp>();
        m_app->programPaths = ProgramPathsIn(m_folder.path());
        m_app->dialogs = &m_dialogs;
        m_app->CreateWindows();
        fmMain = m_app->fmMain();
        fmMain->show();
        mmViewList(fmMain)->trigger();
        QVERIFY(QTest::qWaitForWindowExposed(fmMain));
        m_dialogs.openPath = m_folder.filePath(QStringLiteral("open.xtest"));
        QString error;
        QVERIFY2(
            WriteTestFile(m_dialogs.openPath, QStringLiteral("Large"), openBenchTest(), &error),
            qPrintable(error));
        qInfo("load average before: %s", loadAverage().constData());
        double open = 1e300;
        double check = 1e300;
        for (int round = 0; round < 5; ++round) {
            QElapsedTimer t;
            t.start();
            command([this] { mmOpen(fmMain)->trigger(); });
            open = std::min(open, double(t.nsecsElapsed()) / 1e6);
            QCOMPARE(lbxQuests(fmMain)->model()->rowCount(), 32000);
            t.restart();
            QProcess tool;
            tool.start(QStringLiteral(VORKEL_TOOL), {QStringLiteral("check"), m_dialogs.openPath});
            QVERIFY(tool.waitForFinished(120000));
            QCOMPARE(tool.exitCode(), 0);
            check = std::min(check, double(t.nsecsElapsed()) / 1e6);
        }
        qInfo("File > Open of 32,000 questions in the window %.1f ms | vorkel-tool check of it "
              "%.1f ms | open / check = %.2f (target <= 1.3)",
              open, check, open / check);
        qInfo("load average after: %s", loadAverage().constData());
        tearDown();
    }

    void questionViewRefresh_data() { addSizes(); }
    void questionViewRefresh()
    {
        QFETCH(int, questions);
        setUp(questions);
        QBENCHMARK
        {
            command(
                [this] { ClickRow(lbxQuests(fmMain), lbxQuests(fmMain)->currentIndex().row()); });
        }
        tearDown();
    }

    void addAndDeleteQuestion_data() { addSizes(); }
    void addAndDeleteQuestion()
    {
        QFETCH(int, questions);
        setUp(questions);
        QBENCHMARK
        {
            moText(fmMain)->setPlainText(QStringLiteral("New question"));
            command([this] { btAddQuest(fmMain)->click(); });
            command([this] { btDelQuest(fmMain)->click(); });
        }
        tearDown();
    }

    void saveQuestion_data() { addSizes(); }
    void saveQuestion()
    {
        QFETCH(int, questions);
        setUp(questions);
        QBENCHMARK
        {
            moText(fmMain)->setPlainText(QStringLiteral("Changed question"));
            command([this] { btSaveQuest(fmMain)->click(); });
        }
        tearDown();
    }

    void addAndDeleteAnswer_data() { addSizes(); }
    void addAndDeleteAnswer()
    {
        QFETCH(int, questions);
        setUp(questions);
        QBENCHMARK
        {
            moText(fmMain)->setPlainText(QStringLiteral("New answer"));
            command([this] { btAddAnswer(fmMain)->click(); });
            lbxAnswers(fmMain)->setCurrentIndex(lbxAnswers(fmMain)->model()->index(6, 0));
            command([this] { btDelAnswer(fmMain)->click(); });
        }
        tearDown();
    }

    void saveAnswer_data() { addSizes(); }
    void saveAnswer()
    {
        QFETCH(int, questions);
        setUp(questions);
        QBENCHMARK
        {
            lbxAnswers(fmMain)->setCurrentIndex(lbxAnswers(fmMain)->model()->index(1, 0));
            moText(fmMain)->setPlainText(QStringLiteral("Changed answer"));
            command([this] { btSaveAnswer(fmMain)->click(); });
        }
        tearDown();
    }

    // Moving a question from the first row to the last and back, as
    // reordering and undo will, with both windows shown, at three sizes in
    // one run: each against the 100-question test (the window's cost must not
    // grow with the test), and against the same two moves in a bare vector of
    // as many questions (what moving the questions themselves costs).
    void moveRow()
    {
        qInfo("load average before: %s", loadAverage().constData());
        double small = 0;
        for (int questions : {100, 10000, 100000}) {
            setUp(questions);
            TQuestList* list = fmMain->findChild<TestDocument*>()->quests();
            TQuests bare = list->quests();
            const int last = questions - 1;
            double window = 1e300;
            double vector = 1e300;
            for (int round = 0; round < 20; ++round) {
                QElapsedTimer t;
                t.start();
                command([&] {
                    list->move(0, last);
                    list->move(last, 0);
                });
                window = std::min(window, double(t.nsecsElapsed()) / 1e3);
                t.restart();
                std::rotate(bare.begin(), bare.begin() + 1, bare.end());
                std::rotate(bare.begin(), bare.end() - 1, bare.end());
                vector = std::min(vector, double(t.nsecsElapsed()) / 1e3);
            }
            QVERIFY(list->quests() == bare);
            if (small == 0)
                small = window;
            qInfo("move row at %6d questions: %8.1f us | bare vector %8.1f us | "
                  "window / 100 questions = %.2f",
                  questions, window, vector, window / small);
            tearDown();
        }
        qInfo("load average after: %s", loadAverage().constData());
    }

    void toggleRight_data() { addSizes(); }
    void toggleRight()
    {
        QFETCH(int, questions);
        setUp(questions);
        QBENCHMARK
        {
            lbxAnswers(fmMain)->setCurrentIndex(lbxAnswers(fmMain)->model()->index(0, 0));
            command([this] { btSetRight(fmMain)->click(); });
        }
        tearDown();
    }
};

QTEST_MAIN(BenchEditing)
#include "bench_gui_editing.moc"
