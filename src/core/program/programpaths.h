// Where the program finds what it reads and writes beside itself, worked out
// once at start-up and handed to whatever needs it.
//
// The program keeps its settings file and finds its lang/ and plugins/ folders
// in the program folder. An installed program folder (lib/vorkel under the
// install prefix) belongs to the system: a user cannot write to it, and root,
// who could, must not (a settings file there would become every user's
// defaults and belong to no package). So there the settings file moves to the
// user's configuration folder, and the user's own plugins and language files
// come from the user's data folder, listed after the shipped ones:
//   settings  $XDG_CONFIG_HOME/vorkel/vorkel.ini   (~/.config/vorkel/vorkel.ini)
//   plugins   $XDG_DATA_HOME/vorkel/plugins/       (~/.local/share/vorkel/plugins/)
//   languages $XDG_DATA_HOME/vorkel/lang/          (~/.local/share/vorkel/lang/)
// A program folder the user can write to (a build, a copy in the user's own
// folder) keeps everything beside the executable, as before.
//
// A plain value: a test builds one for a folder of its own and changes any
// field, and nothing else in the process sees it.
#pragma once

#include <QString>
#include <QStringList>

// Generous: loading a library with many dependencies takes a while, and a
// plugin that is merely slow should keep its name.
constexpr int kDefaultPluginNameTimeout = 5000;
// An import of a large bank takes a few seconds; one that takes minutes is
// taken for a plugin that hangs.
constexpr int kDefaultPluginImportTimeout = 120000;

struct ProgramPaths {
    // The folder of the settings file (when writable) and of the shipped
    // lang/ and plugins/, ending in the path delimiter.
    QString programFolder;
    // False only when the program folder exists and the user may not write to
    // it, or it is an installed one (IsInstalledProgramFolder), which is not
    // written even by root.
    bool programFolderWritable = true;
    // The user's folders for the program, ending in the path delimiter.
    QString userConfigFolder;
    QString userDataFolder;
    // The helper programs that make every plugin call: exports, and names.
    QString pluginHostProgram;
    QString pluginNameProgram;
    // Where the editor keeps recovery copies of tests with unsaved changes,
    // ending in the path delimiter; empty: it keeps none. The running program
    // sets it (UserRecoveryFolder); a test sets a folder of its own.
    QString recoveryFolder;
    // How long one ExportName may take before its plugin is given up on (ms).
    int pluginNameTimeout = kDefaultPluginNameTimeout;
    // How long one ImportTest may take before the import is given up (ms).
    int pluginImportTimeout = kDefaultPluginImportTimeout;

    // Points both helper programs at those in folder.
    void useHelpersIn(const QString& folder);

    // The folders that hold the entries of subfolder ("plugins" or "lang"), in
    // the order they are listed: the program folder's, then the user's when
    // the program folder is not writable. Each ends in the path delimiter.
    QStringList searchFolders(const QString& subfolder) const;

    // The path of fileName in the first of searchFolders(subfolder) that holds
    // an entry of that name; in the program folder's when none does.
    QString findInSearchFolders(const QString& subfolder, const QString& fileName) const;

    // Where the open, save and export dialogs start: the program folder, or
    // the user's home folder when the program folder is not writable, so that
    // an installed program does not offer to save where nobody may.
    QString documentsFolder() const;
};

// The paths of a program kept in programFolder: whether it is writable is
// asked of the file system, the user's folders of the environment; the
// helpers are those beside the running executable.
ProgramPaths ProgramPathsIn(const QString& programFolder);

// Whether programFolder was laid out by an install: the command link to the
// editor (bin/vorkel under the same prefix) leads to the editor in it.
bool IsInstalledProgramFolder(const QString& programFolder);

// The running program's paths: ProgramPathsIn(ProgramFolder()).
ProgramPaths RunningProgramPaths();

// The user's state folder for the program: $XDG_STATE_HOME/vorkel/ when that
// variable holds an absolute path, else ~/.local/state/vorkel/.
QString UserRecoveryFolder();
