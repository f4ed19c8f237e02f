// TInterLang::LoadFromFile: filling the text table from a language file.
#include "texts/interlangfile.h"
#include "texts/interlang.h"
#include "texts/profile.h"

QString ExpandLineBreaks(const QString& text)
{
    QString result;
    result.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c == u'\\' && i + 1 < text.size() &&
            (text.at(i + 1) == u'n' || text.at(i + 1) == u'N')) {
            result += QStringLiteral("\r\n");
            ++i;
        } else {
            result += c;
        }
    }
    return result;
}

QString ReadLanguageText(const ProfileFile& file, const QString& key, const QString& englishDefault)
{
    return ExpandLineBreaks(
        file.readString(QString::fromLatin1(LanguageSection), key, englishDefault));
}

void TInterLang::LoadFromFile(const QString& path)
{
    const ProfileFile file = ProfileFile::load(path);
    // Every text is read in table order, except the Export submenu's heading,
    // which is read after all the others (the program's added texts too). No
    // text depends on another, so the order has no visible effect: each text
    // is simply overwritten from the file or its English default.
    auto read = [&](const Entry& e) {
        this->*e.field =
            ReadLanguageText(file, QString::fromLatin1(e.key), QString::fromUtf8(e.englishDefault));
    };
    const Entry* pluginsHeading = nullptr;
    for (const Entry& e : Table()) {
        if (e.field == &TInterLang::CMInstalledPlugins)
            pluginsHeading = &e;
        else
            read(e);
    }
    if (pluginsHeading)
        read(*pluginsHeading);
}
