// The main window's start-up, the commands' access to the lists, and the
// routing of key and window events to the handlers.
#include "mainwindow/mainwindow.h"

#include "application/vorkelapp.h"
#include "frameplacement.h"
#include "mainwindow/recoverycopy.h"
#include "mainwindow/titlebox.h"
#include "overview/lister.h"
#include "program/appinfo.h"
#include "selectionrefresh.h"
#include "test/answerlist.h"
#include "test/document.h"
#include "test/linebreaks.h"
#include "test/model.h"
#include "texts/interlang.h"
#include "uniformlistview.h"

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextDocument>

#include <utility>

TfmMain::TfmMain(VorkelApp& app, QWidget* parent) : QMainWindow(parent), m_app(app)
{
    setObjectName(QStringLiteral("fmMain"));
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint |
                   Qt::WindowStaysOnTopHint);
    m_test = new TestDocument(this);
    questList = m_test->quests();
    answerList = new TAnswerList(questList, this);
    createComponents();
    createMenus();
    createFileDialogs();
    new TitleBox(edTitle, m_test);
    m_recovery = new RecoveryCopy(m_app.programPaths.recoveryFolder, m_test, this);
    setWindowTitle(ApplicationTitle());
    // The editing box is the first control of the tab order: typing starts there.
    moText->setFocus();
    // Client area 447 x 475 below the menu bar, not resizable. The window's
    // layout keeps it so whatever height the menu bar takes: its items are
    // captioned only when the texts are applied, after this.
    layout()->setSizeConstraint(QLayout::SetFixedSize);
    // Centred by its outer frame, once the window manager has framed it. An
    // overview shown beside it before that docks again beside the final frame.
    (new FramePlacement(this, [this] {
        const QRect outer = CentreOuterFrame(this);
        if (ListerReady() && m_app.fmLister()->isVisible())
            m_app.fmLister()->PlaceBeside(outer.top(), outer.left() + outer.width(),
                                          outer.height());
    }))->apply();
}

void TfmMain::FormCreate()
{
    FirstActivation = true;
    setWindowTitle(ApplicationTitle());
    m_app.Lang()->SetDefaults();
    ApplyLanguage(ListerReady());
    FillLanguageMenu();
    ExpandPlugins();
    ReadStartSettings();
    NewTest();
    m_test->markSaved();
}

bool TfmMain::ListerReady() const
{
    return m_app.fmLister() != nullptr;
}

void TfmMain::OverviewShownChanged(bool shown)
{
    mmViewList->setChecked(shown);
    activateWindow();
}

UserDialogs& TfmMain::dialogs() const
{
    return m_app.Dialogs();
}

int TfmMain::selectedQuestIndex() const
{
    const QModelIndexList rows = lbxQuests->selectionModel()->selectedRows();
    return rows.isEmpty() ? -1 : rows.first().row();
}

const TQuest* TfmMain::selectedQuest() const
{
    const int i = selectedQuestIndex();
    return i < 0 ? nullptr : questList->at(i);
}

int TfmMain::selectedAnswerIndex() const
{
    // Read from the selection, which is up to date while the selection
    // changes; the current item follows only after it. An answer counts only
    // while the answer view shows the selected question's answers: a command
    // never acts on an answer the user does not see.
    const QModelIndexList rows = lbxAnswers->selectionModel()->selectedRows();
    const int i = selectedQuestIndex();
    if (rows.isEmpty() || i < 0 || answerList->question() != i)
        return -1;
    const int k = rows.first().row();
    return k < questList->at(i)->answerCount() ? k : -1;
}

void TfmMain::selectQuest(int index)
{
    const SelectionRefresh::Quiet quiet(m_questsRefresh);
    QItemSelectionModel* sel = lbxQuests->selectionModel();
    if (index < 0) {
        sel->clear();
    } else {
        const QModelIndex mi = questList->index(index);
        sel->setCurrentIndex(mi, QItemSelectionModel::ClearAndSelect);
        lbxQuests->scrollTo(mi);
    }
}

void TfmMain::removeQuest(int index)
{
    // The view would move the selection to a neighbour; no question stays selected.
    const SelectionRefresh::Quiet quiet(m_questsRefresh);
    questList->remove(index);
    lbxQuests->selectionModel()->clear();
}

void TfmMain::emptyAnswerView()
{
    showAnswersOf(-1);
}

void TfmMain::showAnswersOf(int index)
{
    const SelectionRefresh::Quiet quiet(m_answersRefresh);
    answerList->showQuestion(index);
}

QString TfmMain::editorText() const
{
    // The raw text keeps what was typed (a no-break space stays one); the
    // box separates its lines with paragraph separators.
    return WithCrLfLineBreaks(moText->document()->toRawText());
}

bool TfmMain::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress && watched == moText)
        return moTextKeyDown(static_cast<QKeyEvent*>(event));
    if (event->type() == QEvent::KeyRelease) {
        auto* key = static_cast<QKeyEvent*>(event);
        RunCommand(m_app.Dialogs(), this, [&] {
            if (watched == lbxAnswers)
                lbxAnswersKeyUp(key);
            else
                moTextKeyUp(key);
        });
        // The key's ordinary effect is not suppressed; when the control passes
        // the release on to the window, the window must not run it again.
        m_releaseTakenByControl = true;
        return false;
    }
    return QMainWindow::eventFilter(watched, event);
}

void TfmMain::keyReleaseEvent(QKeyEvent* event)
{
    // The window's own key-up acts only when no control holds the focus.
    const bool taken = std::exchange(m_releaseTakenByControl, false);
    QWidget* focus = QApplication::focusWidget();
    if (!taken && (!focus || focus == this))
        RunCommand(m_app.Dialogs(), this, [&] { moTextKeyUp(event); });
    QMainWindow::keyReleaseEvent(event);
}

bool TfmMain::event(QEvent* event)
{
    if (event->type() == QEvent::WindowActivate)
        FormActivate();
    // A key pressed anew: a release a control kept to itself is past.
    if (event->type() == QEvent::KeyPress)
        m_releaseTakenByControl = false;
    return QMainWindow::event(event);
}

void TfmMain::closeEvent(QCloseEvent* event)
{
    bool canClose = true;
    FormCloseQuery(canClose);
    if (canClose)
        event->accept();
    else
        event->ignore();
}
