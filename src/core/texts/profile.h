// Reading INI-style profile files: the language files and the settings file.
//
// The rules follow the classic profile-string functions that these files were
// first written for, which no Qt class reproduces:
//  - A section starts at a line "[name]"; section names and keys are matched
//    without regard to letter case.
//  - An entry is a line "key=value": the key is the text before the first "=",
//    the value the text after it. Both lose their blanks and tabs at both ends;
//    then one pair of enclosing double or single quotes is removed from the
//    value (blanks inside the quotes are kept). A value is cut at 2047
//    characters (code points), never inside a backslash-n line-break escape.
//  - A key given twice in a section: the first occurrence counts.
//  - A section given twice: both parts form one section, in file order, so a
//    key of the second part is found unless the first part already had it.
//  - A line without "=" is no entry and is passed over (comments included).
//  - Lines before the first section header belong to no section.
//  - Files are UTF-8 unless they are not valid UTF-8; then the code page is
//    named by an "Encoding" entry or detected (see profiletext.h). A leading
//    byte-order mark is skipped. Lines may end in LF or CR LF.
//  - A missing or unreadable file reads as an empty file.
#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>

#include <optional>

class ProfileFile
{
public:
    // The longest value in characters; longer values are cut.
    static constexpr int MaxValueCharacters = 2047;

    // Reads the file; a missing or unreadable file reads as empty. Encoding as in profiletext.h.
    static ProfileFile load(const QString& path);
    static ProfileFile fromBytes(const QByteArray& content);

    // The value of key in section (both matched ignoring letter case): text after the first "=",
    // blanks and tabs trimmed at both ends, one pair of enclosing "" or '' removed, cut at 2047
    // characters but never inside a backslash-n pair. std::nullopt when the key is missing.
    std::optional<QString> value(const QString& section, const QString& key) const;
    QString readString(const QString& section, const QString& key,
                       const QString& defaultValue) const;

private:
    // Section name (case-folded) -> key (case-folded) -> value.
    QHash<QString, QHash<QString, QString>> m_sections;
};
