#ifndef WEB_PAGE_RECORDER_H
#define WEB_PAGE_RECORDER_H

#include <QDesktopServices>
#include <QList>
#include <QObject>
#include <QUrl>

// Stands in for the web browser while it lives: the http and https pages that the code
// under test opens are recorded instead of shown.
class WebPageRecorder : public QObject
{
    Q_OBJECT

public:
    WebPageRecorder()
    {
        QDesktopServices::setUrlHandler("http", this, "open");
        QDesktopServices::setUrlHandler("https", this, "open");
    }

    ~WebPageRecorder() override
    {
        QDesktopServices::unsetUrlHandler("http");
        QDesktopServices::unsetUrlHandler("https");
    }

    QList<QUrl> openedUrls;

public slots:
    void open(const QUrl &url) { openedUrls.append(url); }
};

#endif
