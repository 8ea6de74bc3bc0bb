#ifndef WINDOW_CAPTURE_EXCLUSION_H
#define WINDOW_CAPTURE_EXCLUSION_H

#include <QtGui/qwindowdefs.h>

// Keeping a window out of screenshots and screen recordings. Windows does it through the
// window's display affinity; X11 and Wayland offer no such means, so elsewhere only the
// request is recorded.
namespace WindowCaptureExclusion
{
    // Excludes the native window from captures, or lets them see it again. Failures (a
    // Windows version without the exclusion) are ignored: the window stays capturable.
    void setExcluded(WId windowId, bool isExcluded);

    // Whether the last request for that window asked for the exclusion (false when none
    // was made), whatever the system made of it.
    bool isExclusionRequested(WId windowId);
}

#endif
