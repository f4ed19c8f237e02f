// A message too long for a message box: its introduction on top, the rest in
// a scrollable plain-text field the user can also copy from, OK below.
#pragma once

#include <QString>

class QWidget;

// Shows the box modally over parent, with the application title as caption.
// Neither text is ever taken for markup.
void ShowLongMessage(QWidget* parent, const QString& intro, const QString& text);
