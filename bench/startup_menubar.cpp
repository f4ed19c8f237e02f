// The floor of the start-up benchmark for a window like the editor's: a bare
// Qt Widgets main window of the editor's client size with a menu bar of three
// menus, kept at its size as the editor's is. Sizing the menu bar needs a
// font, so this start pays what any window with text pays before it shows:
// the font configuration, the font database and the first font. Prints a line
// once the window is exposed, then quits.
#include "startup_shown.h"

#include <QApplication>
#include <QLayout>
#include <QMainWindow>
#include <QMenuBar>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QMainWindow window;
    auto* client = new QWidget(&window);
    client->setFixedSize(447, 456);
    window.setCentralWidget(client);
    for (const char* title : {"&File", "&Options", "&Help"})
        window.menuBar()->addMenu(QString::fromLatin1(title))->addAction(QStringLiteral("Item"));
    window.layout()->setSizeConstraint(QLayout::SetFixedSize);
    ReportWhenShown(&window);
    window.show();
    return QApplication::exec();
}
