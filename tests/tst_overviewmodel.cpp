// The answer overview follows the question list one change at a time: after
// every change its lines are those of an overview made afresh from the test,
// the item model's signals are consistent (QAbstractItemModelTester), a view
// that reads only what the signals name sees the same lines, and a change to
// one question never resets the list.
#include "test/model.h"
#include "test/overview.h"
#include "testsummary.h"

#include <QAbstractItemModelTester>
#include <QPersistentModelIndex>
#include <QRandomGenerator>
#include <QSignalSpy>
#include <QTest>

#include <functional>
#include <memory>

namespace
{

// Reads the rows through rowCount() and data(), the way a view does, so the result is what the
// model answers at this moment whether or not it sent a signal.
QStringList LinesOf(const OverviewModel& overview)
{
    QStringList lines;
    for (int row = 0; row < overview.rowCount(); ++row)
        lines << overview.data(overview.index(row)).toString();
    return lines;
}

// The overview of the test as it stands, made afresh.
QStringList FreshLines(const TQuestList& list)
{
    // The temporary model lives until LinesOf() has returned, and the strings are copied out by
    // then, so the list returned doesn't depend on it.
    return LinesOf(OverviewModel(&list));
}

// What a view knows of the overview: the lines it read when the model's
// signals told it to, and nothing else. A missing or wrong signal leaves it
// behind the test.
class SignalMirror
{
public:
    // Only a reference to the overview is kept, so the overview must outlive the mirror. The tests
    // declare it first for that reason.
    explicit SignalMirror(const OverviewModel& overview) : m_overview(overview)
    {
        // The signals tell only of later changes, so the lines already there have to be read once
        // here.
        m_lines = LinesOf(overview);
        QObject::connect(&overview, &QAbstractItemModel::rowsInserted, &m_context,
                         [this](const QModelIndex&, int first, int last) {
                             // The rows go in from first to last, so each lands at its final
                             // place. For rows 2 to 3, row 2 is inserted first and the insert at 3
                             // then falls right behind it.
                             for (int row = first; row <= last; ++row)
                                 m_lines.insert(row, lineAt(row));
                         });
        QObject::connect(&overview, &QAbstractItemModel::rowsRemoved, &m_context,
                         [this](const QModelIndex&, int first, int last) {
                             // The signal's range includes both ends: first 1 and last 3 remove
                             // three lines.
                             m_lines.remove(first, last - first + 1);
                         });
        QObject::connect(&overview, &QAbstractItemModel::dataChanged, &m_context,
                         [this](const QModelIndex& from, const QModelIndex& to) {
                             // Only the rows named are read again. A changed row that the signal
                             // leaves out keeps its old line here, and the comparison with the
                             // fresh lines then fails.
                             for (int row = from.row(); row <= to.row(); ++row)
                                 m_lines[row] = lineAt(row);
                         });
        QObject::connect(
            &overview, &QAbstractItemModel::rowsMoved, &m_context,
            [this](const QModelIndex&, int first, int last, const QModelIndex&, int before) {
                // The moved lines are taken from the mirror, not read anew from the model, so a
                // move that also changes a text needs its own dataChanged.
                const QStringList moved = m_lines.mid(first, last - first + 1);
                m_lines.remove(first, last - first + 1);
                // The target row is counted before the move, so when moving down it shrinks by the
                // lines just removed. With a b c d, moving rows 0 to 1 before row 4 leaves c d,
                // and 4 - 2 = 2 gives c d a b. Moving row 3 before row 1 needs no correction.
                const int at = before > last ? before - int(moved.size()) : before;
                for (int k = 0; k < moved.size(); ++k)
                    m_lines.insert(at + k, moved[k]);
            });
        // A reset names no rows, so everything is read again. The mirror would thus hide a
        // needless reset, which is why followsEachChange() counts resets separately.
        QObject::connect(&overview, &QAbstractItemModel::modelReset, &m_context,
                         [this] { m_lines = LinesOf(m_overview); });
    }
    const QStringList& lines() const { return m_lines; }

private:
    QString lineAt(int row) const { return m_overview.data(m_overview.index(row)).toString(); }

    const OverviewModel& m_overview;
    // The context object of the connections: they end when it is destroyed with the mirror, so no
    // handler runs on a mirror that is gone.
    QObject m_context;
    QStringList m_lines;
};

} // namespace

// Lets the test table hold a function as a column value. The macro specializes a Qt template and
// so has to stand outside the unnamed namespace.
Q_DECLARE_METATYPE(std::function<void(TQuestList&)>)

class TestOverviewModel : public QObject
{
    Q_OBJECT
private slots:
    // Each change of the test, on a test whose first, middle and last
    // questions have answers and one in between has none.
    void followsEachChange_data()
    {
        using Change = std::function<void(TQuestList&)>;
        // The indexes in the rows below refer to the list built in followsEachChange(): question 0
        // has two answers, 1 none, 2 three and 3 one. Changing that list means checking every row
        // here.
        QTest::addColumn<Change>("change");
        QTest::newRow("append a question with answers") << Change([](TQuestList& l) {
            l.append(MakeQuest("new", {{"n1", false}, {"n2", true}}));
        });
        QTest::newRow("append a question without answers")
            << Change([](TQuestList& l) { l.append(MakeQuest("new", {})); });
        // The question without answers stands between two that have some, so the batch covers both
        // kinds in one change.
        QTest::newRow("append several at once") << Change([](TQuestList& l) {
            TQuests more;
            more.push_back(MakeQuest("m1", {{"x", false}}));
            more.push_back(MakeQuest("m2", {}));
            more.push_back(MakeQuest("m3", {{"y", false}, {"z", true}}));
            l.appendAll(std::move(more));
        });
        QTest::newRow("remove the first question") << Change([](TQuestList& l) { l.remove(0); });
        QTest::newRow("remove a question without answers")
            << Change([](TQuestList& l) { l.remove(1); });
        QTest::newRow("remove a middle question") << Change([](TQuestList& l) { l.remove(2); });
        QTest::newRow("remove the last question") << Change([](TQuestList& l) { l.remove(3); });
        QTest::newRow("question text")
            << Change([](TQuestList& l) { l.setText(2, QStringLiteral("Renamed")); });
        QTest::newRow("text of a question without answers")
            << Change([](TQuestList& l) { l.setText(1, QStringLiteral("Renamed")); });
        QTest::newRow("first answer of a question without answers")
            << Change([](TQuestList& l) { l.appendAnswer(1, QStringLiteral("first")); });
        QTest::newRow("answer appended in the middle")
            << Change([](TQuestList& l) { l.appendAnswer(2, QStringLiteral("more")); });
        QTest::newRow("first answer deleted")
            << Change([](TQuestList& l) { l.deleteAnswer(0, 0); });
        QTest::newRow("middle answer deleted")
            << Change([](TQuestList& l) { l.deleteAnswer(2, 1); });
        // Question 3 has the single answer c0, so this leaves a question without answers at the
        // end of the list.
        QTest::newRow("only answer deleted") << Change([](TQuestList& l) { l.deleteAnswer(3, 0); });
        QTest::newRow("answer text")
            << Change([](TQuestList& l) { l.setAnswerText(2, 2, QStringLiteral("changed")); });
        QTest::newRow("right mark") << Change([](TQuestList& l) { l.toggleRight(0, 1); });
        // Edits at a position.
        QTest::newRow("insert a question first") << Change([](TQuestList& l) {
            l.insert(0, MakeQuest("new", {{"n1", false}, {"n2", true}}));
        });
        QTest::newRow("insert a question without answers in the middle")
            << Change([](TQuestList& l) { l.insert(2, MakeQuest("new", {})); });
        // Position 4 equals the number of questions, so the new one goes behind the last.
        QTest::newRow("insert a question last") << Change([](TQuestList& l) {
            l.insert(4, MakeQuest("new", {{"n", true}}));
        });
        QTest::newRow("take the first question") << Change([](TQuestList& l) { l.take(0); });
        QTest::newRow("take a question without answers")
            << Change([](TQuestList& l) { l.take(1); });
        // The target here is 3, the last index of four questions, while rowsMoved gives the row
        // before which the lines go.
        QTest::newRow("move the first question last")
            << Change([](TQuestList& l) { l.move(0, 3); });
        QTest::newRow("move the last question first")
            << Change([](TQuestList& l) { l.move(3, 0); });
        QTest::newRow("move a question past one without answers")
            << Change([](TQuestList& l) { l.move(0, 1); });
        QTest::newRow("move a question without answers")
            << Change([](TQuestList& l) { l.move(1, 3); });
        QTest::newRow("move a middle question up") << Change([](TQuestList& l) { l.move(2, 0); });
        QTest::newRow("insert an answer first")
            << Change([](TQuestList& l) { l.insertAnswer(2, 0, TAnswer(QStringLiteral("i"))); });
        QTest::newRow("insert an answer in the middle") << Change(
            [](TQuestList& l) { l.insertAnswer(2, 1, TAnswer(QStringLiteral("i"), true)); });
        QTest::newRow("insert an answer last")
            << Change([](TQuestList& l) { l.insertAnswer(3, 1, TAnswer(QStringLiteral("i"))); });
        QTest::newRow("insert the first answer of a question without answers")
            << Change([](TQuestList& l) { l.insertAnswer(1, 0, TAnswer(QStringLiteral("i"))); });
        QTest::newRow("take the first answer") << Change([](TQuestList& l) { l.takeAnswer(0, 0); });
        QTest::newRow("take the last answer") << Change([](TQuestList& l) { l.takeAnswer(3, 0); });
        QTest::newRow("move an answer down")
            << Change([](TQuestList& l) { l.moveAnswer(2, 0, 2); });
        QTest::newRow("move an answer up") << Change([](TQuestList& l) { l.moveAnswer(2, 2, 1); });
    }
    void followsEachChange()
    {
        QFETCH(std::function<void(TQuestList&)>, change);
        TQuestList list;
        list.append(MakeQuest("Q0", {{"a0", false}, {"a1", true}}));
        list.append(MakeQuest("Q1 none", {}));
        list.append(MakeQuest("Q2", {{"b0", false}, {"b1", false}, {"b2", true}}));
        list.append(MakeQuest("Q3", {{"c0", false}}));
        OverviewModel overview(&list);
        // Attached before the change, so it checks the model while the signals arrive and reports
        // a breach as a failure of this test.
        QAbstractItemModelTester tester(&overview,
                                        QAbstractItemModelTester::FailureReportingMode::QtTest);
        QSignalSpy resets(&overview, &QAbstractItemModel::modelReset);
        const SignalMirror view(overview);
        // The last line stays a persistent index: it moves with the rows
        // before it, as a view's current line does.
        const QString lastLine = overview.line(overview.rowCount() - 1);
        // A persistent index is adjusted by the model as rows are inserted, removed or moved, so
        // it must be taken before the change.
        const QPersistentModelIndex last(overview.index(overview.rowCount() - 1));
        change(list);
        // This checks what the model answers, the next line what its signals told. A change made
        // without a signal passes here and fails there.
        QCOMPARE(LinesOf(overview), FreshLines(list));
        QCOMPARE(view.lines(), FreshLines(list));
        QCOMPARE(resets.count(), 0);
        // A change that removes the row makes the index invalid, and there is nothing to compare.
        // A row that survives must still show its text, wherever it now is.
        if (last.isValid())
            QCOMPARE(last.data().toString(), lastLine);
    }

    void followsALongRunOfChanges()
    {
        // Changes of every kind at random places, and a reset now and then.
        TQuestList list;
        // The model starts on an empty list, so the run also covers the first rows coming into an
        // empty overview.
        OverviewModel overview(&list);
        QAbstractItemModelTester tester(&overview,
                                        QAbstractItemModelTester::FailureReportingMode::QtTest);
        const SignalMirror view(overview);
        // The fixed seed gives the same changes in every run, so a failure can be repeated.
        QRandomGenerator random(23);
        for (int step = 0; step < 600; ++step) {
            const int n = list.count();
            // bounded(n) gives 0 to n - 1 and needs a positive n; -1 stands for no question to
            // pick.
            const int q = n > 0 ? int(random.bounded(n)) : -1;
            const int answers = q >= 0 ? list.at(q)->answerCount() : 0;
            // An answer is picked only if there is a question, so a >= 0 implies q >= 0 and the
            // cases below that need both test a alone.
            const int a = answers > 0 ? int(random.bounded(answers)) : -1;
            // The step number makes each text new, so a line left stale can't match the fresh one
            // by chance.
            const QString text = QStringLiteral("t%1").arg(step);
            // Appending has two of the ten draws for questions and for answers, removing one each,
            // so the list tends to grow and later steps have something to work on.
            switch (random.bounded(10)) {
            case 0:
            case 1:
                list.append(MakeQuest(text, {}));
                break;
            case 2:
                if (q >= 0)
                    list.remove(q);
                break;
            case 3:
                if (q >= 0)
                    list.setText(q, text);
                break;
            case 4:
            case 5:
                if (q >= 0)
                    list.appendAnswer(q, text);
                break;
            case 6:
                if (a >= 0)
                    list.deleteAnswer(q, a);
                break;
            case 7:
                if (a >= 0)
                    list.setAnswerText(q, a, text);
                break;
            case 8:
                if (a >= 0)
                    list.toggleRight(q, a);
                break;
            default:
                // Clearing needs a draw of 9 as well as a step that 97 divides (0, 97, up to 582),
                // so it happens at most seven times and doesn't keep the list short.
                if (step % 97 == 0)
                    list.clear();
                break;
            }
            // Comparing after each step stops the run at the change that broke the overview, not
            // at some later one.
            QCOMPARE(LinesOf(overview), FreshLines(list));
            QCOMPARE(view.lines(), FreshLines(list));
        }
    }

    void emptiesWhenTheTestGoes()
    {
        // Held by pointer so that the list can be destroyed while the overview still exists; as
        // plain locals, the overview would go first.
        auto list = std::make_unique<TQuestList>();
        list->append(MakeQuest("Q", {{"a", false}}));
        OverviewModel overview(list.get());
        QCOMPARE(overview.rowCount(), 1);
        list.reset();
        QCOMPARE(overview.rowCount(), 0);
        // Row 0 existed a moment ago; asking for it now must give an empty line and not reach into
        // the destroyed list.
        QCOMPARE(overview.line(0), QString());
    }
};

// The models need no window system, so the test runs with a core application and without a
// display.
QTEST_GUILESS_MAIN(TestOverviewModel)
#include "tst_overviewmodel.moc"
