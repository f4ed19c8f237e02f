// Builds a test from arbitrary bytes (any UTF-16 texts, any number of questions
// and answers, any right marks), writes it as a test file and reads it back: it
// must come back equal, or the writer must refuse a text that XML cannot carry.
#include "testfile/testfile.h"

#include <QByteArray>
#include <QString>

#include <cstdlib>

namespace
{

// Takes small numbers off the front of the input; zeros once it is used up.
class ByteInput
{
public:
    ByteInput(const uint8_t* data, size_t size) : m_data(data), m_size(size) {}
    bool empty() const { return m_pos >= m_size; }
    uint8_t byte() { return empty() ? 0 : m_data[m_pos++]; }
    char16_t unit() { return char16_t(byte() << 8 | byte()); }
    // A number from 0 to max.
    int upTo(int max) { return byte() % (max + 1); }

private:
    const uint8_t* m_data;
    size_t m_size;
    size_t m_pos = 0;
};

QString consumeText(ByteInput& input)
{
    const int length = input.upTo(40);
    QString text;
    for (int i = 0; i < length && !input.empty(); ++i) {
        // Mostly printable ASCII and the characters XML treats specially,
        // sometimes any UTF-16 unit.
        const uint8_t kind = input.byte();
        if (kind < 160)
            text += QChar(char16_t(0x20 + kind % 0x5F));
        else if (kind < 200)
            text += QChar(char16_t(u"\r\n\t <>&'\"]"[kind % 10]));
        else
            text += QChar(input.unit());
    }
    return text;
}

// Whether every character of text may stand in an XML 1.0 document.
bool xmlCanCarry(const QString& text)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text.at(i).unicode();
        if (QChar::isHighSurrogate(c) && i + 1 < text.size() &&
            QChar::isLowSurrogate(text.at(i + 1).unicode())) {
            ++i;
            continue;
        }
        const bool ok = c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF) ||
                        (c >= 0xE000 && c <= 0xFFFD);
        if (!ok)
            return false;
    }
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    ByteInput input(data, size);
    const QString title = consumeText(input);
    bool carriable = xmlCanCarry(title);
    TQuests quests;
    const int questionCount = 1 + input.upTo(5);
    for (int q = 0; q < questionCount; ++q) {
        auto quest = TQuest(consumeText(input));
        carriable = carriable && xmlCanCarry(quest.Text);
        const int answerCount = 1 + input.upTo(4);
        for (int a = 0; a < answerCount; ++a) {
            auto answer = TAnswer(consumeText(input));
            answer.IsRight = (input.byte() & 1) != 0;
            carriable = carriable && xmlCanCarry(answer.Text);
            quest.appendAnswer(std::move(answer));
        }
        quests.push_back(std::move(quest));
    }

    QByteArray bytes;
    QString error;
    const bool written = TestFileBytes(title, quests, &bytes, &error);
    if (written != carriable)
        std::abort();
    if (!written)
        return 0;
    const TestFileRead read = ReadTestData(bytes);
    if (read.end != TestFileEnd::Complete || !read.hasTitle || read.title != title ||
        read.quests != quests)
        std::abort();
    return 0;
}
