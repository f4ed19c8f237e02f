/*
 * Keeps running counts of one test's items and text bytes, and words the reason when a limit is
 * passed. Items must be counted in the order of the test, since an answer is charged to the latest
 * question. Each item's count is checked before its counter moves, and its text is measured after.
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

std::string ImportTally::text(std::size_t bytes, std::string (*what)(std::uint64_t),
                              std::uint64_t n)
{
    // The name is made only for a text that passes its limit.
    if (bytes > VORKEL_IMPORT_MAX_TEXT)
        return what(n) + " is longer than " + number(VORKEL_IMPORT_MAX_TEXT) + " bytes";
    // A text refused for its own length is not added, but one that passes the total is, so every
    // later text is refused too.
    m_total += bytes;
    if (m_total > VORKEL_IMPORT_MAX_TOTAL)
        return "the texts together are longer than " + number(VORKEL_IMPORT_MAX_TOTAL) + " bytes";
    return {};
}

std::string ImportTally::title(std::size_t bytes)
{
    return text(
        bytes, [](std::uint64_t) { return std::string("the title"); }, 0);
}

std::string ImportTally::question(std::size_t bytes)
{
    if (std::string why = questionCount(1); !why.empty())
        return why;
    // Raised before the text is measured, so messages number questions from 1.
    ++m_questions;
    // The limit for one question starts afresh here, while m_answers runs on over the whole test.
    m_answersOfLast = 0;
    return text(
        bytes, [](std::uint64_t n) { return "the text of question " + number(n); }, m_questions);
}

std::string ImportTally::answer(std::size_t bytes)
{
    if (m_questions == 0)
        return "an answer came before any question";
    if (std::string why = answerCount(1); !why.empty())
        return why;
    ++m_answersOfLast;
    ++m_answers;
    return text(
        bytes, [](std::uint64_t n) { return "an answer of question " + number(n); }, m_questions);
}

std::string ImportTally::note(std::size_t bytes)
{
    if (std::string why = noteCount(1); !why.empty())
        return why;
    ++m_notes;
    return text(
        bytes, [](std::uint64_t n) { return "note " + number(n); }, m_notes);
}

std::string ImportTally::questionCount(std::uint64_t count) const
{
    // Reaching the limit exactly is allowed; only going beyond it is refused.
    if (m_questions + count > VORKEL_IMPORT_MAX_QUESTIONS)
        return "more than " + number(VORKEL_IMPORT_MAX_QUESTIONS) + " questions";
    return {};
}

std::string ImportTally::answerCount(std::uint64_t count) const
{
    // With 3 answers counted, a count of 2 asks whether 5 fit. When both limits are passed, the
    // question's own is reported.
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
