// Cost of each editing command on large tests (N questions x 6 answers),
// including the question view refresh and the overview rebuild, with both
// windows shown.
#include "dialogs.h"
#include "lister.h"
#include "mainwindow.h"
#include "model.h"
#include "programfolder.h"
#include "vorkelapp.h"

#include <QListView>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTest>

namespace
{

class SilentDialogs final : public UserDialogs
{
public:
    void message(QWidget*, const QString&) override {}
    void error(QWidget*, const QString&) override {}
    bool askYesNo(QWidget*, const QString&, const QString&) override { return true; }
    QString openFileName(QWidget*, const FileDialogSpec&) override { return {}; }
    QString saveFileName(QWidget*, const FileDialogSpec&) override { return {}; }
};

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
        SetProgramFolderForTesting(m_folder.path());
        m_app = std::make_unique<VorkelApp>();
        m_app->dialogs = &m_dialogs;
        m_app->CreateWindows();
        fmMain = m_app->fmMain();
        std::vector<std::unique_ptr<TQuest>> quests;
        for (int i = 0; i < questions; ++i) {
            auto q =
                std::make_unique<TQuest>(QStringLiteral("Question number %1 of the test").arg(i));
            for (int a = 0; a < 6; ++a)
                q->appendAnswer(
                     std::make_unique<TAnswer>(QStringLiteral("Answer %1 of %2").arg(a).arg(i)))
                    ->IsRight = a == 2;
            quests.push_back(std::move(q));
        }
        fmMain->questList->appendAll(std::move(quests));
        fmMain->show();
        fmMain->ToggleOverview();
        QVERIFY(QTest::qWaitForWindowExposed(fmMain));
        fmMain->selectQuest(questions / 2);
        // Warm up: the first paints load fonts and build caches.
        for (int i = 0; i < 3; ++i) {
            fmMain->lbxQuestsClick();
            QCoreApplication::processEvents();
        }
    }

    void tearDown()
    {
        fmMain = nullptr;
        m_app.reset();
        SetProgramFolderForTesting(QString());
    }

    static void addSizes()
    {
        QTest::addColumn<int>("questions");
        for (int n : {100, 1000, 10000})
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
    void questionViewRefresh_data() { addSizes(); }
    void questionViewRefresh()
    {
        QFETCH(int, questions);
        setUp(questions);
        QBENCHMARK
        {
            command([this] { fmMain->lbxQuestsClick(); });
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
            fmMain->moText->setPlainText(QStringLiteral("New question"));
            command([this] { fmMain->btAddQuestClick(); });
            command([this] { fmMain->btDelQuestClick(); });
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
            fmMain->moText->setPlainText(QStringLiteral("Changed question"));
            command([this] { fmMain->btSaveQuestClick(); });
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
            fmMain->moText->setPlainText(QStringLiteral("New answer"));
            command([this] { fmMain->btAddAnswerClick(); });
            fmMain->lbxAnswers->setCurrentIndex(fmMain->lbxAnswers->model()->index(6, 0));
            command([this] { fmMain->btDelAnswerClick(); });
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
            fmMain->lbxAnswers->setCurrentIndex(fmMain->lbxAnswers->model()->index(1, 0));
            fmMain->moText->setPlainText(QStringLiteral("Changed answer"));
            command([this] { fmMain->btSaveAnswerClick(); });
        }
        tearDown();
    }

    void toggleRight_data() { addSizes(); }
    void toggleRight()
    {
        QFETCH(int, questions);
        setUp(questions);
        QBENCHMARK
        {
            fmMain->lbxAnswers->setCurrentIndex(fmMain->lbxAnswers->model()->index(0, 0));
            command([this] { fmMain->btSetRightClick(); });
        }
        tearDown();
    }
};

QTEST_MAIN(BenchEditing)
#include "bench_gui_editing.moc"
