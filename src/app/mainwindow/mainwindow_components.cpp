// The main window's components: their places, fonts and tab order; the
// buttons show the editing commands' actions.
#include "mainwindow/mainwindow.h"

#include "application/windowfonts.h"
#include "lineheightdelegate.h"
#include "selectionrefresh.h"
#include "test/answerlist.h"
#include "test/model.h"
#include "uniformlistview.h"

#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStatusBar>

#include <limits>

namespace
{

template <typename W> W* place(W* widget, const char* name, int x, int y, int w, int h)
{
    widget->setObjectName(QString::fromLatin1(name));
    widget->setGeometry(x, y, w, h);
    return widget;
}

} // namespace

void TfmMain::createComponents()
{
    setFont(WindowFont());
    auto* client = new QWidget(this);
    client->setObjectName(QStringLiteral("client"));
    client->setFixedSize(447, 456); // the status bar takes the last 19 pixels
    setCentralWidget(client);

    edTitle = place(new QLineEdit(client), "edTitle", 8, 8, 431, 21);
    // A title read from a file may be of any length; the box keeps it whole.
    edTitle->setMaxLength(std::numeric_limits<int>::max());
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

    lbxQuests = place(new UniformListView(client), "lbxQuests", 8, 54, 193, 272);
    lbxQuests->setModel(questList);
    lbxAnswers = place(new UniformListView(client), "lbxAnswers", 216, 54, 223, 272);
    lbxAnswers->setModel(answerList);
    for (QAbstractItemView* list : {static_cast<QAbstractItemView*>(lbxQuests),
                                    static_cast<QAbstractItemView*>(lbxAnswers)}) {
        list->setFont(ListFont(13));
        list->setSelectionMode(QAbstractItemView::SingleSelection);
        list->setEditTriggers(QAbstractItemView::NoEditTriggers);
        list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        list->setItemDelegate(new LineHeightDelegate(13, list));
    }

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
    moText->setFont(ListFont(13));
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

    createEditActions();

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
