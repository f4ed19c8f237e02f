// Recognising the editing commands' keys by the physical key.
#include "program/keycommands.h"

#include <QTest>

// Hands single key presses to RecogniseKeyCommand as plain values and compares the command it
// returns, with no window or key event involved. The rows show the order of its decisions: Ctrl
// must be held without Shift, Alt or Meta, a Latin key code decides by itself, and the scan code
// decides for a letter of another alphabet. The place then narrows the result, as the answer list
// accepts fewer commands than the editor. The two declarations let the enum values travel through
// the test columns.
Q_DECLARE_METATYPE(KeyCommand)
Q_DECLARE_METATYPE(KeyPlace)

class TestKeyCommands : public QObject
{
    Q_OBJECT
private slots:
    void recognise_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
        // The scan code stands for the physical key whatever the layout: 38 is the A key in both
        // the Latin and the Russian rows.
        QTest::addColumn<quint32>("scanCode");
        QTest::addColumn<KeyPlace>("place");
        QTest::addColumn<KeyCommand>("expected");
        const Qt::KeyboardModifiers ctrl = Qt::ControlModifier;
        const auto ed = KeyPlace::Editor;
        const auto al = KeyPlace::AnswerList;

        QTest::newRow("Ctrl+A") << int(Qt::Key_A) << ctrl << 38u << ed << KeyCommand::AddAnswer;
        QTest::newRow("Ctrl+D") << int(Qt::Key_D) << ctrl << 40u << ed << KeyCommand::DelQuest;
        QTest::newRow("Ctrl+P") << int(Qt::Key_P) << ctrl << 33u << ed << KeyCommand::SaveAnswer;
        QTest::newRow("Ctrl+Q") << int(Qt::Key_Q) << ctrl << 24u << ed << KeyCommand::AddQuest;
        QTest::newRow("Ctrl+U") << int(Qt::Key_U) << ctrl << 30u << ed << KeyCommand::SaveQuest;
        QTest::newRow("Ctrl+W") << int(Qt::Key_W) << ctrl << 25u << ed << KeyCommand::DelAnswer;
        // Qt sets the keypad flag beside Ctrl for this key, so a test for Ctrl and nothing else
        // would miss it.
        QTest::newRow("Ctrl+keypad plus") << int(Qt::Key_Plus) << (ctrl | Qt::KeypadModifier) << 86u
                                          << ed << KeyCommand::ToggleRight;
        // With a key code of 0, scan code 86 alone has to identify the key.
        QTest::newRow("Ctrl+keypad plus by scan code only")
            << 0 << (ctrl | Qt::KeypadModifier) << 86u << ed << KeyCommand::ToggleRight;
        // The key code is the same as on the keypad; the absent keypad flag and the other scan
        // code make the difference.
        QTest::newRow("Ctrl+main-row plus is not the keypad")
            << int(Qt::Key_Plus) << ctrl << 21u << ed << KeyCommand::None;
        // Caps Lock does not change the key code Qt reports for a letter.
        QTest::newRow("Caps Lock Ctrl+A")
            << int(Qt::Key_A) << ctrl << 38u << ed << KeyCommand::AddAnswer;
        // Russian layout: the key code is the Cyrillic letter, the scan code the same key.
        QTest::newRow("Russian EF (A key)") << 0x0424 << ctrl << 38u << ed << KeyCommand::AddAnswer;
        QTest::newRow("Russian VE (D key)") << 0x0412 << ctrl << 40u << ed << KeyCommand::DelQuest;
        QTest::newRow("Russian ZE (P key)")
            << 0x0417 << ctrl << 33u << ed << KeyCommand::SaveAnswer;
        QTest::newRow("Russian SHORT I (Q key)")
            << 0x0419 << ctrl << 24u << ed << KeyCommand::AddQuest;
        QTest::newRow("Russian GHE (U key)")
            << 0x0413 << ctrl << 30u << ed << KeyCommand::SaveQuest;
        QTest::newRow("Russian TSE (W key)")
            << 0x0426 << ctrl << 25u << ed << KeyCommand::DelAnswer;
        // A Cyrillic letter sends the search to the scan code, and 39 belongs to none of the
        // command keys.
        QTest::newRow("Russian other letter") << 0x042B << ctrl << 39u << ed << KeyCommand::None;
        // A Latin key code wins over the scan code (layouts that move letters).
        QTest::newRow("Latin letter on another key")
            << int(Qt::Key_Q) << ctrl << 38u << ed << KeyCommand::AddQuest;

        // Key code and scan code both match here, so the added modifier alone must cancel the
        // command.
        QTest::newRow("Shift held")
            << int(Qt::Key_A) << (ctrl | Qt::ShiftModifier) << 38u << ed << KeyCommand::None;
        QTest::newRow("Alt held") << int(Qt::Key_A) << (ctrl | Qt::AltModifier) << 38u << ed
                                  << KeyCommand::None;
        QTest::newRow("Meta held")
            << int(Qt::Key_A) << (ctrl | Qt::MetaModifier) << 38u << ed << KeyCommand::None;
        QTest::newRow("no Ctrl") << int(Qt::Key_A) << Qt::KeyboardModifiers() << 38u << ed
                                 << KeyCommand::None;
        QTest::newRow("other letter") << int(Qt::Key_B) << ctrl << 56u << ed << KeyCommand::None;

        // The answer list accepts two commands, adding and saving an answer.
        QTest::newRow("answer list: A")
            << int(Qt::Key_A) << ctrl << 38u << al << KeyCommand::AddAnswer;
        QTest::newRow("answer list: P")
            << int(Qt::Key_P) << ctrl << 33u << al << KeyCommand::SaveAnswer;
        QTest::newRow("answer list: Russian EF")
            << 0x0424 << ctrl << 38u << al << KeyCommand::AddAnswer;
        // This row and the three after it repeat values that give a command in the editor, so only
        // the place can be the reason for None.
        QTest::newRow("answer list: D") << int(Qt::Key_D) << ctrl << 40u << al << KeyCommand::None;
        QTest::newRow("answer list: Q") << int(Qt::Key_Q) << ctrl << 24u << al << KeyCommand::None;
        QTest::newRow("answer list: U") << int(Qt::Key_U) << ctrl << 30u << al << KeyCommand::None;
        QTest::newRow("answer list: W") << int(Qt::Key_W) << ctrl << 25u << al << KeyCommand::None;
        QTest::newRow("answer list: keypad plus")
            << int(Qt::Key_Plus) << (ctrl | Qt::KeypadModifier) << 86u << al << KeyCommand::None;
    }

    void recognise()
    {
        // QFETCH finds a value by the column's name and checks its type, so names and types here
        // must agree with the columns above.
        QFETCH(int, key);
        QFETCH(Qt::KeyboardModifiers, modifiers);
        QFETCH(quint32, scanCode);
        QFETCH(KeyPlace, place);
        QFETCH(KeyCommand, expected);
        QCOMPARE(RecogniseKeyCommand(key, modifiers, scanCode, place), expected);
    }
};

QTEST_GUILESS_MAIN(TestKeyCommands)
#include "tst_keycommands.moc"
