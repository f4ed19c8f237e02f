// The windows' fonts: those of the reference layout where they are
// installed, otherwise the closest common ones.
#pragma once

#include <QFont>

// Tahoma, 11 pixels: the text of every window.
QFont WindowFont();

// Lucida Console at the given pixel size: the lists and the editing box.
QFont ListFont(int pixelSize);
