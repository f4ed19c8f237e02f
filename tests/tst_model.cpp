// The test model, its line breaks and the answer overview lines. Qt's checks
// of the item model contract watch the three models while the tests change them.
#include "test/answerlist.h"
#include "test/linebreaks.h"
#include "test/model.h"
#include "test/overview.h"
#include "testsummary.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QTest>

#include <functional>
#include <memory>

#include <stdexcept>

namespace
{

// Makes a breach of the item model contract a failure of the running test instead of a mere
// warning in the log.
constexpr auto kContract = QAbstractItemModelTester::FailureReportingMode::QtTest;

} // namespace

// Builds small tests with MakeQuest, edits them through TQuestList and checks three things: the
// resulting order and texts, the signals sent, and what the dependent models show. TAnswerList
// follows one question through those signals, while OverviewModel lists the answers as they stood
// when it was made. Positions count from 0 in the calls but from 1 in the error messages. Summary
// gives the whole test as one line, with + before a right answer and - before a wrong one.
class TestModel : public QObject
{
    Q_OBJECT
private slots:
    void newObjectsStartEmptyAndWrong()
    {
        // The braces matter: with round brackets after QString this line would declare a function,
        // not an object.
        TQuest q(QString{});
        QCOMPARE(q.Text, QString());
        QCOMPARE(q.answerCount(), 0);
        TAnswer a(QStringLiteral("x"));
        QVERIFY(!a.IsRight);
    }

    void displayLineMarksRightAndKeepsTextWhole()
    {
        TAnswer a(QStringLiteral("  two\nlines  "));
        // The line is the mark, one blank and the untouched text, so the two blanks that open the
        // text make three after the minus.
        QCOMPARE(AnswerDisplayLine(a), QStringLiteral("-   two\nlines  "));
        a.IsRight = true;
        QCOMPARE(AnswerDisplayLine(a), QStringLiteral("+   two\nlines  "));
    }

    void listKeepsOrderAndDistinctEqualTexts()
    {
        TQuestList list;
        // The tester is declared after the list, so it is destroyed first and never watches a
        // model that is gone.
        const QAbstractItemModelTester contract(&list, kContract);
        list.append(MakeQuest("same", {{"a", false}}));
        list.append(MakeQuest("same", {}));
        list.append(MakeQuest("third", {}));
        QCOMPARE(list.count(), 3);
        // This compares addresses, not contents: two questions with equal text remain two objects.
        QVERIFY(list.at(0) != list.at(1));
        QCOMPARE(list.data(list.index(2)).toString(), QStringLiteral("third"));

        // The first of the two equal questions had the only answer, so finding none at place 0
        // afterwards shows that the right one was removed.
        list.remove(0);
        QCOMPARE(list.count(), 2);
        QCOMPARE(list.at(0)->Text, QStringLiteral("same"));
        QCOMPARE(list.at(0)->answerCount(), 0);
        QCOMPARE(list.at(1)->Text, QStringLiteral("third"));
    }

    void setTextKeepsPlaceAndAnswersAndNotifiesViews()
    {
        TQuestList list;
        const QAbstractItemModelTester contract(&list, kContract);
        list.append(MakeQuest("a", {}));
        list.append(MakeQuest("b", {{"x", true}, {"y", false}}));
        // Keeping the address lets the test show that setText changes the question in place and
        // does not put a new one there.
        const TQuest* b = list.at(1);
        QSignalSpy changed(&list, &QAbstractItemModel::dataChanged);
        list.setText(1, QStringLiteral("B"));
        QCOMPARE(list.at(1), b);
        QCOMPARE(b->Text, QStringLiteral("B"));
        QCOMPARE(b->answerCount(), 2);
        QCOMPARE(changed.count(), 1);
        QCOMPARE(list.data(list.index(1)).toString(), QStringLiteral("B"));
    }

    void deleteAnswerClosesTheGap()
    {
        auto q = MakeQuest("q", {{"1", false}, {"2", true}, {"3", false}});
        q.deleteAnswer(1);
        QCOMPARE(q.answerCount(), 2);
        QCOMPARE(q.answerAt(0)->Text, QStringLiteral("1"));
        QCOMPARE(q.answerAt(1)->Text, QStringLiteral("3"));
    }

    void deleteAnswerOutsideTheListThrows()
    {
        // A command acting on a stale position fails loudly, leaving the test whole.
        auto q = MakeQuest(QStringLiteral("Q"), {{QStringLiteral("a"), false}});
        // With one answer, position 1 is the first one past the end. The question itself throws
        // std::out_of_range, while the list tests further down expect TestPositionError.
        QVERIFY_THROWS_EXCEPTION(std::out_of_range, q.deleteAnswer(1));
        QVERIFY_THROWS_EXCEPTION(std::out_of_range, q.deleteAnswer(-1));
        QCOMPARE(q.answerCount(), 1);
    }

    void oneRightKeepsTheFirstRightAnswer_data()
    {
        // Marks in answer order ("+" right, "-" wrong), before and after.
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("after");
        // Holds the positions, in rising order, whose mark is taken away.
        QTest::addColumn<QList<int>>("cleared");
        QTest::newRow("no answers") << ""
                                    << "" << QList<int>{};
        QTest::newRow("none right") << "---"
                                    << "---" << QList<int>{};
        QTest::newRow("one right, last") << "--+"
                                         << "--+" << QList<int>{};
        // Positions 1 and 3 are right: the mark at 1 stays because it comes first, and 3 is
        // cleared and reported.
        QTest::newRow("second and fourth") << "-+-+"
                                           << "-+--" << QList<int>{3};
        QTest::newRow("all right") << "+++"
                                   << "+--" << QList<int>{1, 2};
        QTest::newRow("first wrong, two later") << "-++"
                                                << "-+-" << QList<int>{2};
    }

    void oneRightKeepsTheFirstRightAnswer()
    {
        QFETCH(QString, before);
        QFETCH(QString, after);
        QFETCH(QList<int>, cleared);
        TQuest q(QStringLiteral("Q"));
        // appendAnswer hands back the stored answer, so the mark is set inside the question and
        // not on a copy.
        for (QChar c : before)
            q.appendAnswer(TAnswer(QStringLiteral("x")))->IsRight = c == u'+';
        QCOMPARE(q.EnforceOneRight(), cleared);
        QString marks;
        for (const auto& a : q.Answers)
            marks += a.IsRight ? u'+' : u'-';
        QCOMPARE(marks, after);
        // A second pass finds nothing more to clear.
        QCOMPARE(q.EnforceOneRight(), QList<int>{});
    }

    void answerEditsGoThroughTheListAndNotifyViews()
    {
        TQuestList list;
        const QAbstractItemModelTester contract(&list, kContract);
        list.append(MakeQuest("q0", {}));
        list.append(MakeQuest("q1", {{"a", true}}));
        // Two signals are told apart here: answersReset when an answer is appended or deleted this
        // way, answerChanged when the text or mark of one answer changes.
        QSignalSpy reset(&list, &TQuestList::answersReset);
        QSignalSpy changed(&list, &TQuestList::answerChanged);

        // The returned number is the new answer's position, 1, because the question already had
        // one.
        QCOMPARE(list.appendAnswer(1, QStringLiteral("b")), 1);
        QCOMPARE(reset.count(), 1);
        // takeFirst also empties the spy, which is why the deletion at the end of the test is
        // expected to bring its count to 1 again.
        QCOMPARE(reset.takeFirst().at(0).toInt(), 1);
        QVERIFY(!list.at(1)->answerAt(1)->IsRight);

        list.toggleRight(1, 1);
        QVERIFY(list.at(1)->answerAt(1)->IsRight);
        list.setAnswerText(1, 0, QStringLiteral("A"));
        QCOMPARE(list.at(1)->answerAt(0)->Text, QStringLiteral("A"));
        // The toggle and the new text send one signal each.
        QCOMPARE(changed.count(), 2);
        changed.clear();

        // The rule clears the later mark and says which.
        QCOMPARE(list.EnforceOneRight(1), QList<int>{1});
        QCOMPARE(changed.count(), 1);
        QCOMPARE(changed.first().at(0).toInt(), 1);
        QCOMPARE(changed.first().at(1).toInt(), 1);

        // The answer deleted is the one still marked right; the rule does not pass its mark on to
        // the answer left.
        list.deleteAnswer(1, 0);
        QCOMPARE(list.at(1)->answerCount(), 1);
        QCOMPARE(list.at(1)->answerAt(0)->Text, QStringLiteral("b"));
        QCOMPARE(reset.count(), 1);
    }

    // Said in the user's words, not in the library's.
    void answerEditsOutsideTheTestThrowAndChangeNothing_data()
    {
        // This number picks an entry from the edits array in the test below, so the rows and the
        // array must be kept in the same order.
        QTest::addColumn<int>("edit");
        QTest::addColumn<QString>("message");
        // The call uses position 1 and the message says 2, as users count from one. In the same
        // way position -1 is reported as 0.
        QTest::newRow("add to a missing question")
            << 0 << "Question 2 does not exist: the test has 1 question.";
        QTest::newRow("delete a missing answer")
            << 1 << "Answer 2 does not exist: the question has 1 answer.";
        QTest::newRow("mark before the first answer")
            << 2 << "Answer 0 does not exist: the question has 1 answer.";
        QTest::newRow("text of a missing question")
            << 3 << "Question 3 does not exist: the test has 1 question.";
        QTest::newRow("one-right rule before the first question")
            << 4 << "Question 0 does not exist: the test has 1 question.";
        QTest::newRow("read past the end")
            << 5 << "Question 2 does not exist: the test has 1 question.";
    }

    void answerEditsOutsideTheTestThrowAndChangeNothing()
    {
        QFETCH(int, edit);
        QFETCH(QString, message);
        TQuestList list;
        list.append(MakeQuest("q", {{"a", false}}));
        QSignalSpy reset(&list, &TQuestList::answersReset);
        QSignalSpy changed(&list, &TQuestList::answerChanged);
        // The functions hold references to the list and run nothing until called, so each data row
        // performs a single edit on a test of its own.
        const std::function<void()> edits[] = {
            [&] { list.appendAnswer(1, QStringLiteral("x")); },
            [&] { list.deleteAnswer(0, 1); },
            [&] { list.toggleRight(0, -1); },
            [&] { list.setAnswerText(2, 0, QStringLiteral("x")); },
            [&] { list.EnforceOneRight(-1); },
            [&] { list.at(1); },
        };
        // Stays empty if the edit throws nothing, and the comparison with the message then fails.
        QString what;
        try {
            edits[edit]();
        } catch (const TestPositionError& error) {
            what = QString::fromUtf8(error.what());
        }
        QCOMPARE(what, message);
        QCOMPARE(Summary(list.quests()), QStringLiteral("q: -a"));
        // Counts cannot be negative, so a sum of 0 means that neither signal was sent.
        QCOMPARE(reset.count() + changed.count(), 0);
    }

    void answerListFollowsItsQuestion()
    {
        TQuestList list;
        list.append(MakeQuest("q0", {{"x", false}}));
        list.append(MakeQuest("q1", {{"a", true}, {"b", false}}));
        list.append(MakeQuest("q2", {}));
        TAnswerList answers(&list);
        const QAbstractItemModelTester listContract(&list, kContract);
        const QAbstractItemModelTester answersContract(&answers, kContract);
        // Reads the lines through rowCount and data, as a view would, so the test sees what the
        // user sees.
        const auto lines = [&answers] {
            QStringList out;
            for (int i = 0; i < answers.rowCount(); ++i)
                out << answers.data(answers.index(i)).toString();
            return out;
        };
        // Until showQuestion is called the model has no question and therefore no rows.
        QCOMPARE(answers.rowCount(), 0);
        answers.showQuestion(1);
        QCOMPARE(lines(), (QStringList{"+ a", "- b"}));

        // A changed answer changes its line in place; other questions' edits pass by.
        QSignalSpy changed(&answers, &QAbstractItemModel::dataChanged);
        QSignalSpy resets(&answers, &QAbstractItemModel::modelReset);
        list.setAnswerText(1, 1, QStringLiteral("B"));
        list.setAnswerText(0, 0, QStringLiteral("y"));
        // Two texts were changed but only one belongs to the question shown, so one signal is
        // expected.
        QCOMPARE(changed.count(), 1);
        QCOMPARE(changed.first().at(0).value<QModelIndex>().row(), 1);
        QCOMPARE(lines(), (QStringList{"+ a", "- B"}));
        list.appendAnswer(1, QStringLiteral("c"));
        // appendAnswer makes the answer list reset, unlike insertAnswer, which adds a single row.
        QCOMPARE(resets.count(), 1);
        QCOMPARE(lines(), (QStringList{"+ a", "- B", "- c"}));

        // Removing an earlier question keeps the same question shown.
        list.remove(0);
        // The question shown was at 1 and slid to 0; its answers must stay the same.
        QCOMPARE(answers.question(), 0);
        QCOMPARE(lines(), (QStringList{"+ a", "- B", "- c"}));
        // Removing the question shown, or clearing the test, empties the list.
        list.remove(0);
        // -1 means that no question is shown.
        QCOMPARE(answers.question(), -1);
        QCOMPARE(answers.rowCount(), 0);
        answers.showQuestion(0);
        QCOMPARE(answers.question(), 0);
        list.clear();
        QCOMPARE(answers.question(), -1);
        QCOMPARE(answers.rowCount(), 0);
        // A position outside the test selects nothing here, where the editing calls of TQuestList
        // throw.
        answers.showQuestion(5);
        QCOMPARE(answers.question(), -1);
    }

    // Each edit at a position: the order it leaves, the question or answer it
    // hands back, and the row signals the item model contract checks.
    void questionEditsAtAPosition()
    {
        TQuestList list;
        const QAbstractItemModelTester contract(&list, kContract);
        list.append(MakeQuest("b", {{"b1", true}}));
        list.insert(0, MakeQuest("a", {}));
        // Position 2 equals the count at this moment and so adds at the end; the next insert at 2
        // then goes in front of this question.
        list.insert(2, MakeQuest("d", {{"d1", false}, {"d2", true}}));
        list.insert(2, MakeQuest("c", {}));
        QCOMPARE(Summary(list.quests()), QStringLiteral("a:  ; b: +b1 ; c:  ; d: -d1 | +d2"));

        QSignalSpy moved(&list, &QAbstractItemModel::rowsMoved);
        // The second number is the place the question has afterwards. From a b c d the first move
        // gives d a b c and the second a b d c; the third moves nothing and sends no signal.
        list.move(3, 0);
        list.move(0, 2);
        list.move(1, 1);
        QCOMPARE(Summary(list.quests()), QStringLiteral("a:  ; b: +b1 ; d: -d1 | +d2 ; c: "));
        // Told as the item models tell a move: the row, and the row it goes before.
        QCOMPARE(moved.count(), 2);
        // In rowsMoved, argument 1 is the first row moved and argument 4 the row it goes before,
        // counted while the moved row is still in place. The move from 0 to 2 is therefore told as
        // 3.
        QCOMPARE(moved[0].at(1).toInt(), 3);
        QCOMPARE(moved[0].at(4).toInt(), 0);
        QCOMPARE(moved[1].at(1).toInt(), 0);
        QCOMPARE(moved[1].at(4).toInt(), 3);

        // take hands the question over to the caller, and the comparison covers its text and its
        // answers.
        QVERIFY(list.take(2) == MakeQuest("d", {{"d1", false}, {"d2", true}}));
        QCOMPARE(Summary(list.quests()), QStringLiteral("a:  ; b: +b1 ; c: "));

        // A place outside the test changes nothing.
        QVERIFY_THROWS_EXCEPTION(TestPositionError, list.insert(4, MakeQuest("x", {})));
        QVERIFY_THROWS_EXCEPTION(TestPositionError, list.insert(-1, MakeQuest("x", {})));
        // Taking and moving need a row that exists, so 3 is already too high for three questions,
        // although an insert at 3 would be accepted.
        QVERIFY_THROWS_EXCEPTION(TestPositionError, list.take(3));
        QVERIFY_THROWS_EXCEPTION(TestPositionError, list.move(0, 3));
        QVERIFY_THROWS_EXCEPTION(TestPositionError, list.move(-1, 0));
        QCOMPARE(Summary(list.quests()), QStringLiteral("a:  ; b: +b1 ; c: "));
    }

    void answerEditsAtAPosition()
    {
        TQuestList list;
        const QAbstractItemModelTester contract(&list, kContract);
        list.append(MakeQuest("q0", {}));
        list.append(MakeQuest("q1", {{"b", false}}));
        QSignalSpy inserted(&list, &TQuestList::answersInserted);
        QSignalSpy removed(&list, &TQuestList::answersRemoved);
        QSignalSpy moved(&list, &TQuestList::answerMoved);
        list.insertAnswer(1, 0, TAnswer(QStringLiteral("a"), true));
        list.insertAnswer(1, 2, TAnswer(QStringLiteral("c")));
        list.insertAnswer(0, 0, TAnswer(QStringLiteral("only")));
        QCOMPARE(Summary(list.quests()), QStringLiteral("q0: -only ; q1: +a | -b | -c"));
        QCOMPARE(inserted.count(), 3);
        // The values are the question, the first new position and the last one; both are 2 for a
        // single answer put behind two others.
        QCOMPARE(inserted[1], (QVariantList{1, 2, 2}));

        // The destination is again the final place: moving a from 0 to 2 turns a b c into b c a.
        list.moveAnswer(1, 0, 2);
        QCOMPARE(Summary(list.quests()), QStringLiteral("q0: -only ; q1: -b | -c | +a"));
        list.moveAnswer(1, 1, 0);
        QCOMPARE(Summary(list.quests()), QStringLiteral("q0: -only ; q1: -c | -b | +a"));
        QCOMPARE(moved.count(), 2);
        // This signal carries the final place 2 as it was given, where rowsMoved would name row 3
        // for the same step.
        QCOMPARE(moved[0], (QVariantList{1, 0, 2}));

        QCOMPARE(list.takeAnswer(1, 2), TAnswer(QStringLiteral("a"), true));
        QCOMPARE(removed.count(), 1);
        QCOMPARE(removed[0], (QVariantList{1, 2, 2}));
        QCOMPARE(Summary(list.quests()), QStringLiteral("q0: -only ; q1: -c | -b"));

        // Two answers are left, so 2 would still be accepted as the end and 3 is the first place
        // refused.
        QVERIFY_THROWS_EXCEPTION(TestPositionError,
                                 list.insertAnswer(1, 3, TAnswer(QStringLiteral("x"))));
        QVERIFY_THROWS_EXCEPTION(TestPositionError,
                                 list.insertAnswer(2, 0, TAnswer(QStringLiteral("x"))));
        QVERIFY_THROWS_EXCEPTION(TestPositionError, list.takeAnswer(0, 1));
        // The destination must be an existing position as well, and with two answers the last is
        // 1.
        QVERIFY_THROWS_EXCEPTION(TestPositionError, list.moveAnswer(1, 0, 2));
        QCOMPARE(Summary(list.quests()), QStringLiteral("q0: -only ; q1: -c | -b"));
        // Three insertions, one removal and two moves were valid; a total of 6 shows that the
        // refused edits sent no signal.
        QCOMPARE(inserted.count() + removed.count() + moved.count(), 6);
    }

    // The answer list keeps showing its question wherever the edits at a
    // position take it, and follows its answers row by row, never reset.
    void answerListFollowsEditsAtAPosition()
    {
        TQuestList list;
        list.append(MakeQuest("q0", {{"x", false}}));
        list.append(MakeQuest("q1", {{"a", true}, {"b", false}}));
        list.append(MakeQuest("q2", {}));
        TAnswerList answers(&list);
        const QAbstractItemModelTester listContract(&list, kContract);
        const QAbstractItemModelTester answersContract(&answers, kContract);
        const auto lines = [&answers] {
            QStringList out;
            for (int i = 0; i < answers.rowCount(); ++i)
                out << answers.data(answers.index(i)).toString();
            return out;
        };
        answers.showQuestion(1);
        QSignalSpy resets(&answers, &QAbstractItemModel::modelReset);

        // Inserting in front pushes the shown question from 1 to 2.
        list.insert(0, MakeQuest("new", {{"n", false}}));
        QCOMPARE(answers.question(), 2);
        // Here the shown question itself is moved, and its number follows it to the front.
        list.move(2, 0);
        QCOMPARE(answers.question(), 0);
        // Another question goes from behind the shown one to the front, which pushes it from 0 to
        // 1. The next move takes that question back to the end and returns the shown one to 0.
        list.move(3, 0);
        QCOMPARE(answers.question(), 1);
        list.move(0, 3);
        QCOMPARE(answers.question(), 0);
        // Both places lie behind the shown question, so its number must not change.
        list.move(1, 2);
        QCOMPARE(answers.question(), 0);
        QCOMPARE(list.at(answers.question())->Text, QStringLiteral("q1"));
        list.take(1);
        QCOMPARE(answers.question(), 0);
        QCOMPARE(lines(), (QStringList{"+ a", "- b"}));

        // One row appears in the middle while the others keep their order; the final count of
        // resets proves that the model was not rebuilt for it.
        list.insertAnswer(0, 1, TAnswer(QStringLiteral("m")));
        QCOMPARE(lines(), (QStringList{"+ a", "- m", "- b"}));
        list.moveAnswer(0, 0, 2);
        QCOMPARE(lines(), (QStringList{"- m", "- b", "+ a"}));
        list.takeAnswer(0, 1);
        QCOMPARE(lines(), (QStringList{"- m", "+ a"}));
        // Another question's answers pass by.
        list.insertAnswer(1, 0, TAnswer(QStringLiteral("other")));
        QCOMPARE(lines(), (QStringList{"- m", "+ a"}));
        QCOMPARE(resets.count(), 0);
    }

    void answerListOutlivesItsQuestionList()
    {
        // A view may still hold the answer list when the test's question list
        // is gone: it must then read an empty list, never the freed questions.
        auto list = std::make_unique<TQuestList>();
        list->append(MakeQuest("q", {{"a", true}, {"b", false}}));
        TAnswerList answers(list.get());
        const QAbstractItemModelTester contract(&answers, kContract);
        answers.showQuestion(0);
        QCOMPARE(answers.rowCount(), 2);
        QSignalSpy resets(&answers, &QAbstractItemModel::modelReset);
        list.reset();
        // Destroying the question list must cause one reset, so that attached views drop their
        // rows.
        QCOMPARE(resets.count(), 1);
        QCOMPARE(answers.question(), -1);
        QCOMPARE(answers.rowCount(), 0);
        // An empty model gives an invalid index for row 0, and data has to answer that with an
        // invalid value.
        QVERIFY(!answers.data(answers.index(0)).isValid());
        // Choosing a question is still allowed after the list is gone, and it must leave the model
        // empty.
        answers.showQuestion(0);
        QCOMPARE(answers.question(), -1);
        QCOMPARE(answers.rowCount(), 0);
    }

    void lineBreaksBecomeCrLf_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");
        QTest::newRow("no break") << "plain text"
                                  << "plain text";
        QTest::newRow("empty") << ""
                               << "";
        QTest::newRow("LF") << "a\nb"
                            << "a\r\nb";
        // The pair has to be recognised as a whole, or CR and LF would each become a break of
        // their own.
        QTest::newRow("CR LF stays one break") << "a\r\nb"
                                               << "a\r\nb";
        QTest::newRow("lone CR") << "a\rb"
                                 << "a\r\nb";
        // The first CR stands alone and makes one break; the second belongs to the LF and makes
        // the other.
        QTest::newRow("CR CR LF is two breaks") << "a\r\r\nb"
                                                << "a\r\n\r\nb";
        // The two characters form a pair only with CR in front, so in this order each one counts.
        QTest::newRow("LF CR is two breaks") << "a\n\rb"
                                             << "a\r\n\r\nb";
        // Qt's text cursor returns selected text with this character in place of a line break, so
        // it has to count as one.
        QTest::newRow("paragraph separator") << QStringLiteral("a\u2029b") << "a\r\nb";
        QTest::newRow("line separator") << QStringLiteral("a\u2028b") << "a\r\nb";
        QTest::newRow("breaks at both ends") << "\nmid\n"
                                             << "\r\nmid\r\n";
        QTest::newRow("a lone break is content") << "\n"
                                                 << "\r\n";
        // Tab, no-break space and U+0085 are not treated as breaks, though Unicode lists the last
        // one as a line end.
        QTest::newRow("other characters untouched")
            << QStringLiteral("\t\u00A0\u0085x") << QStringLiteral("\t\u00A0\u0085x");
    }

    void lineBreaksBecomeCrLf()
    {
        QFETCH(QString, text);
        QFETCH(QString, expected);
        QCOMPARE(WithCrLfLineBreaks(text), expected);
    }

    void appendAllAndClear()
    {
        TQuestList list;
        const QAbstractItemModelTester contract(&list, kContract);
        TQuests batch;
        batch.push_back(MakeQuest("1", {{"a", false}}));
        batch.push_back(MakeQuest("2", {{"b", false}, {"c", true}}));
        QSignalSpy inserted(&list, &QAbstractItemModel::rowsInserted);
        // The batch is moved into the list and must not be used afterwards. All its questions
        // arrive in one insertion, so views are told once and not once for each question.
        list.appendAll(std::move(batch));
        QCOMPARE(inserted.count(), 1);
        QCOMPARE(list.count(), 2);
        QCOMPARE(list.totalAnswers(), 3);
        list.clear();
        QCOMPARE(list.count(), 0);
        QCOMPARE(list.rowCount(), 0);
    }

    void leadingCharacters_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");
        QTest::newRow("shorter is taken whole") << "abc"
                                                << "abc";
        QTest::newRow("cut at 15") << "12345678901234567890"
                                   << "123456789012345";
        QTest::newRow("cyrillic counts characters")
            << QString::fromUtf8("Сколько будет два плюс два?")
            << QString::fromUtf8("Сколько будет д");
        // 14 letters then an emoji: the emoji is the 15th character and stays whole.
        QTest::newRow("emoji as 15th character") << QString::fromUtf8("abcdefghijklmn\U0001F600xyz")
                                                 << QString::fromUtf8("abcdefghijklmn\U0001F600");
        // Each emoji takes two UTF-16 units, and sixteen go in for fifteen to come out. A cut
        // after 15 units would keep seven and break the eighth in half.
        QTest::newRow("emoji never split")
            << QString::fromUtf8("\U0001F600\U0001F600\U0001F600\U0001F600\U0001F600\U0001F600"
                                 "\U0001F600\U0001F600"
                                 "\U0001F600\U0001F600\U0001F600\U0001F600\U0001F600\U0001F600"
                                 "\U0001F600\U0001F600")
            << QString::fromUtf8("\U0001F600\U0001F600\U0001F600\U0001F600"
                                 "\U0001F600\U0001F600\U0001F600\U0001F600"
                                 "\U0001F600\U0001F600\U0001F600\U0001F600"
                                 "\U0001F600\U0001F600\U0001F600");
        QTest::newRow("line break kept") << "ab\ncd"
                                         << "ab\ncd";
        // Characters as the user sees them: each of these is one.
        const QString letters = QStringLiteral("abcdefghijklmn");
        // A flag is made of two code points, four UTF-16 units in all, yet counts as one character
        // and must stay together.
        QTest::newRow("flag as 15th character")
            << letters + QStringLiteral("\U0001F1E9\U0001F1EAxyz")
            << letters + QStringLiteral("\U0001F1E9\U0001F1EA");
        // Three emoji joined by two zero-width joiners are shown as one picture, so all eight
        // UTF-16 units belong to the 15th character.
        QTest::newRow("family as 15th character")
            << letters + QStringLiteral("\U0001F468\u200D\U0001F469\u200D\U0001F467xyz")
            << letters + QStringLiteral("\U0001F468\u200D\U0001F469\u200D\U0001F467");
        QTest::newRow("letter with a combining accent")
            << letters + QStringLiteral("e\u0301xyz") << letters + QStringLiteral("e\u0301");
        // Thirteen letters come first, the line break is the 14th character and x the 15th, so the
        // result has 16 UTF-16 units.
        QTest::newRow("CR LF is one character")
            << QStringLiteral("abcdefghijklm\r\nxyz") << QStringLiteral("abcdefghijklm\r\nx");
        // The letter and its 300 accents are one character, so the search for its end may not stop
        // after a fixed number of units.
        QTest::newRow("a long cluster at the cut")
            << letters + QStringLiteral("e") + QString(300, QChar(0x0301)) + QStringLiteral("x")
            << letters + QStringLiteral("e") + QString(300, QChar(0x0301));
        QTest::newRow("empty") << ""
                               << "";
    }

    void leadingCharacters()
    {
        QFETCH(QString, text);
        QFETCH(QString, expected);
        QCOMPARE(LeadingCharacters(text, 15), expected);
    }

    void overviewLinesInTestOrder()
    {
        TQuestList list;
        list.append(
            MakeQuest("What is twenty plus one?", {{"21", true}, {"Twenty-one or more", false}}));
        list.append(MakeQuest("No answers", {}));
        list.append(MakeQuest("Q3", {{"x", false}}));
        // The overview lists the test as it stands when it is made.
        OverviewModel overview(&list);
        const QAbstractItemModelTester contract(&overview, kContract);
        // The first question gives two lines, the second none because it has no answers, and the
        // third one.
        QCOMPARE(overview.rowCount(), 3);
        // The first 15 characters of the question end with a blank and the arrow brings its own,
        // hence the two blanks. In the next line the answer is cut at 15 too, after the m of
        // "more".
        QCOMPARE(overview.line(0), QStringLiteral("What is twenty  -> 21"));
        QCOMPARE(overview.line(1), QStringLiteral("What is twenty  -> Twenty-one or m"));
        QCOMPARE(overview.line(2), QStringLiteral("Q3 -> x"));
        QCOMPARE(overview.data(overview.index(2)).toString(), QStringLiteral("Q3 -> x"));
    }

    void overviewOfQuestionsWithoutAnswersIsEmpty()
    {
        TQuestList list;
        list.append(MakeQuest("a", {}));
        list.append(MakeQuest("b", {}));
        OverviewModel overview(&list);
        const QAbstractItemModelTester contract(&overview, kContract);
        QCOMPARE(overview.rowCount(), 0);
    }

    void overviewNeverReadsPastAChangedTest()
    {
        // A view may ask for a row that is not (or no longer) there.
        TQuestList list;
        list.append(MakeQuest("a", {{"1", false}, {"2", false}}));
        OverviewModel overview(&list);
        list.deleteAnswer(0, 1);
        QCOMPARE(overview.line(1), QString());
        list.remove(0);
        QCOMPARE(overview.line(0), QString());
    }
};

// The three models need no window, so the tests run with a core application and no display.
QTEST_GUILESS_MAIN(TestModel)
#include "tst_model.moc"
