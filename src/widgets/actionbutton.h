// A push button that stands for an action: the button shows the action's
// caption, hint and enabled state, and a click triggers the action.
#pragma once

class QAction;
class QPushButton;

void ShowActionOnButton(QAction* action, QPushButton* button);
