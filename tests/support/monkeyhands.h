// A user's hands and eyes on the main window for the monkey test: controls
// found by their object names, driven with mouse clicks and key strokes, and
// read back as the user sees them.
#pragma once

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include <functional>

const QStringList kButtons = {
    QStringLiteral("btAddQuest"),  QStringLiteral("btDelQuest"),  QStringLiteral("btSaveQuest"),
    QStringLiteral("btAddAnswer"), QStringLiteral("btDelAnswer"), QStringLiteral("btSaveAnswer"),
    QStringLiteral("btSetRight"),
};

// How often the monkey takes each: adding more than deleting, so that tests
// grow to several questions with several answers.
const QList<int> kButtonWeights = {3, 1, 1, 5, 1, 1, 3};

// Where the monkey presses keys: the controls with key commands and some without.
const QStringList kKeyControls = {
    QStringLiteral("moText"),     QStringLiteral("moText"),  QStringLiteral("lbxQuests"),
    QStringLiteral("lbxAnswers"), QStringLiteral("edTitle"), QStringLiteral("btAddQuest"),
};

struct KeyStroke {
    const char* name;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    const char* command; // the button whose command the key runs, if any
    bool inAnswerList;   // the answer list runs it too
};

const QList<KeyStroke> kKeyStrokes = {
    {"Ctrl+Q", Qt::Key_Q, Qt::ControlModifier, "btAddQuest", false},
    {"Ctrl+D", Qt::Key_D, Qt::ControlModifier, "btDelQuest", false},
    {"Ctrl+U", Qt::Key_U, Qt::ControlModifier, "btSaveQuest", false},
    {"Ctrl+A", Qt::Key_A, Qt::ControlModifier, "btAddAnswer", true},
    {"Ctrl+W", Qt::Key_W, Qt::ControlModifier, "btDelAnswer", false},
    {"Ctrl+P", Qt::Key_P, Qt::ControlModifier, "btSaveAnswer", true},
    {"Ctrl+keypad plus", Qt::Key_Plus, Qt::ControlModifier | Qt::KeypadModifier, "btSetRight",
     false},
    // Not commands: other modifiers, other keys.
    {"Ctrl+Shift+A", Qt::Key_A, Qt::ControlModifier | Qt::ShiftModifier, nullptr, false},
    {"Ctrl+Alt+Q", Qt::Key_Q, Qt::ControlModifier | Qt::AltModifier, nullptr, false},
    {"Alt+D", Qt::Key_D, Qt::AltModifier, nullptr, false},
    {"plus", Qt::Key_Plus, Qt::NoModifier, nullptr, false},
    {"Ctrl+K", Qt::Key_K, Qt::ControlModifier, nullptr, false},
};

const QList<int> kKeyWeights = {3, 1, 1, 5, 1, 1, 3, 1, 1, 1, 1, 1};

class MonkeyHands
{
public:
    explicit MonkeyHands(QWidget* main) : m_main(main) {}

    template <typename T = QWidget> T* find(const QString& name) const
    {
        T* w = m_main->findChild<T*>(name);
        if (!w)
            qFatal("no control named %s", qPrintable(name));
        return w;
    }
    QAction* action(const char* name) const { return find<QAction>(QLatin1String(name)); }
    QMenu* menu(const char* name) const { return find<QMenu>(QLatin1String(name)); }
    QAbstractItemView* list(const char* name) const
    {
        return find<QAbstractItemView>(QLatin1String(name));
    }
    QPlainTextEdit* box() const { return find<QPlainTextEdit>(QStringLiteral("moText")); }
    QLineEdit* title() const { return find<QLineEdit>(QStringLiteral("edTitle")); }

    // The editing box's text with its line breaks as a test holds them (CR LF).
    QString boxText() const
    {
        QString text = box()->toPlainText();
        text.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n');
        return text.replace(QStringLiteral("\n"), QStringLiteral("\r\n"));
    }
    QString titleText() const { return title()->text(); }
    QString label(const char* name) const { return find<QLabel>(QLatin1String(name))->text(); }

    static QStringList rowsOf(const QAbstractItemView* view)
    {
        QStringList lines;
        const QAbstractItemModel* model = view->model();
        for (int r = 0; r < model->rowCount(); ++r)
            lines << model->index(r, 0).data().toString();
        return lines;
    }
    QStringList rows(const char* name) const { return rowsOf(list(name)); }
    int selectedRow(const char* name) const
    {
        const QModelIndexList selected = list(name)->selectionModel()->selectedIndexes();
        return selected.isEmpty() ? -1 : selected.first().row();
    }

    // The overview window's list: a top-level window of its own.
    QAbstractItemView* overview() const
    {
        for (QWidget* top : QApplication::topLevelWidgets()) {
            if (auto* view = top->findChild<QAbstractItemView*>(QStringLiteral("lbxFull")))
                return view;
        }
        qFatal("no overview list");
    }
    QStringList overviewRows() const { return rowsOf(overview()); }
    bool overviewShown() const { return overview()->window()->isVisible(); }

    void click(const QString& button)
    {
        QTest::mouseClick(find<QPushButton>(button), Qt::LeftButton);
    }
    // Presses and releases a key in a control that has the focus; `between`
    // runs after the press, when the key's ordinary effect has happened.
    void pressAndRelease(const QString& control, Qt::Key key, Qt::KeyboardModifiers modifiers,
                         const std::function<void()>& between)
    {
        QWidget* w = find(control);
        w->setFocus(Qt::TabFocusReason);
        QTest::keyPress(w, key, modifiers);
        between();
        QTest::keyRelease(w, key, modifiers);
    }

    // A paste replaces the box's text; typing goes key by key over the
    // selection the last command left.
    void enterText(const QString& text, bool typed)
    {
        QPlainTextEdit* b = box();
        if (typed) {
            QTest::keyClicks(b, text);
        } else {
            b->selectAll();
            b->insertPlainText(text);
        }
    }
    void clearBox()
    {
        box()->selectAll();
        QTest::keyClick(box(), Qt::Key_Delete);
    }
    void typeTitle(const QString& text)
    {
        title()->setFocus(Qt::MouseFocusReason);
        title()->end(false);
        QTest::keyClicks(title(), text);
    }
    void clearTitle()
    {
        title()->setFocus(Qt::MouseFocusReason);
        title()->selectAll();
        QTest::keyClick(title(), Qt::Key_Delete);
    }

    void clickRow(QAbstractItemView* view, int row, Qt::MouseButton button,
                  Qt::KeyboardModifiers modifiers)
    {
        const QModelIndex index = view->model()->index(row, 0);
        view->scrollTo(index); // as the user scrolls to it first
        QTest::mouseClick(view->viewport(), button, modifiers, view->visualRect(index).center());
    }
    // Whether the list shows empty room below its last item.
    static bool roomBelow(const QAbstractItemView* view)
    {
        const int rows = view->model()->rowCount();
        if (rows == 0)
            return true;
        const QRect last = view->visualRect(view->model()->index(rows - 1, 0));
        return last.bottom() + 6 < view->viewport()->height();
    }
    void clickBelow(QAbstractItemView* view)
    {
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {},
                          QPoint(10, view->viewport()->height() - 3));
    }

private:
    QWidget* m_main;
};
