// The overview window: its lines follow every command, and View list shows and
// hides it beside the main window.
#include "editingsteps.h"
#include "fakedialogs.h"
#include "mainwindowparts.h"
#include "windowsfixture.h"

#include "lister.h"

#include <QAction>
#include <QListView>
#include <QTest>

class TestGuiOverview : public QObject
{
    Q_OBJECT
private slots:
    void overviewFollowsEveryCommand()
    {
        FakeDialogs dialogs;
        WindowsFixture w(dialogs);
        TfmLister* fmLister = w.lister();
        TfmMain* m = w.main();
        TypeQuestion(m, QStringLiteral("Twenty characters!!"),
                     {QStringLiteral("a"), QStringLiteral("b")});
        TypeQuestion(m, QStringLiteral("Empty"));
        TypeQuestion(m, QStringLiteral("abc"), {QStringLiteral("answer number one")});
        QCOMPARE(overviewLines(), (QStringList{"Twenty characte -> a", "Twenty characte -> b",
                                               "abc -> answer number o"}));
        QCOMPARE(lbxFull(fmLister)->model()->rowCount(), 3);
    }

    void viewListFollowsTheOverviewWindow()
    {
        FakeDialogs dialogs;
        WindowsFixture w(dialogs);
        TfmLister* fmLister = w.lister();
        TfmMain* m = w.main();
        // The first activation must not show the overview over the main window.
        QVERIFY(AskForNoOverviewAtStart(w.app->programPaths));
        m->show();
        QVERIFY(QTest::qWaitForWindowExposed(m));
        mmViewList(m)->trigger();
        QVERIFY(fmLister->isVisible());
        QVERIFY(mmViewList(m)->isChecked());
        const QRect main = m->frameGeometry();
        QCOMPARE(fmLister->frameGeometry().left(), main.left() + main.width());
        QCOMPARE(fmLister->frameGeometry().top(), main.top());
        QCOMPARE(fmLister->frameGeometry().height(), main.height());
        mmViewList(m)->trigger();
        QVERIFY(!fmLister->isVisible());
        QVERIFY(!mmViewList(m)->isChecked());
        // The close box only hides it.
        mmViewList(m)->trigger();
        QVERIFY(fmLister->close());
        QVERIFY(!fmLister->isVisible());
        QVERIFY(!mmViewList(m)->isChecked());
        QVERIFY(fmLister);
        mmViewList(m)->trigger();
        QVERIFY(fmLister->isVisible());
        QVERIFY(mmViewList(m)->isChecked());
    }
};

QTEST_MAIN(TestGuiOverview)
#include "tst_gui_overview.moc"
