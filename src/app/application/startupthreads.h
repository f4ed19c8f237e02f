// Start-up work that the editor hands to threads of their own, so that the
// main thread builds the window meanwhile. Each thread is joined when the
// returned object goes, if not before.
#pragma once

#include <thread>

// Loads the desktop's font configuration: some dozens of configuration files
// and the font caches, the largest single piece of the editor's start-up,
// which the window's first text would otherwise wait for on the main thread.
// Start it before the application object, and join it before the first
// window is built, so that the window toolkit finds the configuration loaded
// rather than loading it a second time beside the thread.
std::jthread LoadFontConfiguration();

// Loads the toolkit's image format plugins. The menu bar's first icon
// otherwise loads every one of them (the toolkit asks each whether it reads
// the icon's file) on the main thread, before the window can show. Start it
// once the application object exists: the plugins are looked for in its
// library paths.
std::jthread LoadImageFormats();
