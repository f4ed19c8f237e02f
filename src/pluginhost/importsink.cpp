#include "importsink.h"

#include "pluginrecord.h"

#include <cstring>

namespace
{

// A null text is taken as an empty one, as the host never passes null either.
const char* orEmpty(const char* text)
{
    return text ? text : "";
}

QString fromPlugin(const char* text)
{
    return TextFromUtf8(QByteArrayView(orEmpty(text)));
}

ImportSink* self(void* context)
{
    return static_cast<ImportSink*>(context);
}

} // namespace

ImportSink::ImportSink()
{
    m_table.version = VORKEL_IMPORT_SINK_VERSION;
    m_table.context = this;
    m_table.set_title = &ImportSink::setTitle;
    m_table.add_question = &ImportSink::addQuestion;
    m_table.add_answer = &ImportSink::addAnswer;
    m_table.note = &ImportSink::note;
    m_table.fail = &ImportSink::fail;
    m_table.set_question_record = &ImportSink::setQuestionRecord;
    m_table.set_answer_record = &ImportSink::setAnswerRecord;
}

bool ImportSink::accept(const std::string& why)
{
    if (!m_open || m_failed || !m_breach.empty())
        return false;
    if (why.empty())
        return true;
    m_breach = why;
    return false;
}

void ImportSink::setTitle(void* context, const char* title)
{
    ImportSink* sink = self(context);
    // Only the last title stays, but every one counts against the total.
    if (!sink->accept(sink->m_tally.title(std::strlen(orEmpty(title)))))
        return;
    sink->m_test.hasTitle = true;
    sink->m_test.title = fromPlugin(title);
}

void ImportSink::addQuestion(void* context, const char* text)
{
    ImportSink* sink = self(context);
    if (sink->accept(sink->m_tally.question(std::strlen(orEmpty(text)))))
        sink->m_test.questions.emplace_back(fromPlugin(text));
}

void ImportSink::addAnswer(void* context, const char* text, unsigned char isRight)
{
    ImportSink* sink = self(context);
    if (sink->accept(sink->m_tally.answer(std::strlen(orEmpty(text)))))
        sink->m_test.questions.back().Answers.emplace_back(fromPlugin(text), isRight != 0);
}

void ImportSink::note(void* context, const char* line)
{
    ImportSink* sink = self(context);
    if (sink->accept(sink->m_tally.note(std::strlen(orEmpty(line)))))
        sink->m_test.notes << fromPlugin(line);
}

void ImportSink::fail(void* context, const char* message)
{
    ImportSink* sink = self(context);
    if (!sink->m_open || sink->m_failed)
        return;
    sink->m_failed = true;
    // The user reads it: a message past the text limit is cut, not refused.
    const std::string text = orEmpty(message);
    sink->m_failure = TextFromUtf8(QByteArrayView(
        text.data(), qsizetype(std::min<std::size_t>(text.size(), VORKEL_IMPORT_MAX_TEXT))));
}

void ImportSink::setQuestionRecord(void* context, const VorkelQuestionRecord* record)
{
    ImportSink* sink = self(context);
    const std::string why =
        sink->m_test.questions.isEmpty() ? "a question's record came before any question" : "";
    if (!sink->accept(why))
        return;
    // The record holds no field this host carries yet; a field added to it
    // is taken from here into the last question.
    [[maybe_unused]] const VorkelQuestionRecord known = KnownPartOfRecord(record);
}

void ImportSink::setAnswerRecord(void* context, const VorkelAnswerRecord* record)
{
    ImportSink* sink = self(context);
    const bool answered =
        !sink->m_test.questions.isEmpty() && !sink->m_test.questions.last().Answers.isEmpty();
    if (!sink->accept(answered ? "" : "an answer's record came before any answer"))
        return;
    // As for a question's record: a field added to it goes into the last answer.
    [[maybe_unused]] const VorkelAnswerRecord known = KnownPartOfRecord(record);
}

void ImportSink::finish(int result, PluginImportReply* reply)
{
    m_open = false;
    reply->status = PluginCallStatus::Done;
    if (!m_breach.empty()) {
        reply->failure =
            QStringLiteral("the plugin's test passes a limit: ") + QString::fromStdString(m_breach);
    } else if (m_failed) {
        reply->failure =
            m_failure.isEmpty() ? QStringLiteral("the plugin gave no cause") : m_failure;
    } else if (result != 0) {
        reply->failure =
            QStringLiteral("the plugin could not read the file (it returned %1 and gave no cause)")
                .arg(result);
    } else {
        reply->imported = true;
        reply->test = std::move(m_test);
    }
    m_test = {};
}
