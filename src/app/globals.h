// The program's one instance of each window and of the text table.
#pragma once

#include <QDeadlineTimer>
#include <QStringList>

class TfmMain;
class TfmLister;
class TfmPlugins;
class TInterLang;

extern TfmMain* fmMain;
extern TfmLister* fmLister;
extern TfmPlugins* fmPlugins;
// Created by the main window's start-up sequence, kept until the windows go.
extern TInterLang* Lang;
// Base names of the plugins found at start-up, in folder listing order.
extern QStringList PluginNames;

// How long after its start the program waits for the plugins' names before it
// shows the main window anyway, so that the window appears within about a
// second whatever the plugins do: a plugin still naming itself by then keeps
// a provisional caption until it answers or runs out of time.
constexpr int kPluginNamesWait = 600;

// Creates the windows in their fixed order: main, overview, installed plugins.
// The plugins are asked for their names first, so that they answer while the
// windows are built; the names are collected after, until pluginNamesDeadline.
void CreateWindows(QDeadlineTimer pluginNamesDeadline = QDeadlineTimer::Forever);
// Destroys them (the main window's destruction writes the settings) and the text table.
void DestroyWindows();
