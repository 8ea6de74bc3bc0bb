#ifndef VIEW_CONTENT_SETTINGS_H
#define VIEW_CONTENT_SETTINGS_H

#include "ViewContentBase.h"

class Ui_ViewContentSettings;

// Edits the user settings: the update check at start, auto-locking and its delay, and
// whether the window may be captured. Reads the store at each entry, writes it on Save.
class ViewContentSettings : public ViewContentBase
{
    Q_OBJECT

public:
    explicit ViewContentSettings(QWidget *pointerParent);
    ~ViewContentSettings() override;

    void enterView() override;

signals:
    // The settings were written and the view has left the screen.
    void configurationChanged();

private:
    Ui_ViewContentSettings *ui;

private slots:
    void _slotCheckBoxApplicationAutoLockingCheckStateChanged(Qt::CheckState state);
    void _slotPushButtonSaveClicked(bool isChecked);
    void _slotPushButtonCancelClicked(bool isChecked);
};

#endif
