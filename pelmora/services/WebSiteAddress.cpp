#include "WebSite.h"

QString WebSite::getAddress()
{
    // QStringLiteral needs WEB_SITE_URL to be a string literal.
    return QStringLiteral(WEB_SITE_URL);
}
