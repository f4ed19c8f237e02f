// The log of the files the windows read and write: every cause the user is
// not shown (a settings file that could not be written behind "Some errors!
// Connect to developer!", a language file gone behind " - Not exists!").
#pragma once

#include <QLoggingCategory>

Q_DECLARE_LOGGING_CATEGORY(lcFiles)
