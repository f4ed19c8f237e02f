#include "settings.h"

#include "booltext.h"
#include "profile.h"
#include "profilewriter.h"
#include "programfolder.h"

namespace
{

const QString Section = QStringLiteral("tester");
const QString KeyViewList = QStringLiteral("ViewList");
const QString KeyOneRight = QStringLiteral("OneRight");
const QString KeyLanguage = QStringLiteral("Language");
const QString DefaultLanguage = QStringLiteral("English (default)");

bool readBool(const ProfileFile& file, const QString& key, bool defaultValue)
{
    const QString text = file.readString(Section, key, BoolToText(defaultValue));
    return TextToBool(text).value_or(defaultValue);
}

} // namespace

QString SettingsFilePath()
{
    return ProgramFolder() + QStringLiteral("vorkel.ini");
}

StartSettings ReadStartSettingsFile()
{
    const ProfileFile file = ProfileFile::load(SettingsFilePath());
    StartSettings result;
    result.oneRight = readBool(file, KeyOneRight, true);
    result.language = file.readString(Section, KeyLanguage, DefaultLanguage);
    return result;
}

bool ReadViewListSetting()
{
    return readBool(ProfileFile::load(SettingsFilePath()), KeyViewList, true);
}

bool WriteSettingsFile(bool viewList, bool oneRight, const QString& language, QString* error)
{
    const QString path = SettingsFilePath();
    return WriteProfileString(path, Section, KeyViewList, BoolToText(viewList), error) &&
           WriteProfileString(path, Section, KeyOneRight, BoolToText(oneRight), error) &&
           WriteProfileString(path, Section, KeyLanguage, language, error);
}
