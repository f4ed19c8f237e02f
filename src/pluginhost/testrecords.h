// The records of an exported test (include/vorkel/plugin.h): one record per
// question and one per answer, laid out as this host's header knows them, so
// that a plugin steps through them by the size each one states.
#pragma once

#include "vorkel/plugin.h"

#include <vector>

class TestRecords
{
public:
    // The records of `count` questions; their answer counts say how many
    // answer records each one has.
    void build(const VorkelQuestion* questions, uint32_t count);
    // Points the test's record fields at these records. They stay valid, and
    // in place, while this object lives and is not built again.
    void attachTo(VorkelTest* test) const;

private:
    std::vector<VorkelQuestionRecord> m_questions;
    // The answers of all questions, one question's after another's.
    std::vector<VorkelAnswerRecord> m_answers;
    // Per question, the first of its answers' records, or null.
    std::vector<const VorkelAnswerRecord*> m_firstAnswers;
};
