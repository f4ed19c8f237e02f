// One question as a QTI 1.2 item the way Canvas writes and reads its
// classic quizzes' questions: its type and points in the item's metadata,
// the texts as HTML in mattext, one response_label per answer, and a
// resprocessing that gives SCORE 100 for exactly the right answers.
#pragma once

#include "vorkel/plugin.h"

#include <string>

// Why a question cannot travel as a Canvas item, or None.
enum class CanvasFault {
    None,
    NoAnswers,
    NoRightAnswer,
    BlankRightAnswer, // a right answer with nothing to show for it
};
CanvasFault CanvasFaultOf(const VorkelQuestion& q);

// "multiple_choice_question" (one right answer), "true_false_question" (the
// answers "True" and "False", one right) or "multiple_answers_question".
std::string CanvasQuestionType(const VorkelQuestion& q);

// The item of question index, identified as package + "-itemN" (N = index +
// 1), its answers' labels as that + "-answerK". One right answer: a single
// response whose varequal on it sets SCORE 100. Several: a multiple response
// whose one condition is the and of a varequal on each right answer and a
// not of one on each wrong answer, so that exactly the right set scores.
std::string CanvasItem(const VorkelQuestion& q, unsigned index, const std::string& package);

// The response's identifier in every item.
extern const char* const kCanvasResponseId;
