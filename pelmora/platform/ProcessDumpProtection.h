#ifndef PROCESS_DUMP_PROTECTION_H
#define PROCESS_DUMP_PROTECTION_H

// Keeping the program's memory, which holds the master password and the decrypted
// records, out of core files and away from debuggers that attach to it afterwards.
// Built apart from the other services, so that the help browser links it alone.
class ProcessDumpProtection
{
public:
    // To be called first thing in main(), before any secret is in memory. Linux: no core
    // file (core size limit 0) and not dumpable, so that a process of the same user can
    // neither attach to it nor read its memory through /proc. Other Unix systems: the
    // core size limit only. Windows writes no crash dump of its own accord (only when
    // the user configured Windows Error Reporting to), so nothing is changed there.
    static void apply();

    ProcessDumpProtection() = delete;
};

#endif
