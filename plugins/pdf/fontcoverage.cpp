/*
 * Finds the questions holding a character that no installed font family can draw, and names a
 * question for a message. One Coverage object serves the whole test, so the fonts are loaded once
 * and each character is looked up once.
 */
#include "fontcoverage.h"

#include <QFont>
#include <QFontDatabase>
#include <QHash>
#include <QRawFont>

namespace
{

// Spaces, line breaks and invisible format characters need no glyph.
bool needsGlyph(char32_t c)
{
    switch (QChar::category(c)) {
    case QChar::Separator_Space:
    case QChar::Separator_Line:
    case QChar::Separator_Paragraph:
    case QChar::Other_Control:
    case QChar::Other_Format:
        return false;
    default:
        return true;
    }
}

class Coverage
{
public:
    bool drawable(char32_t c)
    {
        const auto known = m_known.constFind(c);
        if (known != m_known.constEnd())
            return *known;
        // Loaded when the first unknown character turns up; a test without visible characters
        // never loads them.
        if (m_fonts.empty()) {
            for (const QString& family : QFontDatabase::families())
                m_fonts.push_back(QRawFont::fromFont(QFont(family)));
        }
        bool found = false;
        for (const QRawFont& font : m_fonts) {
            if (font.isValid() && font.supportsCharacter(c)) {
                found = true;
                break;
            }
        }
        m_known.insert(c, found);
        return found;
    }

    bool allDrawable(const char* utf8)
    {
        // Converted to whole code points, so a character outside the basic plane is tested as one
        // and not as two surrogates. A null text counts as drawable.
        for (const char32_t c : QString::fromUtf8(utf8 ? utf8 : "").toUcs4()) {
            if (needsGlyph(c) && !drawable(c))
                return false;
        }
        return true;
    }

private:
    std::vector<QRawFont> m_fonts;
    QHash<char32_t, bool> m_known;
};

} // namespace

std::vector<unsigned> QuestionsWithoutFont(const VorkelTest& test)
{
    Coverage coverage;
    std::vector<unsigned> found;
    for (uint32_t i = 0; i < test.question_count; ++i) {
        const VorkelQuestion& q = test.questions[i];
        bool drawable = coverage.allDrawable(q.text);
        // Skipped when the question's text has failed already, and ended by the first answer that
        // fails.
        for (uint32_t j = 0; drawable && j < q.answer_count; ++j)
            drawable = coverage.allDrawable(q.answers[j].text);
        if (!drawable)
            found.push_back(i);
    }
    return found;
}

QString NamedQuestion(const VorkelTest& test, unsigned index)
{
    QString words = QString::fromUtf8(test.questions[index].text ? test.questions[index].text : "")
                        .simplified();
    if (words.size() > 40)
        words = words.left(40) + QStringLiteral("...");
    // The index counts from 0: index 2 with the text "Which river" gives "Question 3 (Which
    // river)".
    QString name = QStringLiteral("Question %1").arg(index + 1);
    if (!words.isEmpty())
        name += QStringLiteral(" (%1)").arg(words);
    return name;
}
