// What the two Moodle formats (GIFT, Moodle XML) share: the questions they
// must leave out, and how the export ends.
#pragma once

#include "moodleweights.h"
#include "vorkel/plugin.h"

#include <functional>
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

// What a format writes for one question Moodle can mark: its position, the
// question, its number of right answers and their marks.
using MoodleQuestionWriter = std::function<void(unsigned index, const VorkelQuestion& question,
                                                unsigned rightCount, const MoodleMarks& marks)>;

// Leaves out (and lists in result) the questions Moodle cannot mark, has
// write add each of the others to result.text, and counts them.
void WriteMarkableQuestions(const VorkelTest& test, MoodleExport& result,
                            const MoodleQuestionWriter& write);

// Tells the user about the questions left out, naming each, and writes the
// file unless no question could be written. formatName names the file in
// the message ("GIFT file").
void FinishMoodleExport(const VorkelTest& test, const MoodleExport& result,
                        const std::string& formatName, const char* filter,
                        const char* defaultExtension);

} // namespace vkp
