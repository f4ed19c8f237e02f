// The limits of one import (include/vorkel/plugin.h), counted as a test comes
// in: by the helper as the plugin hands it over, and by the editor as it
// decodes the helper's message, before it keeps anything.
//
// Plain C++ without Qt, like the rest of the wire.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

class ImportTally
{
public:
    // Each counts one more item of the test and returns why it passes a
    // limit, or an empty text when it does not. Texts are counted in bytes.
    std::string title(std::size_t bytes);
    std::string question(std::size_t bytes);
    // An answer of the last question counted.
    std::string answer(std::size_t bytes);
    std::string note(std::size_t bytes);

    // Whether that many items could still come, before room is made for them.
    std::string questionCount(std::uint64_t count) const;
    std::string answerCount(std::uint64_t count) const;
    std::string noteCount(std::uint64_t count) const;

private:
    std::string text(std::size_t bytes, std::string (*what)(std::uint64_t), std::uint64_t n);

    std::uint64_t m_total = 0;
    std::uint64_t m_questions = 0;
    std::uint64_t m_answersOfLast = 0;
    std::uint64_t m_answers = 0;
    std::uint64_t m_notes = 0;
};
