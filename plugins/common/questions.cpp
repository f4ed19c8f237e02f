/*
 * Reads texts and right answers from the host's test and words how messages name a question. A
 * null text becomes an empty string here. Positions count from 0 and must be below
 * test.question_count.
 */
#include "questions.h"

#include "textutil.h"

namespace vkp
{

std::string QuestionText(const VorkelQuestion& q)
{
    return q.text ? q.text : "";
}

std::string AnswerText(const VorkelAnswer& a)
{
    return a.text ? a.text : "";
}

unsigned RightCount(const VorkelQuestion& q)
{
    unsigned right = 0;
    // Blank right answers count here, unlike in the rightCount of ReadForMoodle.
    for (uint32_t i = 0; i < q.answer_count; ++i)
        right += q.answers[i].is_right ? 1u : 0u;
    return right;
}

std::string NamedQuestion(const VorkelTest& test, unsigned index)
{
    // Index 2 with the text "Which one" gives "Question 3 (Which one)"; a text of white space
    // alone gives "Question 3".
    const std::string words = FirstWords(QuestionText(test.questions[index]), 40);
    std::string name = "Question " + std::to_string(index + 1);
    if (!words.empty())
        name += " (" + words + ")";
    return name;
}

std::vector<unsigned> QuestionsWithoutRightAnswer(const VorkelTest& test)
{
    std::vector<unsigned> found;
    for (uint32_t i = 0; i < test.question_count; ++i) {
        if (RightCount(test.questions[i]) == 0)
            found.push_back(i);
    }
    return found;
}

std::string QuestionList(const VorkelTest& test, const std::string& intro,
                         const std::vector<unsigned>& indices)
{
    std::string text = intro;
    for (unsigned i : indices)
        text += "\n- " + NamedQuestion(test, i);
    return text;
}

} // namespace vkp
