#ifndef FILE_DIALOG_H
#define FILE_DIALOG_H

#include <QString>

#include <functional>

class QWidget;

// The standard open and save file dialogs, reached through this one place so that a
// test can answer the next dialog instead of a user.
class FileDialog
{
public:
    // What the dialog was asked to show: its caption, its start directory (open) or
    // proposed file name (save), and its filter.
    struct Request
    {
        QString caption;
        QString path;
        QString filter;
    };
    // Returns the chosen file, or an empty text for a cancelled dialog.
    using Answer = std::function<QString(const Request &request)>;

    static QString getOpenFileName(QWidget *pointerParent, const QString &caption, const QString &directory, const QString &filter);
    // Default options: the dialog itself asks before a chosen file is overwritten.
    static QString getSaveFileName(QWidget *pointerParent, const QString &caption, const QString &proposedFileName, const QString &filter);

    // For tests: the next dialog is not shown; it returns what the answer returns.
    static void setNextAnswer(const Answer &answer);
    static void setNextAnswer(const QString &fileName);

private:
    // Consumes the test's answer when there is one.
    static bool _takeNextAnswer(const Request &request, QString &fileName);

    static Answer _nextAnswer;
};

#endif
