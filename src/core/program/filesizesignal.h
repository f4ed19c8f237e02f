// Writing past a file-size limit (ulimit -f) sends SIGXFSZ, which by default
// ends the process at once: the editor would die with the user's unsaved test
// and a plugin's helper without a word. Ignored, the write fails with "File
// too large" instead, and the program reports it like any failed write.
#pragma once

// Called first thing in main() by every program that writes files.
void IgnoreFileSizeSignal();
