// The editor's one application object. main() makes one; a GUI test makes one
// of its own. It owns what the whole program shares: the interface text table
// (Lang), the plugins found at start-up (PluginNames) and the three windows,
// and it is handed to every window it creates.
//
// What a test needs to change is a plain field here, set on the test's own
// instance before CreateWindows; nothing outlives the instance.
#pragma once

#include "program/programpaths.h"
#include "texts/interlang.h"

#include <QDeadlineTimer>
#include <QPointer>
#include <QStringList>

#include <memory>

class PluginNameQuery;
class TfmLister;
class TfmMain;
class TfmPlugins;
class UserDialogs;

class VorkelApp
{
public:
    VorkelApp();
    // Destroys the windows; the settings were written when the exit was confirmed.
    ~VorkelApp();
    VorkelApp(const VorkelApp&) = delete;
    VorkelApp& operator=(const VorkelApp&) = delete;

    // The message boxes, file dialogs and the error box of uncaught errors
    // (GuardedApplication::ErrorBoxOf): the one seam a test answers them
    // through; nullptr for the real ones.
    UserDialogs* dialogs = nullptr;
    // Until when start-up waits for the plugins' names. The program shows its
    // window at once: the Export items show their plugin's file name until
    // the plugin answers. A test waits for every name to know the captions.
    QDeadlineTimer pluginNamesDeadline = QDeadlineTimer(0);
    // The settings file, the lang/ and plugins/ folders and the plugin
    // helpers: the running program's; a test points them at its own folder.
    ProgramPaths programPaths = RunningProgramPaths();

    // Start-up: lists the plugins and asks them for their names (unless
    // DiscoverPlugins did; see AskPluginNamesLater), creates the main window
    // and runs its start-up sequence, creates the overview and the installed
    // plugins windows, then collects the names until the deadline; last,
    // offers to restore a test that an editor left unsaved when it ended.
    void CreateWindows();
    // Opens the test file the program was started with (vorkel FILE), as
    // File > Open opens a file, its messages included.
    void OpenAtStart(const QString& path);
    // Lists the plugins and asks them for their names, so that they answer
    // while the program goes on (see AskPluginNamesLater).
    void DiscoverPlugins();
    // The plugins are asked for their names only when AskPluginNames is
    // called, which main() does once the main window is on the screen; the
    // Export items show the plugins' file names meanwhile. A test's windows
    // ask at once. Waiting for the names (pluginNamesDeadline) asks too.
    void AskPluginNamesLater() { m_askNamesLater = true; }
    void AskPluginNames();

    TfmMain* fmMain() const { return m_main.get(); }
    TfmLister* fmLister() const { return m_lister; }
    TfmPlugins* fmPlugins() const { return m_plugins; }
    TInterLang* Lang() { return &m_lang; }
    const TInterLang* Lang() const { return &m_lang; }
    // Base names of the plugins found at start-up, in folder listing order.
    const QStringList& PluginNames() const { return m_pluginNames; }
    // The path of the plugin PluginNames()[index], and of all of them.
    QString PluginPath(int index) const;
    QStringList PluginPaths() const;
    UserDialogs& Dialogs() const;

    // The name query started with the plugin list, handed over once: the
    // main window's Export menu follows its answers.
    std::unique_ptr<PluginNameQuery> TakePluginNameQuery();

private:
    TInterLang m_lang;
    QStringList m_pluginNames;
    bool m_discovered = false;
    bool m_askNamesLater = false;
    std::unique_ptr<PluginNameQuery> m_nameQuery;
    // The latest query, also once handed over, for AskPluginNames to start.
    QPointer<PluginNameQuery> m_query;
    std::unique_ptr<TfmMain> m_main;
    // Children of the main window, destroyed with it.
    TfmLister* m_lister = nullptr;
    TfmPlugins* m_plugins = nullptr;
};
