/*
 * Routes the open and save dialogs through one static answer slot. When a test has set an answer,
 * the next request goes to it, and its result is returned without a dialog. Otherwise the standard
 * QFileDialog call runs. Each answer serves a single request.
 */
#include "FileDialog.h"

#include <QFileDialog>

FileDialog::Answer FileDialog::_nextAnswer;

QString FileDialog::getOpenFileName(QWidget *pointerParent, const QString &caption, const QString &directory, const QString &filter)
{
    QString fileName;
    if (_takeNextAnswer(Request{caption, directory, filter}, fileName))
        return fileName;
    return QFileDialog::getOpenFileName(pointerParent, caption, directory, filter);
}

QString FileDialog::getSaveFileName(QWidget *pointerParent, const QString &caption, const QString &proposedFileName, const QString &filter)
{
    QString fileName;
    if (_takeNextAnswer(Request{caption, proposedFileName, filter}, fileName))
        return fileName;
    return QFileDialog::getSaveFileName(pointerParent, caption, proposedFileName, filter);
}

void FileDialog::setNextAnswer(const Answer &answer)
{
    _nextAnswer = answer;
}

void FileDialog::setNextAnswer(const QString &fileName)
{
    // The file name is captured by value, and the request is ignored.
    _nextAnswer = [fileName](const Request &) { return fileName; };
}

bool FileDialog::_takeNextAnswer(const Request &request, QString &fileName)
{
    // An empty function means no test answer is waiting.
    if (!_nextAnswer)
        return false;
    // Taken before it runs: an answer may open the next dialog itself.
    const Answer answer = _nextAnswer;
    _nextAnswer = nullptr;
    fileName = answer(request);
    return true;
}
