/*
 * Reads and writes the program's settings, kept beside the executable or, when that folder is not
 * writable, in the user's configuration folder. Reading is layered key by key: the user's file
 * first, then the one beside the executable, then the caller's default. Writing goes only to the
 * file SettingsFilePath() names, so a value saved in the user's file hides the one beside the
 * executable.
 */
#include "settings.h"

#include "booltext.h"
#include "profile.h"
#include "profilewriter.h"
#include "programfolder.h"
#include "programpaths.h"

#include <QDir>

namespace
{

const QString Section = QStringLiteral("tester");
const QString KeyViewList = QStringLiteral("ViewList");
const QString KeyOneRight = QStringLiteral("OneRight");
const QString KeyLanguage = QStringLiteral("Language");

const QString FileName = QStringLiteral("vorkel.ini");

// The settings as read: the user's file, when there is one to read, in front
// of the one beside the executable.
class SettingsFiles
{
public:
    SettingsFiles() : m_beside(ProfileFile::load(ProgramFolder() + FileName))
    {
        if (!ProgramFolderWritable())
            m_user = ProfileFile::load(UserConfigFolder() + FileName);
    }

    QString readString(const QString& key, const QString& defaultValue) const
    {
        if (m_user) {
            if (const std::optional<QString> value = m_user->value(Section, key))
                return *value;
        }
        return m_beside.readString(Section, key, defaultValue);
    }

    bool readBool(const QString& key, bool defaultValue) const
    {
        // The default goes in as text to cover a missing key; value_or covers a value that is
        // there but does not read as a boolean.
        return TextToBool(readString(key, BoolToText(defaultValue))).value_or(defaultValue);
    }

private:
    ProfileFile m_beside;
    std::optional<ProfileFile> m_user;
};

} // namespace

QString DefaultLanguageName()
{
    return QStringLiteral("English (default)");
}

QString SettingsFilePath()
{
    return (ProgramFolderWritable() ? ProgramFolder() : UserConfigFolder()) + FileName;
}

StartSettings ReadStartSettingsFile()
{
    const SettingsFiles files;
    StartSettings result;
    result.oneRight = files.readBool(KeyOneRight, true);
    result.language = files.readString(KeyLanguage, DefaultLanguageName());
    return result;
}

bool ReadViewListSetting()
{
    // The files are loaded anew for this one value, so it reflects what they hold at the time of
    // the call.
    return SettingsFiles().readBool(KeyViewList, true);
}

bool WriteSettingsFile(bool viewList, bool oneRight, const QString& language, QString* error)
{
    const QString path = SettingsFilePath();
    // The user's configuration folder may not exist yet.
    if (!ProgramFolderWritable() && !QDir().mkpath(UserConfigFolder())) {
        if (error)
            *error = QStringLiteral("Cannot create %1").arg(UserConfigFolder());
        return false;
    }
    // The first failure stops the chain, and keys written before it stay written: if OneRight
    // fails, the new ViewList is already in the file.
    return WriteProfileString(path, Section, KeyViewList, BoolToText(viewList), error) &&
           WriteProfileString(path, Section, KeyOneRight, BoolToText(oneRight), error) &&
           WriteProfileString(path, Section, KeyLanguage, language, error);
}
