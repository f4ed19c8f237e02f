// The main window's components: their layouts, fonts and tab order; the
// buttons show the editing commands' actions.
#include "mainwindow/mainwindow.h"

#include "application/windowfonts.h"
#include "lineheightdelegate.h"
#include "selectionrefresh.h"
#include "test/answerlist.h"
#include "test/model.h"
#include "uniformlistview.h"

#include <QBoxLayout>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStatusBar>

#include <initializer_list>
#include <limits>
#include <utility>

namespace
{

template <typename W> W* named(W* widget, const char* name)
{
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}

// A row of buttons of fixed sizes, 6 pixels apart: its width is the sum, and
// so it fixes the width of the column it closes.
QHBoxLayout* buttonRow(std::initializer_list<std::pair<QPushButton*, int>> buttons)
{
    auto* row = new QHBoxLayout;
    row->setSpacing(6);
    for (const auto& [button, width] : buttons) {
        button->setFixedSize(width, 25);
        row->addWidget(button);
    }
    return row;
}

// One half of the window: its label, 3 pixels below it its list, which takes
// the height left, and 6 pixels below that its buttons.
QVBoxLayout* listColumn(QLabel* label, QWidget* list, QHBoxLayout* buttons)
{
    // The label's text (with counts, in any language) is clipped to the column,
    // never widens it.
    label->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    label->setFixedHeight(16);
    auto* column = new QVBoxLayout;
    column->setSpacing(0);
    column->addWidget(label);
    column->addSpacing(3);
    column->addWidget(list, 1);
    column->addSpacing(6);
    column->addLayout(buttons);
    return column;
}

} // namespace

void TfmMain::createComponents()
{
    setFont(WindowFont());
    auto* client = new QWidget(this);
    client->setObjectName(QStringLiteral("client"));
    client->setFixedSize(447, 456); // the status bar takes the last 19 pixels
    setCentralWidget(client);

    edTitle = named(new QLineEdit(client), "edTitle");
    // A title read from a file may be of any length; the box keeps it whole.
    edTitle->setMaxLength(std::numeric_limits<int>::max());
    lbQuests = named(new QLabel(client), "lbQuests");
    lbAnswers = named(new QLabel(client), "lbAnswers");
    lbQuests->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    lbAnswers->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    // Their words come from language files: shown as written, never as markup.
    lbQuests->setTextFormat(Qt::PlainText);
    lbAnswers->setTextFormat(Qt::PlainText);
    Bevel1 = named(new QFrame(client), "Bevel1");
    Bevel1->setFrameShape(QFrame::VLine);
    Bevel1->setFrameShadow(QFrame::Sunken);

    lbxQuests = named(new UniformListView(client), "lbxQuests");
    lbxQuests->setModel(questList);
    lbxAnswers = named(new UniformListView(client), "lbxAnswers");
    lbxAnswers->setModel(answerList);
    for (QAbstractItemView* list : {static_cast<QAbstractItemView*>(lbxQuests),
                                    static_cast<QAbstractItemView*>(lbxAnswers)}) {
        list->setFont(ListFont(13));
        list->setSelectionMode(QAbstractItemView::SingleSelection);
        list->setEditTriggers(QAbstractItemView::NoEditTriggers);
        list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        list->setItemDelegate(new LineHeightDelegate(13, list));
    }

    btAddQuest = named(new QPushButton(client), "btAddQuest");
    btDelQuest = named(new QPushButton(client), "btDelQuest");
    btSaveQuest = named(new QPushButton(client), "btSaveQuest");
    btAddAnswer = named(new QPushButton(client), "btAddAnswer");
    btDelAnswer = named(new QPushButton(client), "btDelAnswer");
    btSaveAnswer = named(new QPushButton(client), "btSaveAnswer");
    btSetRight = named(new QPushButton(client), "btSetRight");
    for (QPushButton* b :
         {btAddQuest, btDelQuest, btSaveQuest, btAddAnswer, btDelAnswer, btSaveAnswer, btSetRight})
        b->setAutoDefault(false);

    moText = named(new QPlainTextEdit(client), "moText");
    moText->setFont(ListFont(13));
    moText->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    moText->setTabChangesFocus(true);

    arrangeComponents(client);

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

// The components in layouts rather than at fixed places: 8 pixels from the
// client's edges (4 at the bottom, above the status bar), 6 between the rows
// and between the halves and their dividing line. At the client's size this
// gives the reference layout's bounds to the pixel; a panel added later takes
// its place in a layout instead of moving every component by hand.
void TfmMain::arrangeComponents(QWidget* client)
{
    edTitle->setFixedHeight(21);
    moText->setFixedHeight(89);
    Bevel1->setFixedWidth(3);

    auto* questions = listColumn(
        lbQuests, lbxQuests, buttonRow({{btAddQuest, 70}, {btDelQuest, 70}, {btSaveQuest, 41}}));
    auto* answers = listColumn(
        lbAnswers, lbxAnswers,
        buttonRow({{btAddAnswer, 65}, {btDelAnswer, 65}, {btSaveAnswer, 40}, {btSetRight, 35}}));
    auto* halves = new QHBoxLayout;
    halves->setSpacing(6);
    halves->addLayout(questions);
    halves->addWidget(Bevel1);
    halves->addLayout(answers);

    auto* rows = new QVBoxLayout(client);
    rows->setContentsMargins(8, 8, 8, 4);
    rows->setSpacing(6);
    rows->addWidget(edTitle);
    rows->addLayout(halves, 1);
    rows->addWidget(moText);
    // The components have their places as soon as the window is built, before
    // it is first shown, as they had when they were placed by hand.
    rows->activate();
}
