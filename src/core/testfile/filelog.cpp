/*
 * Defines the logging category; logging rules select it as vorkel.files.
 */
#include "testfile/filelog.h"

Q_LOGGING_CATEGORY(lcFiles, "vorkel.files")
