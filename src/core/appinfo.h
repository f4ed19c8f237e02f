#pragma once

#include <QString>

// The program's name as every window caption, message box and plugin sees it.
inline QString ApplicationTitle()
{
    return QStringLiteral("Vorkel 1.0 beta 3");
}
