// The three choices remembered from one run to the next, kept in section
// "tester" of vorkel.ini in the program folder: whether the answer overview is
// shown (ViewList), the one-right option (OneRight) and the interface language
// (Language, the caption of its Language menu item).
//
// A missing file, section or key reads as the key's default. A ViewList or
// OneRight value that is no truth value (see booltext.h) reads as the key's
// default as well: the program never writes one, so it can only come from a
// hand-edited file, and start-up goes on as if the key were missing.
//
// Every function takes the program's paths (programpaths.h). An installed
// program cannot write beside itself: then the
// settings are written to vorkel.ini in the user's configuration folder, and
// read from both files, the user's keys before those of a vorkel.ini beside
// the executable (which can give an installation its own defaults).
#pragma once

#include "program/programpaths.h"

#include <QString>

// The settings file that is written: "vorkel.ini" in the program folder, or in
// the user's configuration folder when the program folder is not writable.
QString SettingsFilePath(const ProgramPaths& program);

// The name of the built-in English texts: the caption of the Language menu's
// first item, and the Language setting when nothing else was chosen.
QString DefaultLanguageName();

// What the main window's creation takes from the settings file.
struct StartSettings {
    bool oneRight = true;
    QString language;
};
StartSettings ReadStartSettingsFile(const ProgramPaths& program);

// Read at the main window's first activation.
bool ReadViewListSetting(const ProgramPaths& program);

// Writes ViewList, OneRight and Language in this order, one key at a time.
// Stops at the first failure, which error describes; keys written before it
// stay written.
bool WriteSettingsFile(const ProgramPaths& program, bool viewList, bool oneRight,
                       const QString& language, QString* error);
