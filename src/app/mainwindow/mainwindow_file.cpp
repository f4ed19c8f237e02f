// New, Open and Save: replacing and writing the whole test; the test an
// import brings in; and the question asked before unsaved changes would be
// lost.
#include "mainwindow/mainwindow.h"

#include "application/vorkelapp.h"
#include "mainwindow/recoverycopy.h"
#include "test/document.h"
#include "test/linebreaks.h"
#include "test/model.h"
#include "testfile/testfile.h"
#include "texts/interlang.h"
#include "uniformlistview.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>

void TfmMain::NewTest()
{
    m_test->setTitle(QString());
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

void TfmMain::OfferRecoveredTest()
{
    const QString left = m_recovery->folder().claimLeftCopy();
    if (left.isEmpty())
        return;
    const TInterLang& texts = *m_app.Lang();
    const int answer =
        m_app.Dialogs().choose(this, texts.TextRestoreCopy,
                               {texts.CaptionButtonRestore, texts.CaptionButtonDiscard}, false);
    if (answer == 1) {
        m_recovery->folder().removeClaimed();
        return;
    }
    // Neither: the copy waits for a later start.
    if (answer != 0) {
        m_recovery->folder().releaseClaimed();
        return;
    }
    TestFileRead read = ReadRecoveryCopy(left);
    if (read.end != TestFileEnd::Complete) {
        m_recovery->folder().releaseClaimed();
        m_app.Dialogs().error(this, read.error);
        return;
    }
    NewTest();
    m_test->setTitle(read.title);
    questList->appendAll(std::move(read.quests));
    lbxQuests->scrollToTop();
    RefreshOverview();
    // No file holds the restored test.
    m_test->noteChange();
    m_recovery->adoptClaimed();
}

bool TfmMain::MayDiscardChanges()
{
    if (!m_test->unsaved())
        return true;
    const TInterLang& texts = *m_app.Lang();
    switch (m_app.Dialogs().choose(this, texts.TextSaveChanges,
                                   {texts.CaptionButtonSave, texts.CaptionButtonDiscard}, true)) {
    case 0:
        return SaveTest();
    case 1:
        return true;
    default:
        return false;
    }
}

void TfmMain::mmNewClick()
{
    if (!MayDiscardChanges())
        return;
    NewTest();
    m_test->markSaved();
}

void TfmMain::mmOpenClick()
{
    const QString path = m_app.Dialogs().openFileName(this, odOpen);
    if (path.isEmpty()) {
        RefreshOverview();
        return;
    }
    OpenTestFile(path);
}

void TfmMain::OpenTestFile(const QString& path)
{
    // The file is read before anything is replaced: a file that cannot be
    // read leaves the test, its selection and the overview as they were.
    TestFileRead read = ReadTestFile(path);
    if (read.end == TestFileEnd::Failed) {
        m_app.Dialogs().error(this, read.error);
        return;
    }
    if (!MayDiscardChanges())
        return;
    NewTest();
    if (read.hasTitle)
        m_test->setTitle(read.title);
    // One model notification for the whole test, however many questions it has.
    questList->appendAll(std::move(read.quests));
    // A new test shows from its first question, wherever the old one stood.
    lbxQuests->scrollToTop();
    // Also after a read that stopped early, so the overview always lists what
    // the question list holds.
    RefreshOverview();
    m_test->markSaved();
    switch (read.end) {
    case TestFileEnd::NoQuestions:
        m_app.Dialogs().message(this, m_app.Lang()->TextAlert3);
        break;
    case TestFileEnd::QuestionWithoutAnswers:
        m_app.Dialogs().message(this, m_app.Lang()->TextAlert4);
        break;
    case TestFileEnd::Complete:
    case TestFileEnd::Failed:
        break;
    }
}

void TfmMain::ReplaceWithImported(const QString& title, TQuests quests)
{
    NewTest();
    // As if typed into the box: its line breaks become CR LF.
    m_test->setTitle(WithCrLfLineBreaks(title));
    questList->appendAll(std::move(quests));
    RefreshOverview();
    m_test->noteChange();
}

bool TfmMain::SaveTest()
{
    sdSave.initialFolder = m_app.programPaths.documentsFolder();
    const QString path = m_app.Dialogs().saveFileName(this, sdSave);
    if (path.isEmpty())
        return false;
    QString error;
    if (!WriteTestFile(path, *m_test, &error)) {
        m_app.Dialogs().error(this, error);
        return false;
    }
    m_test->markSaved();
    return true;
}

void TfmMain::mmSaveClick()
{
    SaveTest();
}
