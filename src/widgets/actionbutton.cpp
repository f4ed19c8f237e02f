#include "actionbutton.h"

#include <QAction>
#include <QPushButton>

void ShowActionOnButton(QAction* action, QPushButton* button)
{
    // Only caption, hint and enabled state: the button keeps no tooltip, and
    // the action has no shortcut of its own (its keys act on release).
    const auto follow = [action, button] {
        button->setText(action->text());
        button->setStatusTip(action->statusTip());
        button->setEnabled(action->isEnabled());
    };
    follow();
    QObject::connect(action, &QAction::changed, button, follow);
    QObject::connect(button, &QPushButton::clicked, action, &QAction::trigger);
}
