// The status bar shows the hint of the control under the pointer in every
// window of the program; list rows have the reference layout's heights.
#include "editorinput.h"
#include "fakedialogs.h"
#include "mainwindowparts.h"
#include "overview/lister.h"
#include "pluginmenus/aboutplugins.h"
#include "texts/interlang.h"
#include "windowsfixture.h"

#include <QAbstractItemView>
#include <QListWidget>
#include <QStatusBar>
#include <QtTest>

namespace
{

// Rows whose whole height shows in the list's viewport.
int fullyVisibleRows(QAbstractItemView* list)
{
    const QRect viewport = list->viewport()->rect();
    int rows = 0;
    for (int i = 0; i < list->model()->rowCount(); ++i) {
        if (viewport.contains(list->visualRect(list->model()->index(i, 0))))
            ++rows;
    }
    return rows;
}

// The pointer leaves the control it was over and enters another, possibly in
// another window: the events Qt sends to the two controls then.
class Pointer
{
public:
    void moveTo(QWidget* widget)
    {
        if (m_over) {
            QEvent leave(QEvent::Leave);
            QCoreApplication::sendEvent(m_over, &leave);
        }
        const QPointF local = QRectF(widget->rect()).center();
        QEnterEvent enter(local, local, widget->mapToGlobal(local));
        QCoreApplication::sendEvent(widget, &enter);
        m_over = widget;
    }

private:
    QWidget* m_over = nullptr;
};

} // namespace

class TestGuiHints : public QObject
{
    Q_OBJECT
private slots:
    void statusBarShowsHintsOfEveryWindow();
    void listRowsHaveTheReferenceHeights_data();
    void listRowsHaveTheReferenceHeights();
};

void TestGuiHints::statusBarShowsHintsOfEveryWindow()
{
    FakeDialogs dialogs;
    WindowsFixture windows(dialogs);
    TfmLister* fmLister = windows.lister();
    TfmPlugins* fmPlugins = windows.plugins();
    TInterLang* Lang = windows.app->Lang();
    TfmMain* m = windows.main();
    m->show();
    QVERIFY(QTest::qWaitForWindowExposed(m));
    mmViewList(m)->trigger();
    QVERIFY(QTest::qWaitForWindowExposed(fmLister));
    QStatusBar* bar = StatusBar1(m);
    Pointer pointer;

    pointer.moveTo(lbxQuests(m));
    QCOMPARE(bar->currentMessage(), Lang->CaptionListQuests);
    // Over the overview, its list's hint shows in the main window's status bar.
    pointer.moveTo(lbxFull(fmLister));
    QVERIFY(!lbxFull(fmLister)->statusTip().isEmpty());
    QCOMPARE(bar->currentMessage(), lbxFull(fmLister)->statusTip());
    // After a language pick it is the text table's.
    mmLangDefault(m)->trigger();
    QCOMPARE(lbxFull(fmLister)->statusTip(), Lang->CaptionListFull);
    pointer.moveTo(moText(m));
    QCOMPARE(bar->currentMessage(), Lang->CaptionMemo);
    pointer.moveTo(lbxFull(fmLister));
    QCOMPARE(bar->currentMessage(), Lang->CaptionListFull);
    pointer.moveTo(btAddQuest(m));
    QCOMPARE(bar->currentMessage(), Lang->HintAddQuest);

    // A hint of the installed plugins window goes there too.
    fmPlugins->findChild<QListWidget*>(QStringLiteral("lbxPlugins"))
        ->setStatusTip(QStringLiteral("plugins hint"));
    fmPlugins->show();
    QVERIFY(QTest::qWaitForWindowExposed(fmPlugins));
    pointer.moveTo(fmPlugins->findChild<QListWidget*>(QStringLiteral("lbxPlugins")));
    QCOMPARE(bar->currentMessage(), QStringLiteral("plugins hint"));
    fmPlugins->close();
}

void TestGuiHints::listRowsHaveTheReferenceHeights_data()
{
    QTest::addColumn<QString>("list");
    QTest::addColumn<int>("rowHeight");
    QTest::addColumn<int>("rowsShown");
    // The main window's lists, 272 pixels high, show 20 whole rows; the
    // overview takes the main window's height, so its count follows that.
    QTest::newRow("questions") << "lbxQuests" << 13 << 20;
    QTest::newRow("answers") << "lbxAnswers" << 13 << 20;
    QTest::newRow("overview") << "lbxFull" << 12 << -1;
    QTest::newRow("plugins") << "lbxPlugins" << 13 << 13;
}

void TestGuiHints::listRowsHaveTheReferenceHeights()
{
    QFETCH(QString, list);
    QFETCH(int, rowHeight);
    QFETCH(int, rowsShown);
    FakeDialogs dialogs;
    WindowsFixture windows(dialogs);
    TfmLister* fmLister = windows.lister();
    TfmPlugins* fmPlugins = windows.plugins();
    TfmMain* m = windows.main();
    QStringList answers;
    for (int i = 0; i < 40; ++i)
        answers << QStringLiteral("Answer %1 gjpqy").arg(i);
    for (int i = 0; i < 30; ++i)
        TypeQuestion(m, QStringLiteral("Question %1").arg(i), i == 0 ? answers : QStringList());
    ClickRow(lbxQuests(m), 0);
    for (int i = 0; i < 40; ++i)
        fmPlugins->findChild<QListWidget*>(QStringLiteral("lbxPlugins"))
            ->addItem(QStringLiteral("Plugin %1").arg(i));
    m->show();
    mmViewList(m)->trigger();
    fmPlugins->show();
    QVERIFY(QTest::qWaitForWindowExposed(fmPlugins));
    QVERIFY(QTest::qWaitForWindowExposed(fmLister));

    QAbstractItemView* view = nullptr;
    for (QWidget* window : {static_cast<QWidget*>(m), static_cast<QWidget*>(fmLister),
                            static_cast<QWidget*>(fmPlugins)}) {
        if (!view)
            view = window->findChild<QAbstractItemView*>(list);
    }
    QVERIFY(view);
    QVERIFY(view->model()->rowCount() >= 30);
    QCOMPARE(view->visualRect(view->model()->index(1, 0)).height(), rowHeight);
    QCOMPARE(view->visualRect(view->model()->index(1, 0)).top() -
                 view->visualRect(view->model()->index(0, 0)).top(),
             rowHeight);
    fmPlugins->close();
    if (rowsShown < 0)
        rowsShown = view->viewport()->height() / rowHeight;
    QCOMPARE(fullyVisibleRows(view), rowsShown);
}

QTEST_MAIN(TestGuiHints)
#include "tst_gui_hints.moc"
