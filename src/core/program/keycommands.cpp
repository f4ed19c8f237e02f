/*
 * Maps a key release to an editing command in three steps: the modifiers must be Ctrl alone,
 * physicalCommand finds the command, and the place may then rule it out.
 */
#include "program/keycommands.h"

namespace
{

// X11 key codes of the keys (evdev code + 8), the same on every layout.
struct PhysicalKey {
    int latinKey;
    quint32 x11Code;
    KeyCommand command;
};

constexpr PhysicalKey kKeys[] = {
    {Qt::Key_A, 38, KeyCommand::AddAnswer},  {Qt::Key_D, 40, KeyCommand::DelQuest},
    {Qt::Key_P, 33, KeyCommand::SaveAnswer}, {Qt::Key_Q, 24, KeyCommand::AddQuest},
    {Qt::Key_U, 30, KeyCommand::SaveQuest},  {Qt::Key_W, 25, KeyCommand::DelAnswer},
};
constexpr quint32 kKeypadPlusX11Code = 86;

bool isLatinLetter(int key)
{
    return key >= Qt::Key_A && key <= Qt::Key_Z;
}

KeyCommand physicalCommand(int key, Qt::KeyboardModifiers modifiers, quint32 nativeScanCode)
{
    if (modifiers.testFlag(Qt::KeypadModifier)) {
        // Other keypad keys give None here and do not reach the tables below.
        if (key == Qt::Key_Plus || nativeScanCode == kKeypadPlusX11Code)
            return KeyCommand::ToggleRight;
        return KeyCommand::None;
    }
    if (isLatinLetter(key)) {
        for (const PhysicalKey& k : kKeys)
            if (k.latinKey == key)
                return k.command;
        // A Latin letter is not tried by its key code: a layout that yields E on code 40 gets
        // None, not DelQuest. A Cyrillic letter on code 38 does reach the second loop and gives
        // AddAnswer.
        return KeyCommand::None;
    }
    for (const PhysicalKey& k : kKeys)
        if (k.x11Code == nativeScanCode)
            return k.command;
    return KeyCommand::None;
}

} // namespace

KeyCommand RecogniseKeyCommand(int key, Qt::KeyboardModifiers modifiers, quint32 nativeScanCode,
                               KeyPlace place)
{
    const Qt::KeyboardModifiers held =
        modifiers & (Qt::ControlModifier | Qt::ShiftModifier | Qt::AltModifier | Qt::MetaModifier);
    // Ctrl+Shift is refused, while the keypad modifier was masked out above and does not count.
    if (held != Qt::ControlModifier)
        return KeyCommand::None;
    const KeyCommand command = physicalCommand(key, modifiers, nativeScanCode);
    if (place == KeyPlace::AnswerList && command != KeyCommand::AddAnswer &&
        command != KeyCommand::SaveAnswer)
        return KeyCommand::None;
    return command;
}
