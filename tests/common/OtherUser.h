#ifndef OTHER_USER_H
#define OTHER_USER_H

// Header only: runs a started program as another user than root, for the tests whose
// point is a permission or an ownership that root would override. When the test runs
// as root, the program runs as nobody; otherwise as the test's own user.
//
//     process.setChildProcessModifier(OtherUser::become);

#include <grp.h>
#include <sys/types.h>
#include <unistd.h>

namespace OtherUser
{
    constexpr uid_t NOBODY_ID = 65534;

    inline uid_t id()
    {
        return geteuid() == 0 ? NOBODY_ID : geteuid();
    }

    // In the child, between fork and exec.
    inline void become()
    {
        if (geteuid() != 0)
            return;
        // Group first: once the user is nobody, the group can no longer change.
        if (setgroups(0, nullptr) != 0 || setgid(NOBODY_ID) != 0 || setuid(NOBODY_ID) != 0)
            _exit(127);
    }
}

#endif
