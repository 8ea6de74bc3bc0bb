#ifndef VIEW_CONTENT_START_MENU_H
#define VIEW_CONTENT_START_MENU_H

#include "ViewContentBase.h"

class Ui_ViewContentStartMenu;

// The welcome page (view 1): the logo, open a Corvane or quit, and the links for a new
// Corvane. Its first display starts the one automatic update check of the run.
class ViewContentStartMenu : public ViewContentBase
{
    Q_OBJECT

public:
    explicit ViewContentStartMenu(QWidget *pointerParent);
    ~ViewContentStartMenu() override;

    void enterView() override;

protected:
    void showEvent(QShowEvent *pointerEvent) override;

signals:
    void openDeviceClicked();
    void initializeDeviceClicked();

private:
    Ui_ViewContentStartMenu *ui;
    bool _isUpdateCheckScheduled;
    // The check came due while the page was not on screen: it goes at the first display.
    bool _isUpdateCheckWaitingForDisplay;

private slots:
    void _slotPushButtonOpenDeviceClicked();
    void _slotLabelGettingStartedLinkActivated(QString referenceDocumentFileName);
    void _slotLabelDeviceInitializationLinkActivated(QString);
    void _slotTimerCheckForApplicationUpdateTimeout();
};

#endif
