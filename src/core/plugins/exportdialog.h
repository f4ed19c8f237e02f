// The export save dialog a plugin asks for through the host services.
#pragma once

#include "program/filedialogspec.h"

// The editor's settings adjusted by what a plugin passed: its own filter
// entries (";;"-separated) and default extension replace the editor's. A
// plugin that gives a filter but no extension gets the extension of its first
// pattern when that is a plain "*.ext", else none. Null or empty texts keep
// the editor's settings.
FileDialogSpec WithPluginChoice(const FileDialogSpec& editor, const char* filter,
                                const char* defaultExtension);
