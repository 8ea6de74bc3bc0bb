#ifndef MAINWINDOW_H
#define MAINWINDOW_H

#include <QMainWindow>
#include <QString>

class Ui_MainWindow;

// The help window: navigation buttons above a browser of the embedded help pages.
class MainWindow : public QMainWindow
{
    Q_OBJECT

public:
    MainWindow();
    ~MainWindow() override;

    // basePath: the language folder from the resource root ("/en"); the documents
    // are relative to it. The home document is the first entry of the history.
    void setDocuments(const QString &basePath, const QString &homeDocument, const QString &documentToDisplay);
    // Shows a page requested while the window is open and brings the window to the front.
    void displayDocument(const QString &documentPath);

private slots:
    void _slotTextBrowserBackwardAvailable(bool isAvailable);
    void _slotTextBrowserForwardAvailable(bool isAvailable);
    void _slotPushButtonAboutClicked(bool isChecked);

private:
    Ui_MainWindow *ui;
};

#endif
