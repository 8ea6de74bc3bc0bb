#ifndef WEB_SITE_H
#define WEB_SITE_H

#include <QString>

// The maker's web server: scheme and host, with no path and no trailing slash.
namespace WebSite
{
    // Compiled into each program on its own (WebSiteAddress.cpp, the build setting
    // WEB_SITE_URL), so that the tests can link a local server's address instead.
    QString getAddress();
}

#endif
