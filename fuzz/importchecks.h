// What every importer promises about the test it hands over, checked by the
// importers' fuzz targets: within the host's limits, texts valid UTF-8 with
// line breaks only as CR LF, trimmed, and notes one line each; a failure has
// a message and hands over nothing.
#pragma once

#include "importtest.h"

#include <cstdlib>
#include <string>

namespace importchecks
{

inline bool validUtf8(const std::string& s)
{
    std::size_t i = 0;
    while (i < s.size()) {
        const auto b = static_cast<unsigned char>(s[i]);
        std::size_t n = b < 0x80         ? 1
                        : (b >> 5) == 6  ? 2
                        : (b >> 4) == 14 ? 3
                        : (b >> 3) == 30 ? 4
                                         : 0;
        if (n == 0 || i + n > s.size())
            return false;
        for (std::size_t k = 1; k < n; ++k)
            if ((static_cast<unsigned char>(s[i + k]) >> 6) != 2)
                return false;
        i += n;
    }
    return true;
}

inline void checkText(const std::string& s)
{
    if (s.size() > VORKEL_IMPORT_MAX_TEXT || !validUtf8(s))
        std::abort();
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '\n' && (i == 0 || s[i - 1] != '\r'))
            std::abort();
        if (s[i] == '\r' && (i + 1 >= s.size() || s[i + 1] != '\n'))
            std::abort();
    }
    if (!s.empty() && (s.front() == ' ' || s.back() == ' ' || s.back() == '\n'))
        std::abort();
}

inline void check(const vkp::ImportedTest& test)
{
    if (test.failed()) {
        if (test.error().empty())
            std::abort();
        return;
    }
    checkText(test.title());
    if (test.questions().size() > VORKEL_IMPORT_MAX_QUESTIONS ||
        test.notes().size() > VORKEL_IMPORT_MAX_NOTES)
        std::abort();
    for (const vkp::ImportedQuestion& q : test.questions()) {
        checkText(q.text);
        if (q.answers.size() > VORKEL_IMPORT_MAX_ANSWERS)
            std::abort();
        for (const vkp::ImportedAnswer& a : q.answers)
            checkText(a.text);
    }
    for (const std::string& n : test.notes())
        if (!validUtf8(n) || n.find_first_of("\r\n") != std::string::npos || n.empty())
            std::abort();
}

} // namespace importchecks
