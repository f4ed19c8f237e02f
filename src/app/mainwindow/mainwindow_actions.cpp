// The editing commands, one action each: its handler, its caption and hint,
// its button and its key. The button and the key trigger the action, so a
// command is added or changed in its row of the table below.
#include "mainwindow/mainwindow.h"

#include "actionbutton.h"
#include "texts/interlang.h"

#include <QAction>

struct TfmMain::EditCommand {
    const char* name; // the action's object name
    void (TfmMain::*handler)();
    QPushButton* TfmMain::*button;
    QString TInterLang::*caption;
    QString TInterLang::*hint;
    KeyCommand key;
    // The editing box also acts on the key press itself: Ctrl+A selects its
    // text, the keypad's plus types a plus. The other command keys do nothing
    // there before their release runs the command.
    bool editorTakesPress;
};

const std::vector<TfmMain::EditCommand>& TfmMain::editCommands()
{
    using L = TInterLang;
    using M = TfmMain;
    static const std::vector<EditCommand> commands = {
        {"acAddQuest", &M::btAddQuestClick, &M::btAddQuest, &L::CaptionAddQuest, &L::HintAddQuest,
         KeyCommand::AddQuest, false},
        {"acDelQuest", &M::btDelQuestClick, &M::btDelQuest, &L::CaptionDelQuest, &L::HintDelQuest,
         KeyCommand::DelQuest, false},
        {"acSaveQuest", &M::btSaveQuestClick, &M::btSaveQuest, &L::CaptionSaveQuest,
         &L::HintSaveQuest, KeyCommand::SaveQuest, false},
        {"acAddAnswer", &M::btAddAnswerClick, &M::btAddAnswer, &L::CaptionAddAnswer,
         &L::HintAddAnswer, KeyCommand::AddAnswer, true},
        {"acDelAnswer", &M::btDelAnswerClick, &M::btDelAnswer, &L::CaptionDelAnswer,
         &L::HintDelAnswer, KeyCommand::DelAnswer, false},
        {"acSaveAnswer", &M::btSaveAnswerClick, &M::btSaveAnswer, &L::CaptionSaveAnswer,
         &L::HintSaveAnswer, KeyCommand::SaveAnswer, false},
        {"acSetRight", &M::btSetRightClick, &M::btSetRight, &L::CaptionRightAnser,
         &L::HintRightAnser, KeyCommand::ToggleRight, true},
    };
    return commands;
}

void TfmMain::createEditActions()
{
    for (const EditCommand& c : editCommands()) {
        auto* action = new QAction(this);
        action->setObjectName(QString::fromLatin1(c.name));
        connect(action, &QAction::triggered, this, command(c.handler));
        ShowActionOnButton(action, this->*c.button);
        m_editActions.push_back({&c, action});
    }
}

void TfmMain::applyEditCommandTexts(const TInterLang& texts)
{
    for (const EditAction& a : m_editActions) {
        a.action->setText(texts.*(a.command->caption));
        a.action->setStatusTip(texts.*(a.command->hint));
    }
}

const TfmMain::EditAction* TfmMain::editActionForKey(KeyCommand key) const
{
    if (key == KeyCommand::None)
        return nullptr;
    for (const EditAction& a : m_editActions)
        if (a.command->key == key)
            return &a;
    return nullptr;
}

void TfmMain::runKeyCommand(KeyCommand key)
{
    // A disabled command ignores its key as its button ignores clicks.
    const EditAction* a = editActionForKey(key);
    if (a && a->action->isEnabled())
        a->action->trigger();
}

bool TfmMain::editorSkipsKeyPress(KeyCommand key) const
{
    const EditAction* a = editActionForKey(key);
    return a && !a->command->editorTakesPress;
}
