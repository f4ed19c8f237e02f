#include "mainwindow.h"

#include "answerlist.h"
#include "appinfo.h"
#include "frameplacement.h"
#include "interlang.h"
#include "languagemenu.h"
#include "linebreaks.h"
#include "lineheightdelegate.h"
#include "lister.h"
#include "menucaptions.h"
#include "model.h"
#include "pluginmenu.h"
#include "selectionrefresh.h"
#include "vorkelapp.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QStatusBar>
#include <QTextDocument>

#include <utility>

namespace
{

// The reference layout's fonts, with the closest common fonts as fall-backs.
QFont windowFont()
{
    QFont f;
    f.setFamilies(
        {QStringLiteral("Tahoma"), QStringLiteral("DejaVu Sans"), QStringLiteral("Sans Serif")});
    f.setPixelSize(11);
    return f;
}

QFont listFont()
{
    QFont f;
    f.setFamilies({QStringLiteral("Lucida Console"), QStringLiteral("DejaVu Sans Mono"),
                   QStringLiteral("Monospace")});
    f.setStyleHint(QFont::TypeWriter);
    f.setPixelSize(13);
    return f;
}

template <typename W> W* place(W* widget, const char* name, int x, int y, int w, int h)
{
    widget->setObjectName(QString::fromLatin1(name));
    widget->setGeometry(x, y, w, h);
    return widget;
}

QAction* menuItem(QMenu* menu, const char* name, const QKeySequence& shortcut = {})
{
    QAction* a = menu->addAction(QString());
    a->setObjectName(QString::fromLatin1(name));
    a->setShortcut(shortcut);
    return a;
}

} // namespace

TfmMain::TfmMain(VorkelApp& app, QWidget* parent) : QMainWindow(parent), m_app(app)
{
    setObjectName(QStringLiteral("fmMain"));
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint |
                   Qt::WindowStaysOnTopHint);
    setFont(windowFont());
    questList = new TQuestList(this);
    answerList = new TAnswerList(questList, this);
    createComponents();
    createMenus();
    createFileDialogs();
    setWindowTitle(ApplicationTitle());
    // The editing box is the first control of the tab order: typing starts there.
    moText->setFocus();
    // Client area 447 x 475 below the menu bar, not resizable.
    setFixedSize(447, 475 + menuBar()->sizeHint().height());
    // Centred by its outer frame, once the window manager has framed it. An
    // overview shown beside it before that docks again beside the final frame.
    (new FramePlacement(this, [this] {
        const QRect outer = CentreOuterFrame(this);
        if (ListerReady() && m_app.fmLister()->isVisible())
            m_app.fmLister()->PlaceBeside(outer.top(), outer.left() + outer.width(),
                                          outer.height());
    }))->apply();
}

void TfmMain::createComponents()
{
    auto* client = new QWidget(this);
    client->setObjectName(QStringLiteral("client"));
    setCentralWidget(client);

    edTitle = place(new QLineEdit(client), "edTitle", 8, 8, 431, 21);
    lbQuests = place(new QLabel(client), "lbQuests", 8, 35, 193, 16);
    lbAnswers = place(new QLabel(client), "lbAnswers", 216, 35, 223, 16);
    lbQuests->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    lbAnswers->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    // Their words come from language files: shown as written, never as markup.
    lbQuests->setTextFormat(Qt::PlainText);
    lbAnswers->setTextFormat(Qt::PlainText);
    Bevel1 = place(new QFrame(client), "Bevel1", 207, 35, 3, 322);
    Bevel1->setFrameShape(QFrame::VLine);
    Bevel1->setFrameShadow(QFrame::Sunken);

    lbxQuests = place(new QListView(client), "lbxQuests", 8, 54, 193, 272);
    lbxQuests->setModel(questList);
    lbxAnswers = place(new QListView(client), "lbxAnswers", 216, 54, 223, 272);
    lbxAnswers->setModel(answerList);
    for (QAbstractItemView* list : {static_cast<QAbstractItemView*>(lbxQuests),
                                    static_cast<QAbstractItemView*>(lbxAnswers)}) {
        list->setFont(listFont());
        list->setSelectionMode(QAbstractItemView::SingleSelection);
        list->setEditTriggers(QAbstractItemView::NoEditTriggers);
        list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        list->setItemDelegate(new LineHeightDelegate(13, list));
    }
    lbxQuests->setUniformItemSizes(true);
    lbxAnswers->setUniformItemSizes(true);

    btAddQuest = place(new QPushButton(client), "btAddQuest", 8, 332, 70, 25);
    btDelQuest = place(new QPushButton(client), "btDelQuest", 84, 332, 70, 25);
    btSaveQuest = place(new QPushButton(client), "btSaveQuest", 160, 332, 41, 25);
    btAddAnswer = place(new QPushButton(client), "btAddAnswer", 216, 332, 65, 25);
    btDelAnswer = place(new QPushButton(client), "btDelAnswer", 287, 332, 65, 25);
    btSaveAnswer = place(new QPushButton(client), "btSaveAnswer", 358, 332, 40, 25);
    btSetRight = place(new QPushButton(client), "btSetRight", 404, 332, 35, 25);
    for (QPushButton* b :
         {btAddQuest, btDelQuest, btSaveQuest, btAddAnswer, btDelAnswer, btSaveAnswer, btSetRight})
        b->setAutoDefault(false);

    moText = place(new QPlainTextEdit(client), "moText", 8, 363, 431, 89);
    moText->setFont(listFont());
    moText->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    moText->setTabChangesFocus(true);

    StatusBar1 = new QStatusBar(this);
    StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
    StatusBar1->setFixedHeight(19);
    StatusBar1->setSizeGripEnabled(false);
    setStatusBar(StatusBar1);

    setTabOrder(moText, lbxQuests);
    setTabOrder(lbxQuests, btAddQuest);
    setTabOrder(btAddQuest, btDelQuest);
    setTabOrder(btDelQuest, btSaveQuest);
    setTabOrder(btSaveQuest, lbxAnswers);
    setTabOrder(lbxAnswers, btAddAnswer);
    setTabOrder(btAddAnswer, btDelAnswer);
    setTabOrder(btDelAnswer, btSaveAnswer);
    setTabOrder(btSaveAnswer, btSetRight);
    setTabOrder(btSetRight, edTitle);

    connect(btAddQuest, &QPushButton::clicked, this, command(&TfmMain::btAddQuestClick));
    connect(btDelQuest, &QPushButton::clicked, this, command(&TfmMain::btDelQuestClick));
    connect(btSaveQuest, &QPushButton::clicked, this, command(&TfmMain::btSaveQuestClick));
    connect(btAddAnswer, &QPushButton::clicked, this, command(&TfmMain::btAddAnswerClick));
    connect(btDelAnswer, &QPushButton::clicked, this, command(&TfmMain::btDelAnswerClick));
    connect(btSaveAnswer, &QPushButton::clicked, this, command(&TfmMain::btSaveAnswerClick));
    connect(btSetRight, &QPushButton::clicked, this, command(&TfmMain::btSetRightClick));

    // Whatever changes a list's selection (any mouse button, a drag, a click
    // below the items, a key) runs its refresh, so the answer view, the labels
    // and the editing box always show the selected item; selection changes
    // made by the commands themselves do not.
    m_questsRefresh = new SelectionRefresh(lbxQuests, command(&TfmMain::lbxQuestsClick));
    m_answersRefresh = new SelectionRefresh(lbxAnswers, command(&TfmMain::lbxAnswersClick));

    for (QWidget* w : {static_cast<QWidget*>(moText), static_cast<QWidget*>(lbxQuests),
                       static_cast<QWidget*>(lbxAnswers)})
        w->installEventFilter(this);
}

void TfmMain::createMenus()
{
    QMenuBar* bar = menuBar();
    bar->setObjectName(QStringLiteral("mmMain"));

    mmFile = bar->addMenu(QString());
    mmFile->setObjectName(QStringLiteral("mmFile"));
    mmNew = menuItem(mmFile, "mmNew", QKeySequence(Qt::CTRL | Qt::Key_N));
    mmOpen = menuItem(mmFile, "mmOpen", QKeySequence(Qt::CTRL | Qt::Key_O));
    mmSave = menuItem(mmFile, "mmSave", QKeySequence(Qt::CTRL | Qt::Key_S));
    mmFile->addSeparator()->setObjectName(QStringLiteral("N2"));
    mmExportTo = mmFile->addMenu(QString());
    mmExportTo->setObjectName(QStringLiteral("mmExportTo"));
    mmPluginsSub = menuItem(mmExportTo, "mmPluginsSub");
    mmPluginsSub->setEnabled(false);
    mmFile->addSeparator()->setObjectName(QStringLiteral("N1"));
    mmExit = menuItem(mmFile, "mmExit", QKeySequence(Qt::CTRL | Qt::Key_F4));

    mmOptions = bar->addMenu(QString());
    mmOptions->setObjectName(QStringLiteral("mmOptions"));
    mmViewList = menuItem(mmOptions, "mmViewList", QKeySequence(Qt::CTRL | Qt::Key_L));
    mmViewList->setCheckable(true);
    mmOneRight = menuItem(mmOptions, "mmOneRight", QKeySequence(Qt::CTRL | Qt::Key_R));
    mmOneRight->setCheckable(true);
    mmOneRight->setChecked(true);
    mmLang = mmOptions->addMenu(QString());
    mmLang->setObjectName(QStringLiteral("mmLang"));
    SetMenuCaption(mmLang->menuAction(), QStringLiteral("&Language"));
    m_languages = new LanguageMenu(m_app, mmLang, this, [this] { ApplyLanguage(ListerReady()); });
    mmLangDefault = mmLang->findChild<QAction*>(QStringLiteral("mmLangDefault"));

    mmHelp = bar->addMenu(QString());
    mmHelp->setObjectName(QStringLiteral("mmHelp"));
    mmAbout = menuItem(mmHelp, "mmAbout", QKeySequence(Qt::CTRL | Qt::Key_F1));
    mmPluginsInfo = menuItem(mmHelp, "mmPluginsInfo");

    // Menu shortcuts act from anywhere in the main window.
    for (QAction* a : {mmNew, mmOpen, mmSave, mmExit, mmViewList, mmOneRight, mmAbout})
        a->setShortcutContext(Qt::WindowShortcut);

    connect(mmNew, &QAction::triggered, this, command(&TfmMain::mmNewClick));
    connect(mmOpen, &QAction::triggered, this, command(&TfmMain::mmOpenClick));
    connect(mmSave, &QAction::triggered, this, command(&TfmMain::mmSaveClick));
    connect(mmExit, &QAction::triggered, this, command(&TfmMain::mmExitClick));
    // Qt checks View list on the click; the overview's show or hide handler
    // then sets it to the overview's visibility.
    connect(mmViewList, &QAction::triggered, this, command(&TfmMain::mmViewListClick));
    // Whoever flips the option (the menu, its shortcut, the settings), the
    // selected question is brought into line at once.
    connect(mmOneRight, &QAction::toggled, this, command(&TfmMain::mmOneRightClick));
    connect(mmAbout, &QAction::triggered, this, command(&TfmMain::mmAboutClick));
    connect(mmPluginsInfo, &QAction::triggered, this, command(&TfmMain::mmPluginsInfoClick));

    m_plugins = new PluginMenu(m_app, mmExportTo, this, questList, [this] {
        return ExportInput{testTitle(), mmOneRight->isChecked(), sdExport};
    });
}

void TfmMain::createFileDialogs()
{
    const QStringList testFilters = {QStringLiteral("XML Test File (*.xtest)"),
                                     QStringLiteral("XML File (*.xml)"),
                                     QStringLiteral("All files (*)")};
    odOpen = {QStringLiteral("Open XML Test from..."), testFilters, QStringLiteral("xtest"), {}};
    sdSave = {QStringLiteral("Save Test to..."), testFilters, QStringLiteral("xtest"), {}};
    sdExport = {QStringLiteral("Export Test to..."),
                {QStringLiteral("HTML File (*.html *.htm)"), QStringLiteral("JavaScript (*.js)"),
                 QStringLiteral("All files (*)")},
                QStringLiteral("html"),
                {}};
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
    // changes; the current item follows only after it.
    const QModelIndexList rows = lbxAnswers->selectionModel()->selectedRows();
    return rows.isEmpty() ? -1 : rows.first().row();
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

QString TfmMain::testTitle() const
{
    return WithCrLfLineBreaks(edTitle->text());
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
