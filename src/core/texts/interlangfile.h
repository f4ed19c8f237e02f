// Reading interface texts from a language file.
#pragma once

#include <QString>

class ProfileFile;

// The section of a language file that holds the texts.
inline constexpr char LanguageSection[] = "language";

// The value of key in the language section of file, or englishDefault when the
// file lacks the key; in either, every backslash followed by "n" or "N" becomes
// a CR LF line break, scanning left to right. No other escape exists.
QString ReadLanguageText(const ProfileFile& file, const QString& key,
                         const QString& englishDefault);

// Every backslash-n pair (small or capital n) of text turned into CR LF.
QString ExpandLineBreaks(const QString& text);
