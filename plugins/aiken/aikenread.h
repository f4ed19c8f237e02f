// Reading an Aiken file back into a test: per question its text, its
// lettered options ("A. text" or "A) text") and the "ANSWER: A" line.
#pragma once

#include <string>
#include <vector>

struct AikenQuestion {
    std::string text;
    std::vector<std::string> options;
    std::size_t right = 0; // index into options
};

struct AikenRead {
    std::vector<AikenQuestion> questions;
    // Empty when the whole file was read; else why not, naming the line.
    std::string error;
};

// Lines end in LF, CR LF or CR; a byte order mark at the start is skipped.
// Blank lines separate questions and are otherwise ignored; the lines of a
// question's text before its first option are kept as lines of one text. A
// question without an ANSWER: line, an ANSWER: letter with no option and an
// option with no question before it are errors, as is a line longer than
// maxLine bytes (checked before the line is kept).
AikenRead ReadAiken(const std::string& data, std::size_t maxLine);
