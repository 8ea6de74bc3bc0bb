#ifndef CHECKED_CALL_H
#define CHECKED_CALL_H

// Header only, for the test functions that call helpers holding checks.

#include <QTest>

// A failed check inside a helper (QVERIFY, QCOMPARE) only leaves the helper: CHECKED
// stops the test function as well, instead of driving a window that is no longer where
// the test expects it, or waiting for a page that cannot come.
#define CHECKED(call)                                                                                                                                          \
    do                                                                                                                                                         \
    {                                                                                                                                                          \
        call;                                                                                                                                                  \
        if (QTest::currentTestFailed())                                                                                                                        \
            return;                                                                                                                                            \
    } while (false)

#endif
