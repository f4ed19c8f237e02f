/*
 * Flattens the request into C arrays that point at one another and at UTF-8 copies of the texts,
 * all owned by this object, so it must outlive the plugin's call.
 */
#include "testcopy.h"

TestCopy::TestCopy(const PluginExportRequest& request, const VorkelHostServices* host)
{
    m_questions.reserve(size_t(request.questions.size()));
    for (const TQuest& q : request.questions) {
        std::vector<VorkelAnswer>& answers = m_answers.emplace_back();
        answers.reserve(q.Answers.size());
        for (const TAnswer& a : q.Answers)
            answers.push_back(
                VorkelAnswer{keep(a.Text), static_cast<unsigned char>(a.IsRight ? 1 : 0)});
        // The answers' address is taken once they are all in, as a growing vector may move them.
        m_questions.push_back(VorkelQuestion{keep(q.Text), uint32_t(answers.size()),
                                             answers.empty() ? nullptr : answers.data()});
    }
    m_test.version = VORKEL_TEST_VERSION;
    m_test.question_count = uint32_t(m_questions.size());
    m_test.questions = m_questions.empty() ? nullptr : m_questions.data();
    m_test.host = host;
    // Needs the finished answer counts: questions with 2, 0 and 3 answers get five answer records,
    // and the second question a null pointer.
    m_records.build(m_test.questions, m_test.question_count);
    m_records.attachTo(&m_test);
}

const char* TestCopy::keep(const QString& text)
{
    QByteArray& bytes = m_texts.emplace_back(text.toUtf8());
    // constData() of an empty array is a lone zero byte, never null.
    return bytes.constData();
}
