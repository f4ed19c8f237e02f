// What the two Moodle formats (GIFT, Moodle XML) share: the questions they
// must leave out, and how the export ends.
#pragma once

#include "vorkel/plugin.h"

#include <string>
#include <vector>

namespace vkp
{

struct MoodleExport {
    std::string text; // the whole file
    // Left out: questions without a right answer, and questions whose right
    // answers Moodle cannot mark equally (see MarksFor).
    std::vector<unsigned> withoutRightAnswer;
    std::vector<unsigned> marksImpossible;
    unsigned written = 0;
};

// Tells the user about the questions left out, naming each, and writes the
// file unless no question could be written. formatName names the file in
// the message ("GIFT file").
void FinishMoodleExport(const VorkelTest& test, const MoodleExport& result,
                        const std::string& formatName, const char* filter,
                        const char* defaultExtension);

} // namespace vkp
