// New, Open and Save: replacing and writing the whole test.
#include "mainwindow.h"

#include "globals.h"
#include "interlang.h"
#include "model.h"
#include "programfolder.h"

#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QListWidget>
#include <QPlainTextEdit>

void TfmMain::NewTest()
{
    edTitle->clear();
    lbQuests->setText(Lang->CaptionlbQuests);
    lbAnswers->setText(Lang->CaptionlbAnswers);
    lbxAnswers->clear();
    selectQuest(-1);
    questList->clear();
    moText->clear();
    const QString folder = ProgramFolder();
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
    RefreshOverview();
}

void TfmMain::mmSaveClick() {}
