// No error escapes an event handler: the program's application object shows
// it in the error box and the event loop goes on.
#include "application/guardedapplication.h"
#include "application/vorkelapp.h"
#include "fakedialogs.h"

#include <QTest>

#include <new>
#include <stdexcept>
#include <vector>

namespace
{

// The event this receiver throws from, and what it throws.
const QEvent::Type kThrowEvent = QEvent::Type(QEvent::User + 1);

class Thrower : public QObject
{
public:
    enum class What { RuntimeError, EmptyMessage, NotAnException, LibraryCheck, OutOfMemory };
    What what = What::RuntimeError;
    int delivered = 0;

protected:
    bool event(QEvent* event) override
    {
        if (event->type() != kThrowEvent)
            return QObject::event(event);
        ++delivered;
        switch (what) {
        case What::RuntimeError:
            throw std::runtime_error("Disk <b>full</b> & more");
        case What::EmptyMessage:
            throw std::runtime_error("");
        case What::NotAnException:
            throw 42;
        case What::LibraryCheck:
            (void)std::vector<int>(3).at(size_t(delivered) + 3);
            break;
        case What::OutOfMemory:
            throw std::bad_alloc();
        }
        return true;
    }
};

} // namespace

Q_DECLARE_METATYPE(Thrower::What)

class TestGuiUncaught : public QObject
{
    Q_OBJECT
public:
    // The application's error box for the whole run.
    FakeDialogs dialogs;

private slots:
    void eventHandlerErrorIsShownAndTheLoopGoesOn_data();
    void eventHandlerErrorIsShownAndTheLoopGoesOn();
};

void TestGuiUncaught::eventHandlerErrorIsShownAndTheLoopGoesOn_data()
{
    QTest::addColumn<Thrower::What>("what");
    QTest::addColumn<bool>("posted");
    QTest::addColumn<QString>("shown");
    const QString unknown = QStringLiteral("An unknown error ended the command.");
    const QString message = QStringLiteral("Disk <b>full</b> & more");
    QTest::newRow("sent, std::exception") << Thrower::What::RuntimeError << false << message;
    QTest::newRow("posted, std::exception") << Thrower::What::RuntimeError << true << message;
    QTest::newRow("empty message") << Thrower::What::EmptyMessage << false << unknown;
    QTest::newRow("not an exception") << Thrower::What::NotAnException << true << unknown;
    // A library's check names its own internals (vector::_M_range_check):
    // the user reads what happened instead.
    QTest::newRow("library's range check")
        << Thrower::What::LibraryCheck << false
        << QStringLiteral("The command stopped on an error in the program; what it did before "
                          "stays done.");
    QTest::newRow("out of memory") << Thrower::What::OutOfMemory << true
                                   << QStringLiteral("There was not enough memory to finish the "
                                                     "command.");
}

void TestGuiUncaught::eventHandlerErrorIsShownAndTheLoopGoesOn()
{
    QFETCH(Thrower::What, what);
    QFETCH(bool, posted);
    QFETCH(QString, shown);
    dialogs.errors.clear();
    Thrower thrower;
    thrower.what = what;
    for (int round = 1; round <= 2; ++round) {
        if (posted) {
            QCoreApplication::postEvent(&thrower, new QEvent(kThrowEvent));
            QCoreApplication::processEvents();
        } else {
            QEvent event(kThrowEvent);
            QCoreApplication::sendEvent(&thrower, &event);
        }
        QCOMPARE(thrower.delivered, round);
        QCOMPARE(dialogs.errors.size(), round);
        QCOMPARE(dialogs.errors.last(), shown);
    }
}

// The program's own application object, so that the tests go through its
// event dispatch.
int main(int argc, char* argv[])
{
    GuardedApplication app(argc, argv);
    TestGuiUncaught test;
    // The error box is the editor's, answered where every GUI test answers
    // the editor's dialogs.
    VorkelApp editor;
    editor.dialogs = &test.dialogs;
    const GuardedApplication::ErrorBoxOf errorBox(app, editor);
    return QTest::qExec(&test, argc, argv);
}

#include "tst_gui_uncaught.moc"
