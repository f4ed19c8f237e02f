// New, Open and Save: replacing and writing the whole test.
#include "mainwindow.h"

#include "test/model.h"
#include "testfile/testfile.h"
#include "texts/interlang.h"
#include "vorkelapp.h"

#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPlainTextEdit>

void TfmMain::NewTest()
{
    edTitle->clear();
    lbQuests->setText(m_app.Lang()->CaptionlbQuests);
    lbAnswers->setText(m_app.Lang()->CaptionlbAnswers);
    emptyAnswerView();
    selectQuest(-1);
    questList->clear();
    moText->clear();
    const QString folder = m_app.programPaths.documentsFolder();
    odOpen.initialFolder = folder;
    sdSave.initialFolder = folder;
    sdExport.initialFolder = folder;
    RefreshOverview();
}

void TfmMain::mmNewClick()
{
    NewTest();
}

void TfmMain::mmOpenClick()
{
    const QString path = m_app.Dialogs().openFileName(this, odOpen);
    if (path.isEmpty()) {
        RefreshOverview();
        return;
    }
    NewTest();
    TestFileRead read = ReadTestFile(path);
    if (read.hasTitle)
        edTitle->setText(read.title);
    // One model notification for the whole test, however many questions it has.
    questList->appendAll(std::move(read.quests));
    // Also after a read that stopped early, so the overview always lists what
    // the question list holds.
    RefreshOverview();
    switch (read.end) {
    case TestFileEnd::Complete:
        break;
    case TestFileEnd::NoQuestions:
        m_app.Dialogs().message(this, m_app.Lang()->TextAlert3);
        break;
    case TestFileEnd::QuestionWithoutAnswers:
        m_app.Dialogs().message(this, m_app.Lang()->TextAlert4);
        break;
    case TestFileEnd::Failed:
        m_app.Dialogs().error(this, read.error);
        break;
    }
}

void TfmMain::mmSaveClick()
{
    sdSave.initialFolder = m_app.programPaths.documentsFolder();
    const QString path = m_app.Dialogs().saveFileName(this, sdSave);
    if (path.isEmpty())
        return;
    QString error;
    if (!WriteTestFile(path, testTitle(), *questList, &error))
        m_app.Dialogs().error(this, error);
}
