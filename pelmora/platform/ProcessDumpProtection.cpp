#include "ProcessDumpProtection.h"

#include <QtGlobal>

#ifdef Q_OS_UNIX
#include <sys/resource.h>
#endif
#ifdef Q_OS_LINUX
#include <sys/prctl.h>
#endif

// LeakSanitizer stops the threads through ptrace at exit, which a process that is not
// dumpable refuses: its runtime lifts the flag itself for the time of the check, so
// sanitized builds keep the same protection.
void ProcessDumpProtection::apply()
{
#ifdef Q_OS_UNIX
    const rlimit noCoreFile = {0, 0};
    setrlimit(RLIMIT_CORE, &noCoreFile);
#endif
#ifdef Q_OS_LINUX
    prctl(PR_SET_DUMPABLE, 0, 0, 0, 0);
#endif
}
