// Which editing command a key release stands for.
//
// Keys are recognised by the physical key, whatever layout or Caps Lock state
// is active: a Latin letter by its key code, anything else (a Cyrillic letter
// on a Russian layout, say) by the X11 key code of the key that was pressed.
#pragma once

#include <Qt>

enum class KeyCommand {
    None,
    AddAnswer,   // Ctrl+A
    DelQuest,    // Ctrl+D
    SaveAnswer,  // Ctrl+P
    AddQuest,    // Ctrl+Q
    SaveQuest,   // Ctrl+U
    DelAnswer,   // Ctrl+W
    ToggleRight, // Ctrl with the keypad plus
};

// The controls whose key releases run commands. The answer list knows fewer keys.
enum class KeyPlace { Editor, AnswerList };

KeyCommand RecogniseKeyCommand(int key, Qt::KeyboardModifiers modifiers, quint32 nativeScanCode,
                               KeyPlace place);
