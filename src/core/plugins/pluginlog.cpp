/*
 * Defines the logging category that the plugin code's warnings go to.
 */
#include "plugins/pluginlog.h"

Q_LOGGING_CATEGORY(lcPlugins, "vorkel.plugins")
