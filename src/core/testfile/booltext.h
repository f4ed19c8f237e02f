// Truth values as text, shared by the test file and the settings file.
#pragma once

#include <QString>

#include <optional>

// "True" or "False".
QString BoolToText(bool value);

// A number in the user's locale (true unless zero), else "True" or "False" in
// any letter case; nothing for any other text, the empty text included.
std::optional<bool> TextToBool(const QString& text);
