// Where the program finds what its user adds and changes when it is installed.
//
// The program keeps its settings file and finds its lang/ and plugins/ folders
// in the program folder. An installed program folder (lib/vorkel under the
// install prefix) belongs to the system and a user cannot write to it, so
// there the settings file moves to the user's configuration folder, and the
// user's own plugins and language files come from the user's data folder,
// listed after the shipped ones:
//   settings  $XDG_CONFIG_HOME/vorkel/vorkel.ini   (~/.config/vorkel/vorkel.ini)
//   plugins   $XDG_DATA_HOME/vorkel/plugins/       (~/.local/share/vorkel/plugins/)
//   languages $XDG_DATA_HOME/vorkel/lang/          (~/.local/share/vorkel/lang/)
// A program folder the user can write to (a build, a copy in the user's own
// folder) keeps everything beside the executable, as before.
#pragma once

#include <QString>
#include <QStringList>

#include <optional>

// False only when the program folder exists and the user may not write to it.
bool ProgramFolderWritable();

// Tests decide whether the program folder counts as writable (a test run as
// root can write anywhere); std::nullopt asks the file system again.
void SetProgramFolderWritableForTesting(std::optional<bool> writable);

// The user's folders for the program, ending in the path delimiter.
QString UserConfigFolder();
QString UserDataFolder();

// The folders that hold the entries of subfolder ("plugins" or "lang"), in
// the order they are listed: the program folder's, then the user's when the
// program folder is not writable. Each ends in the path delimiter.
QStringList SearchFolders(const QString& subfolder);

// The path of fileName in the first of SearchFolders(subfolder) that holds an
// entry of that name; in the program folder's when none does.
QString FindInSearchFolders(const QString& subfolder, const QString& fileName);
