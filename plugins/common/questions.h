// The test as the plugins read it, and the checks the learning-platform
// formats share.
#pragma once

#include "vorkel/plugin.h"

#include <string>
#include <vector>

namespace vkp
{

// A question's text (never null) and its number of right answers.
std::string QuestionText(const VorkelQuestion& q);
std::string AnswerText(const VorkelAnswer& a);
unsigned RightCount(const VorkelQuestion& q);

// "Question 3 (Which of these...)": how a message names a question, by its
// number counted from 1 and its first words.
std::string NamedQuestion(const VorkelTest& test, unsigned index);

// The positions of the questions that have no right answer.
std::vector<unsigned> QuestionsWithoutRightAnswer(const VorkelTest& test);

// One paragraph of a message: intro, then each listed question on a line of
// its own ("- Question 3 (...)").
std::string QuestionList(const VorkelTest& test, const std::string& intro,
                         const std::vector<unsigned>& indices);

} // namespace vkp
