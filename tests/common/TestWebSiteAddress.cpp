// The window tests' web-site address: the local server of the running test, if any.
#include "services/WebSite.h"

#include "LocalWebServer.h"

QString WebSite::getAddress()
{
    return LocalWebServer::getPublishedAddress();
}
