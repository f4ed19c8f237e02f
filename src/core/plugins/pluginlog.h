// The log of the export plugins: every cause the user is not shown (an
// export's failure behind "Error exporting!", a helper that would not start
// or spoke another protocol version, a plugin named by its file name).
#pragma once

#include <QLoggingCategory>

Q_DECLARE_LOGGING_CATEGORY(lcPlugins)
