// Placement of the main window and the overview on a real X display, with and
// without a window manager: the main window is centred by its outer frame, and
// the overview's outer frame meets the main window's at its right edge with
// the same top and the same outer height.
//
// The test starts its own Xvfb (and window manager) and runs itself again as a
// child on that display; the child shows the windows and measures the frames
// the X server really has, independently of what Qt believes.
#include "fakedialogs.h"
#include "mainwindow/mainwindow.h"
#include "mainwindowparts.h"
#include "overview/lister.h"
#include "windowsfixture.h"

#include <QAction>
#include <QApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QMenuBar>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTextStream>
#include <QThread>
#include <QtTest>

#include <xcb/xcb.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace
{

constexpr int kSkipExit = 3;
const char kChildFlag[] = "--placement-child";
const char kWmFlag[] = "--expect-window-manager";

// ----- the child: shows the windows and measures them -----

void waitFor(int milliseconds)
{
    QDeadlineTimer deadline(milliseconds);
    while (!deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
}

xcb_atom_t atom(xcb_connection_t* c, const char* name)
{
    xcb_intern_atom_reply_t* r =
        xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, uint16_t(std::strlen(name)), name), nullptr);
    const xcb_atom_t a = r ? r->atom : xcb_atom_t(XCB_ATOM_NONE);
    std::free(r);
    return a;
}

bool windowManagerRunning(xcb_connection_t* c, xcb_window_t root)
{
    const xcb_atom_t check = atom(c, "_NET_SUPPORTING_WM_CHECK");
    xcb_get_property_reply_t* r = xcb_get_property_reply(
        c, xcb_get_property(c, 0, root, check, XCB_ATOM_WINDOW, 0, 1), nullptr);
    const bool running = r && xcb_get_property_value_length(r) == 4;
    std::free(r);
    return running;
}

// The outer rectangle of a top-level window as the X server has it: the
// window's ancestor just below the root (the window manager's frame, or the
// window itself without a window manager), borders included.
QRect outerRect(xcb_connection_t* c, xcb_window_t root, xcb_window_t window)
{
    xcb_window_t top = window;
    for (;;) {
        xcb_query_tree_reply_t* tree = xcb_query_tree_reply(c, xcb_query_tree(c, top), nullptr);
        if (!tree)
            return {};
        const xcb_window_t parent = tree->parent;
        std::free(tree);
        if (parent == root || parent == XCB_WINDOW_NONE)
            break;
        top = parent;
    }
    xcb_get_geometry_reply_t* g = xcb_get_geometry_reply(c, xcb_get_geometry(c, top), nullptr);
    if (!g)
        return {};
    const QRect r(g->x, g->y, g->width + 2 * g->border_width, g->height + 2 * g->border_width);
    std::free(g);
    return r;
}

QRect clientRect(xcb_connection_t* c, xcb_window_t root, xcb_window_t window)
{
    xcb_get_geometry_reply_t* g = xcb_get_geometry_reply(c, xcb_get_geometry(c, window), nullptr);
    xcb_translate_coordinates_reply_t* t = xcb_translate_coordinates_reply(
        c, xcb_translate_coordinates(c, window, root, 0, 0), nullptr);
    QRect r;
    if (g && t)
        r = QRect(t->dst_x, t->dst_y, g->width, g->height);
    std::free(g);
    std::free(t);
    return r;
}

void print(QTextStream& out, const char* what, const QRect& r)
{
    out << what << ' ' << r.x() << ' ' << r.y() << ' ' << r.width() << ' ' << r.height() << '\n';
}

int runChild(int argc, char** argv, bool expectWindowManager)
{
    QApplication app(argc, argv);
    QTextStream out(stdout);
    xcb_connection_t* c = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(c)) {
        out << "no display\n";
        return kSkipExit;
    }
    xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
    if (expectWindowManager) {
        QDeadlineTimer deadline(10000);
        while (!windowManagerRunning(c, root) && !deadline.hasExpired())
            waitFor(100);
        if (!windowManagerRunning(c, root)) {
            out << "the window manager did not start\n";
            return kSkipExit;
        }
    }

    FakeDialogs dialogs;
    WindowsFixture windows(dialogs); // no settings file: the overview shows at the first activation
    TfmLister* fmLister = windows.lister();
    TfmMain* m = windows.main();
    m->show();
    // Asked again until it happens: without a window manager nothing else
    // activates the window, and a busy one may take its time.
    QDeadlineTimer deadline(30000);
    while (!fmLister->isVisible() && !deadline.hasExpired()) {
        m->activateWindow();
        waitFor(250);
    }
    if (!fmLister->isVisible()) {
        out << "the overview was not shown\n";
        return 1;
    }
    waitFor(2500); // the window manager frames both windows meanwhile
    const xcb_window_t mainId = xcb_window_t(m->winId());
    const xcb_window_t listerId = xcb_window_t(fmLister->winId());
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
    out << "screen " << screen->width_in_pixels << ' ' << screen->height_in_pixels << '\n';
    print(out, "main", outerRect(c, root, mainId));
    print(out, "mainClient", clientRect(c, root, mainId));
    print(out, "lister", outerRect(c, root, listerId));
    out << "menuBar " << m->menuBar()->height() << '\n';

    // The user moves the main window; View list twice docks the overview again.
    m->move(m->pos() + QPoint(40, 30));
    waitFor(500);
    mmViewList(m)->trigger();
    waitFor(300);
    mmViewList(m)->trigger();
    waitFor(1000);
    print(out, "movedMain", outerRect(c, root, mainId));
    print(out, "movedLister", outerRect(c, root, listerId));
    out.flush();
    xcb_disconnect(c);
    return 0;
}

// ----- the parent: starts the display and the window manager -----

struct TestDisplay {
    QProcess server;
    QProcess windowManager;
    QTemporaryDir dir;
    QString name;

    ~TestDisplay()
    {
        for (QProcess* p : {&windowManager, &server}) {
            if (p->state() != QProcess::NotRunning) {
                p->terminate();
                if (!p->waitForFinished(3000))
                    p->kill();
                p->waitForFinished(3000);
            }
        }
    }

    // Starts Xvfb on a free display; its number comes back through a file, so
    // that parallel runs never share a display.
    bool start(QString* why)
    {
        const QString numberFile = dir.filePath(QStringLiteral("display"));
        server.setProgram(QStringLiteral("/bin/sh"));
        server.setArguments({QStringLiteral("-c"),
                             QStringLiteral("exec Xvfb -displayfd 3 -screen 0 1280x1024x24 "
                                            "-nolisten tcp -noreset 3>\"$0\""),
                             numberFile});
        server.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        server.start();
        QDeadlineTimer deadline(15000);
        while (!deadline.hasExpired() && server.state() != QProcess::NotRunning) {
            QFile f(numberFile);
            if (f.open(QIODevice::ReadOnly)) {
                const QByteArray number = f.readAll();
                if (number.endsWith('\n')) {
                    name = QStringLiteral(":") + QString::fromLatin1(number.trimmed());
                    return true;
                }
            }
            QThread::msleep(50);
        }
        *why = QStringLiteral("Xvfb did not start");
        return false;
    }

    bool startWindowManager(const QString& program, QString* why)
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("DISPLAY"), name);
        env.insert(QStringLiteral("HOME"), dir.path()); // no user configuration
        windowManager.setProcessEnvironment(env);
        windowManager.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        windowManager.start(program, {});
        if (!windowManager.waitForStarted(5000)) {
            *why = program + QStringLiteral(" did not start");
            return false;
        }
        return true;
    }
};

} // namespace

class TestGuiPlacement : public QObject
{
    Q_OBJECT
private slots:
    void framesMeet_data();
    void framesMeet();
};

void TestGuiPlacement::framesMeet_data()
{
    QTest::addColumn<QString>("windowManager");
    QTest::newRow("no window manager") << QString();
    QTest::newRow("openbox") << QStringLiteral("openbox");
}

void TestGuiPlacement::framesMeet()
{
    QFETCH(QString, windowManager);
    if (QStandardPaths::findExecutable(QStringLiteral("Xvfb")).isEmpty())
        QSKIP("Xvfb is not installed");
    TestDisplay display;
    QString why;
    if (!display.start(&why))
        QSKIP(qPrintable(why));
    if (!windowManager.isEmpty()) {
        if (QStandardPaths::findExecutable(windowManager).isEmpty())
            QSKIP(qPrintable(windowManager + QStringLiteral(" is not installed")));
        if (!display.startWindowManager(windowManager, &why))
            QSKIP(qPrintable(why));
    }

    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("DISPLAY"), display.name);
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    child.setProcessEnvironment(env);
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    QStringList args{QString::fromLatin1(kChildFlag)};
    if (!windowManager.isEmpty())
        args << QString::fromLatin1(kWmFlag);
    child.start(QCoreApplication::applicationFilePath(), args);
    QVERIFY(child.waitForFinished(60000));
    const QString output = QString::fromUtf8(child.readAllStandardOutput());
    if (child.exitCode() == kSkipExit)
        QSKIP(qPrintable(output.trimmed()));
    QVERIFY2(child.exitCode() == 0, qPrintable(output));

    QHash<QString, QRect> rects;
    QSize screen;
    int menuBarHeight = 0;
    for (const QString& line : output.split(u'\n', Qt::SkipEmptyParts)) {
        const QStringList f = line.split(u' ');
        if (f.first() == QStringLiteral("screen") && f.size() == 3)
            screen = QSize(f[1].toInt(), f[2].toInt());
        else if (f.first() == QStringLiteral("menuBar") && f.size() == 2)
            menuBarHeight = f[1].toInt();
        else if (f.size() == 5)
            rects.insert(f[0], QRect(f[1].toInt(), f[2].toInt(), f[3].toInt(), f[4].toInt()));
    }
    QVERIFY2(screen.isValid() && rects.size() == 5, qPrintable(output));
    const QRect main = rects.value(QStringLiteral("main"));
    const QRect client = rects.value(QStringLiteral("mainClient"));
    const QRect lister = rects.value(QStringLiteral("lister"));
    qInfo("main %d,%d %dx%d (client %d,%d %dx%d), overview %d,%d %dx%d", main.x(), main.y(),
          main.width(), main.height(), client.x(), client.y(), client.width(), client.height(),
          lister.x(), lister.y(), lister.width(), lister.height());

    if (!windowManager.isEmpty())
        QVERIFY2(main != client, "the window manager framed nothing");
    // The client area below the menu bar is whole: nothing of the editing box
    // or the status bar is cut off, however high the captioned menu bar is.
    QVERIFY2(menuBarHeight > 10, qPrintable(output));
    QCOMPARE(client.size(), QSize(447, 475 + menuBarHeight));
    // Centred by the outer frame (a pixel of rounding either way).
    QVERIFY2(qAbs(main.x() - (screen.width() - main.width()) / 2) <= 1, qPrintable(output));
    QVERIFY2(qAbs(main.y() - (screen.height() - main.height()) / 2) <= 1, qPrintable(output));
    // The overview's frame meets the main window's at its right edge.
    QCOMPARE(lister.left(), main.left() + main.width());
    QCOMPARE(lister.top(), main.top());
    QCOMPARE(lister.height(), main.height());

    // Docked again beside the moved main window.
    const QRect movedMain = rects.value(QStringLiteral("movedMain"));
    const QRect movedLister = rects.value(QStringLiteral("movedLister"));
    QCOMPARE(movedMain.topLeft(), main.topLeft() + QPoint(40, 30));
    QCOMPARE(movedLister.left(), movedMain.left() + movedMain.width());
    QCOMPARE(movedLister.top(), movedMain.top());
    QCOMPARE(movedLister.height(), movedMain.height());
}

int main(int argc, char** argv)
{
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], kChildFlag) == 0) {
            bool wm = false;
            for (int j = 1; j < argc; ++j)
                wm = wm || std::strcmp(argv[j], kWmFlag) == 0;
            int childArgc = 1;
            return runChild(childArgc, argv, wm);
        }
    }
    QCoreApplication app(argc, argv);
    TestGuiPlacement test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_gui_placement.moc"
