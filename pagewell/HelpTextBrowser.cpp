#include "HelpTextBrowser.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QUrl>

HelpTextBrowser::HelpTextBrowser(QWidget *pointerParent)
    : QTextBrowser(pointerParent)
{
}

void HelpTextBrowser::setDocumentsFolder(const QString &basePath)
{
    // The ":" prefix keeps every lookup inside the resources; cleaned from the root, the
    // path cannot name the resources' parent.
    const QString folder = ":" + QDir::cleanPath("/" + basePath);
    _documentsFolder = QFileInfo(folder).isDir() ? folder : QString();
}

QVariant HelpTextBrowser::loadResource(int type, const QUrl &name)
{
    const QByteArray bytes = _readDocument(name);
    if (type != QTextDocument::ImageResource)
        // An empty array, never a null variant, for a refused or missing document: on a
        // null one the text document would look for the file on disk itself.
        return bytes;
    // For a picture that gives no image, the text document would load the file of that
    // name itself, from disk: it is given Qt's picture of a missing image instead.
    QImage image = QImage::fromData(bytes);
    if (image.isNull())
        image = QImage(QStringLiteral(":/qt-project.org/styles/commonstyle/images/file-16.png"));
    if (image.isNull())
    {
        image = QImage(1, 1, QImage::Format_ARGB32);
        image.fill(Qt::transparent);
    }
    return image;
}

void HelpTextBrowser::doSetSource(const QUrl &name, QTextDocument::ResourceType type)
{
    // A link to an anchor of the page shown names no document: the browser scrolls to it,
    // and keeps the page's own path as its source.
    if (name.isRelative() && name.authority().isEmpty() && name.path().isEmpty() && !name.hasQuery() && name.hasFragment())
    {
        QUrl anchor = source();
        if (anchor.isEmpty())
            return;
        anchor.setFragment(name.fragment(QUrl::FullyDecoded), QUrl::DecodedMode);
        QTextBrowser::doSetSource(anchor, type);
        return;
    }
    const QString documentPath = _getDocumentPath(name);
    if (documentPath.isEmpty())
        return;
    // Given in its cleaned form, the source that the browser keeps, and resolves later
    // names against, is always a document of the folder.
    QUrl source;
    source.setPath(documentPath, QUrl::DecodedMode);
    if (name.hasFragment())
        source.setFragment(name.fragment(QUrl::FullyDecoded), QUrl::DecodedMode);
    QTextBrowser::doSetSource(source, type);
}

QString HelpTextBrowser::_getDocumentFile(const QUrl &name) const
{
    const QString documentPath = _getDocumentPath(name);
    if (documentPath.isEmpty())
        return QString();
    return QDir(_documentsFolder).filePath(documentPath);
}

QByteArray HelpTextBrowser::_readDocument(const QUrl &name) const
{
    const QString fileName = _getDocumentFile(name);
    if (fileName.isEmpty())
        return QByteArray();
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray();
    return file.readAll();
}

QString HelpTextBrowser::_getDocumentPath(const QUrl &name) const
{
    if (_documentsFolder.isEmpty() || !name.isValid() || !name.isRelative() || !name.authority().isEmpty() || name.hasQuery())
        return QString();
    const QString path = name.path(QUrl::FullyDecoded);
    // Names are relative to the folder, as the browser's search path resolves them; no
    // document name holds a colon, which a source would read back as a scheme.
    if (path.isEmpty() || path.startsWith(QLatin1Char('/')) || path.contains(QLatin1Char(':')) || path.contains(QChar(0)))
        return QString();
    // The folder holds its documents directly. A name of a subfolder is refused too: the
    // browser resolves later names against the folder of the page shown, and a request
    // for "index.html" after "sub/index.html" would keep that empty page for it.
    const QString cleanPath = QDir::cleanPath(path);
    if (cleanPath == QLatin1String(".") || cleanPath == QLatin1String("..") || cleanPath.contains(QLatin1Char('/')))
        return QString();
    return cleanPath;
}
