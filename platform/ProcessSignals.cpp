/*
 * Ignores SIGXFSZ for the whole process, leaving an oversized write to fail with EFBIG.
 */
#include "ProcessSignals.h"

#include <csignal>

void ProcessSignals::ignoreFileSizeLimit()
{
    std::signal(SIGXFSZ, SIG_IGN);
}
