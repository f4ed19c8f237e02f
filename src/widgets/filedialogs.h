// The program's file dialogs, set up from a FileDialogSpec: the editor's own
// and the export dialog the plugin helper shows for a plugin work alike.
#pragma once

#include "program/filedialogspec.h"

#include <QString>

#include <functional>

class QWidget;

// Applied to every window shown here just before it shows; the plugin helper
// uses it to keep its dialogs above the editor's window.
using DialogAttach = std::function<void(QWidget*)>;

// The chosen path, or an empty string when the user cancelled. The file need
// not exist; a name typed without an extension gets the default suffix unless
// the name exists as typed.
QString AskOpenFileName(QWidget* parent, const FileDialogSpec& spec,
                        const DialogAttach& attach = {});

// The chosen path, with the default suffix added to a name typed without an
// extension; asks before replacing an existing file. Empty when cancelled.
QString AskSaveFileName(QWidget* parent, const FileDialogSpec& spec,
                        const DialogAttach& attach = {});
