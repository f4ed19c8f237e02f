/*
 * Keeps running counts of a test's questions, answers, notes and text bytes, and checks each new
 * item against the import limits. The count methods change the counters and return the limit
 * passed; the wording methods call them and turn that result into a message, empty when the item
 * fits. The methods that take a number of items only compare and change nothing, so they can be
 * asked ahead of the items. Questions have to be counted before their answers, because an answer
 * goes to the latest question.
 */
#include "importlimits.h"

#include "vorkel/plugin.h"

namespace
{

std::string number(std::uint64_t n)
{
    return std::to_string(n);
}

} // namespace

ImportLimit ImportTally::countText(std::size_t bytes)
{
    // A text of exactly the maximum passes; a longer one is refused without entering the total.
    if (bytes > VORKEL_IMPORT_MAX_TEXT)
        return ImportLimit::Text;
    // The bytes stay in the total even when they pass it, so every later text is refused too, an
    // empty one included.
    m_total += bytes;
    if (m_total > VORKEL_IMPORT_MAX_TOTAL)
        return ImportLimit::Total;
    return ImportLimit::None;
}

ImportLimit ImportTally::countTitle(std::size_t bytes)
{
    return countText(bytes);
}

ImportLimit ImportTally::countQuestion(std::size_t bytes)
{
    if (m_questions + 1 > VORKEL_IMPORT_MAX_QUESTIONS)
        return ImportLimit::Questions;
    // Counted before its text is checked, so a question refused for its text still has a number
    // and can take answers.
    ++m_questions;
    m_answersOfLast = 0;
    return countText(bytes);
}

ImportLimit ImportTally::countAnswer(std::size_t bytes)
{
    if (m_questions == 0)
        return ImportLimit::AnswerBeforeQuestion;
    // Both limits are checked before either counter moves: a refused answer leaves both as they
    // were, which described() relies on.
    if (m_answersOfLast + 1 > VORKEL_IMPORT_MAX_ANSWERS)
        return ImportLimit::AnswersOfQuestion;
    if (m_answers + 1 > VORKEL_IMPORT_MAX_ALL_ANSWERS)
        return ImportLimit::AllAnswers;
    ++m_answersOfLast;
    ++m_answers;
    return countText(bytes);
}

ImportLimit ImportTally::countNote(std::size_t bytes)
{
    if (m_notes + 1 > VORKEL_IMPORT_MAX_NOTES)
        return ImportLimit::Notes;
    ++m_notes;
    return countText(bytes);
}

std::string ImportTally::described(ImportLimit limit) const
{
    switch (limit) {
    case ImportLimit::None:
    case ImportLimit::Text:
    case ImportLimit::Total:
        break;
    case ImportLimit::AnswerBeforeQuestion:
        return "an answer came before any question";
    case ImportLimit::Questions:
        // The refused item was not counted, so asking for one more fails the same comparison again
        // and yields its words.
        return questionCount(1);
    case ImportLimit::AnswersOfQuestion:
    case ImportLimit::AllAnswers:
        return answerCount(1);
    case ImportLimit::Notes:
        return noteCount(1);
    }
    return textDescribed(limit, {});
}

std::string ImportTally::textDescribed(ImportLimit limit, const std::string& what)
{
    if (limit == ImportLimit::Text)
        return what + " is longer than " + number(VORKEL_IMPORT_MAX_TEXT) + " bytes";
    if (limit == ImportLimit::Total)
        return "the texts together are longer than " + number(VORKEL_IMPORT_MAX_TOTAL) + " bytes";
    return {};
}

std::string ImportTally::title(std::size_t bytes)
{
    return textDescribed(countTitle(bytes), "the title");
}

std::string ImportTally::question(std::size_t bytes)
{
    // Counting comes first, so m_questions is already this question's number: the third question,
    // if too long, is named question 3.
    const ImportLimit limit = countQuestion(bytes);
    // The name is made only for a text that passes its limit.
    if (limit == ImportLimit::Text || limit == ImportLimit::Total)
        return textDescribed(limit, "the text of question " + number(m_questions));
    return described(limit);
}

std::string ImportTally::answer(std::size_t bytes)
{
    const ImportLimit limit = countAnswer(bytes);
    if (limit == ImportLimit::Text || limit == ImportLimit::Total)
        return textDescribed(limit, "an answer of question " + number(m_questions));
    return described(limit);
}

std::string ImportTally::note(std::size_t bytes)
{
    const ImportLimit limit = countNote(bytes);
    if (limit == ImportLimit::Text || limit == ImportLimit::Total)
        return textDescribed(limit, "note " + number(m_notes));
    return described(limit);
}

std::string ImportTally::questionCount(std::uint64_t count) const
{
    if (m_questions + count > VORKEL_IMPORT_MAX_QUESTIONS)
        return "more than " + number(VORKEL_IMPORT_MAX_QUESTIONS) + " questions";
    return {};
}

std::string ImportTally::answerCount(std::uint64_t count) const
{
    // Same order as in countAnswer(), so the words fit the limit it returned when both are passed.
    if (m_answersOfLast + count > VORKEL_IMPORT_MAX_ANSWERS)
        return "question " + number(m_questions) + " has more than " +
               number(VORKEL_IMPORT_MAX_ANSWERS) + " answers";
    if (m_answers + count > VORKEL_IMPORT_MAX_ALL_ANSWERS)
        return "more than " + number(VORKEL_IMPORT_MAX_ALL_ANSWERS) + " answers in all";
    return {};
}

std::string ImportTally::noteCount(std::uint64_t count) const
{
    if (m_notes + count > VORKEL_IMPORT_MAX_NOTES)
        return "more than " + number(VORKEL_IMPORT_MAX_NOTES) + " notes";
    return {};
}
