/*
 * Reads and writes three settings in one INI section, choosing between a file beside the
 * executable and one in the user's folder. Reads load the files afresh on each call and look a key
 * up in the user's file first, then in the other, then take the default. Writes go to a single
 * file, picked by the same writable-folder flag that decides whether the user's file is read.
 */
#include "texts/settings.h"

#include "testfile/booltext.h"
#include "texts/profile.h"
#include "texts/profilewriter.h"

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
    explicit SettingsFiles(const ProgramPaths& program)
        : m_beside(ProfileFile::load(program.programFolder + FileName))
    {
        // With a writable program folder m_user stays empty, so a vorkel.ini left in the user's
        // folder is ignored, matching where SettingsFilePath writes.
        if (!program.programFolderWritable)
            m_user = ProfileFile::load(program.userConfigFolder + FileName);
    }

    QString readString(const QString& key, const QString& defaultValue) const
    {
        // The fallback works key by key: a user file holding just Language still takes OneRight
        // from the file beside the executable.
        if (m_user) {
            if (const std::optional<QString> value = m_user->value(Section, key))
                return *value;
        }
        return m_beside.readString(Section, key, defaultValue);
    }

    bool readBool(const QString& key, bool defaultValue) const
    {
        // An unreadable truth value ends the search: with "maybe" in the user's file, "False"
        // beside the executable and a default of true, the result is true.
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

QString SettingsFilePath(const ProgramPaths& program)
{
    // The folder and name are joined without a separator, so both folder paths must already end in
    // one.
    return (program.programFolderWritable ? program.programFolder : program.userConfigFolder) +
           FileName;
}

StartSettings ReadStartSettingsFile(const ProgramPaths& program)
{
    const SettingsFiles files(program);
    StartSettings result;
    result.oneRight = files.readBool(KeyOneRight, true);
    result.language = files.readString(KeyLanguage, DefaultLanguageName());
    return result;
}

bool ReadViewListSetting(const ProgramPaths& program)
{
    return SettingsFiles(program).readBool(KeyViewList, true);
}

bool WriteSettingsFile(const ProgramPaths& program, bool viewList, bool oneRight,
                       const QString& language, QString* error)
{
    const QString path = SettingsFilePath(program);
    // The user's configuration folder may not exist yet.
    if (!program.programFolderWritable && !QDir().mkpath(program.userConfigFolder)) {
        // The caller may pass a null error.
        if (error)
            *error = QStringLiteral("Cannot create %1").arg(program.userConfigFolder);
        return false;
    }
    // The three keys in one replacement of the file.
    return WriteProfileStrings(path, Section,
                               {{KeyViewList, BoolToText(viewList)},
                                {KeyOneRight, BoolToText(oneRight)},
                                {KeyLanguage, language}},
                               error);
}
