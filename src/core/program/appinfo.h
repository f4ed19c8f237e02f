#pragma once

#include "program/version.h"

#include <QString>

// The program's name as every window caption, message box and plugin sees it.
inline QString ApplicationTitle()
{
    return QStringLiteral(VORKEL_APPLICATION_TITLE);
}
