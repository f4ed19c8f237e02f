// Asking for the output file and writing it: completely or not at all.
#pragma once

#include "vorkel/plugin.h"

#include <string>

namespace vkp
{

// Shows text in the host's message box.
void Tell(const VorkelHostServices* host, const std::string& text);

// True when the test has questions; otherwise tells the user there is
// nothing to export.
bool HasQuestions(const VorkelTest& test);

// Writes content to a new file beside path and renames it over path, so that
// path holds either its old content or all of the new, never a part. The side
// file has a short name of its own, so a target name of the longest length
// the file system allows still works. A replaced file keeps its permissions;
// a new one gets what the umask allows. A symbolic link is written through:
// the link stays, and the file it points to (made if missing) gets the
// content. False with the system's reason in *error when it cannot (naming
// the folder when it is the folder that takes no new file).
bool WriteWholeFile(const std::string& path, const std::string& content, std::string* error);

// Asks the user for the file (the plugin's own filter and default extension)
// and writes content to it. Cancelling writes nothing and says nothing; a
// failed write is told to the user with its reason. True when written.
bool ExportToFile(const VorkelHostServices* host, const char* filter, const char* defaultExtension,
                  const std::string& content);

} // namespace vkp
