# The editor's side of the plugins: finding them, asking their names, running an export or an import in the helper, and the messages to the helpers.
set(core_plugins_sources
  plugins/exportdialog.cpp plugins/exportdialog.h
  plugins/namehelperprocess.cpp plugins/namehelperprocess.h
  plugins/pluginclient.cpp plugins/pluginclient.h
  plugins/pluginhostrun.cpp plugins/pluginhostrun.h
  plugins/pluginimport.cpp plugins/pluginimport.h
  plugins/pluginlog.cpp plugins/pluginlog.h
  plugins/pluginnamequery.cpp plugins/pluginnamequery.h
  plugins/pluginwire.cpp plugins/pluginwire.h
)
