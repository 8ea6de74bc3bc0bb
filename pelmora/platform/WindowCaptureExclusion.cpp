/*
 * Records each window's last exclusion request in a table keyed by its identifier and, on Windows
 * only, applies it through the window's display affinity.
 */
#include "WindowCaptureExclusion.h"

#include <QHash>

#ifdef Q_OS_WIN
#include <windows.h>
#ifndef WDA_EXCLUDEFROMCAPTURE
// Known to Windows 10 version 2004 and later; older headers lack the name.
#define WDA_EXCLUDEFROMCAPTURE 0x00000011
#endif
#endif

namespace WindowCaptureExclusion
{
    static QHash<WId, bool> _requestedExclusions;

    void setExcluded(WId windowId, bool isExcluded)
    {
        _requestedExclusions.insert(windowId, isExcluded);
#ifdef Q_OS_WIN
        SetWindowDisplayAffinity(reinterpret_cast<HWND>(windowId), isExcluded ? WDA_EXCLUDEFROMCAPTURE : WDA_NONE);
#endif
    }

    bool isExclusionRequested(WId windowId)
    {
        return _requestedExclusions.value(windowId, false);
    }
}
