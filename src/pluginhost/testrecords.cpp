#include "testrecords.h"

// A row of records is stepped through by each one's size: a size that is a
// multiple of 8 keeps every record aligned for the pointers fields may hold.
static_assert(sizeof(VorkelQuestionRecord) % 8 == 0);
static_assert(sizeof(VorkelAnswerRecord) % 8 == 0);

void TestRecords::build(const VorkelQuestion* questions, uint32_t count)
{
    std::size_t answers = 0;
    for (uint32_t i = 0; i < count; ++i)
        answers += questions[i].answer_count;
    // Every field the record holds is zero until the header gives it one.
    m_questions.assign(count, VorkelQuestionRecord{});
    for (VorkelQuestionRecord& q : m_questions)
        q.size = sizeof(VorkelQuestionRecord);
    m_answers.assign(answers, VorkelAnswerRecord{});
    for (VorkelAnswerRecord& a : m_answers)
        a.size = sizeof(VorkelAnswerRecord);
    // Filled after the last assign: the answer records do not move again.
    m_firstAnswers.assign(count, nullptr);
    std::size_t next = 0;
    for (uint32_t i = 0; i < count; ++i) {
        if (questions[i].answer_count > 0)
            m_firstAnswers[i] = &m_answers[next];
        next += questions[i].answer_count;
    }
}

void TestRecords::attachTo(VorkelTest* test) const
{
    test->question_records = m_questions.empty() ? nullptr : m_questions.data();
    test->answer_records = m_firstAnswers.empty() ? nullptr : m_firstAnswers.data();
}
