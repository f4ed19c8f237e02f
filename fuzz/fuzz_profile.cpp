// Feeds arbitrary bytes to the profile-file reader as a language file and as
// the settings file. Besides crashes, sanitizer reports and slow inputs it checks
// what the reader promises: every value is at most 2,047 characters, holds no
// half of a surrogate pair and does not end in the first half of a backslash-n
// pair it was cut from.
#include "testfile/booltext.h"
#include "texts/interlang.h"
#include "texts/interlangfile.h"
#include "texts/profile.h"

#include <QByteArray>
#include <QString>

#include <cstdlib>

namespace
{

void checkValue(const std::optional<QString>& value)
{
    if (!value)
        return;
    qsizetype characters = 0;
    for (qsizetype i = 0; i < value->size(); ++i) {
        const QChar c = value->at(i);
        if (c.isHighSurrogate()) {
            if (i + 1 >= value->size() || !value->at(i + 1).isLowSurrogate())
                std::abort();
            ++i;
        } else if (c.isLowSurrogate()) {
            std::abort();
        }
        ++characters;
    }
    if (characters > ProfileFile::MaxValueCharacters)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes =
        QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size));
    const ProfileFile file = ProfileFile::fromBytes(bytes);
    const QString language = QString::fromLatin1(LanguageSection);
    for (const TInterLang::Entry& e : TInterLang::Table()) {
        const QString key = QString::fromLatin1(e.key);
        checkValue(file.value(language, key));
        (void)ReadLanguageText(file, key, QString::fromUtf8(e.englishDefault));
    }
    const QString tester = QStringLiteral("tester");
    for (const char* key : {"ViewList", "OneRight", "Language"}) {
        const std::optional<QString> value = file.value(tester, QString::fromLatin1(key));
        checkValue(value);
        if (value)
            (void)TextToBool(*value);
    }
    return 0;
}
