#ifndef HELPTEXTBROWSER_H
#define HELPTEXTBROWSER_H

#include <QString>
#include <QTextBrowser>

// The help window's text browser, confined to one folder of the embedded resources: it
// shows and loads only documents of that folder, named relative to it. A source or a
// resource named any other way (another scheme, a host, an absolute path, a query, a
// path climbing out of the folder or into a subfolder) is refused: the page shown
// stays, and nothing outside the resources is ever opened. Qt's own browser would resolve such names
// against the working directory or the file system and read whatever they name.
class HelpTextBrowser : public QTextBrowser
{
    Q_OBJECT

public:
    explicit HelpTextBrowser(QWidget *pointerParent = nullptr);

    // basePath: the folder from the resource root ("/en"). While it names no folder of
    // the resources, every document is refused.
    void setDocumentsFolder(const QString &basePath);

    QVariant loadResource(int type, const QUrl &name) override;

protected:
    void doSetSource(const QUrl &name, QTextDocument::ResourceType type) override;

private:
    // The resource file that a name refers to (":/en/index.html"), or an empty text when
    // the name is refused. Fragments are no part of the file.
    QString _getDocumentFile(const QUrl &name) const;
    // The document's bytes; empty when the name is refused or names no file.
    QByteArray _readDocument(const QUrl &name) const;
    // The name's path relative to the folder, cleaned; empty when the name is refused.
    QString _getDocumentPath(const QUrl &name) const;

    // ":/en"; empty while no folder is set.
    QString _documentsFolder;
};

#endif
