// The overview window: its lines follow every command, and View list shows and
// hides it beside the main window.
#include "editingsteps.h"
#include "fakedialogs.h"
#include "mainwindowparts.h"
#include "windowsfixture.h"

#include "overview/lister.h"
#include "uniformlistview.h"

#include <QAbstractItemView>
#include <QAbstractListModel>
#include <QAction>
#include <QTest>

namespace
{

// 20,000 rows; counts how often a view asks for the row count (which every
// index it makes does) and for the text of each row.
class CountingModel : public QAbstractListModel
{
public:
    static constexpr int kRows = 20000;
    mutable int rowCountCalls = 0;
    mutable QList<int> rowsRead;
    QString changedText;
    int changedRow = -1;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override
    {
        ++rowCountCalls;
        return parent.isValid() ? 0 : kRows;
    }
    QVariant data(const QModelIndex& index, int role) const override
    {
        if (role != Qt::DisplayRole)
            return {};
        rowsRead << index.row();
        return index.row() == changedRow ? changedText : QStringLiteral("line %1").arg(index.row());
    }
    void change(int row)
    {
        changedRow = row;
        changedText = QStringLiteral("changed");
        emit dataChanged(index(row), index(row), {Qt::DisplayRole});
    }
};

} // namespace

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

    // The long lists are laid out once: a changed line is repainted, and the
    // view does not walk the whole list again.
    void changedLineIsRepaintedWithoutALayoutOfTheWholeList()
    {
        FakeDialogs dialogs;
        WindowsFixture w(dialogs);
        QVERIFY(dynamic_cast<UniformListView*>(lbxFull(w.lister())));
        QVERIFY(dynamic_cast<UniformListView*>(lbxQuests(w.main())));
        QVERIFY(dynamic_cast<UniformListView*>(lbxAnswers(w.main())));

        CountingModel model;
        UniformListView view;
        view.setModel(&model);
        view.resize(200, 300);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        QCoreApplication::processEvents();
        for (int row : {5, 3}) {
            model.rowCountCalls = 0;
            model.rowsRead.clear();
            model.change(row);
            // Past the delay of a deferred layout.
            QTest::qWait(50);
            QVERIFY2(model.rowCountCalls < CountingModel::kRows / 10,
                     qPrintable(QString::number(model.rowCountCalls)));
            QVERIFY(model.rowsRead.contains(row));
            QCOMPARE(view.model()->index(row, 0).data().toString(), QStringLiteral("changed"));
        }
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
