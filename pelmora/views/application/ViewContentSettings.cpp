/*
 * Mirrors four keys of the shared Configuration::pointerSettings object in a form. enterView loads
 * the current values, and the auto-locking box enables or disables the delay field. Save writes
 * all four keys, pops the view and emits configurationChanged. Cancel only pops the view.
 */
#include "ViewContentSettings.h"

#include <QSettings>

#include "FormContentEditor.h"
#include "services/Configuration.h"
#include "ui_ViewContentSettings.h"

ViewContentSettings::ViewContentSettings(QWidget *pointerParent)
    : ViewContentBase(pointerParent)
{
    ui = new Ui_ViewContentSettings();
    ui->setupUi(this);

    // The lambda converts the int from stateChanged to Qt::CheckState. The delay widget is enabled
    // only while the box is fully checked.
    connect(ui->checkBoxApplicationAutoLocking, &QCheckBox::stateChanged, this,
            [this](int state) { _slotCheckBoxApplicationAutoLockingCheckStateChanged(static_cast<Qt::CheckState>(state)); });
    connect(ui->pushButtonSave, &QPushButton::clicked, this, &ViewContentSettings::_slotPushButtonSaveClicked);
    connect(ui->pushButtonCancel, &QPushButton::clicked, this, &ViewContentSettings::_slotPushButtonCancelClicked);
}

ViewContentSettings::~ViewContentSettings()
{
    delete ui;
}

void ViewContentSettings::enterView()
{
    // Read on every entry, so values edited and then cancelled on a previous visit are not kept.
    const QSettings *pointerSettings = Configuration::pointerSettings;
    // A missing key gives an empty QVariant, which reads here as false or 0.
    ui->checkBoxNewApplicationVersionCheck->setChecked(pointerSettings->value("IsNewApplicationVersionCheckEnabled").toBool());
    const bool isAutoLockingEnabled = pointerSettings->value("IsApplicationAutoLockingEnabled").toBool();
    ui->checkBoxApplicationAutoLocking->setChecked(isAutoLockingEnabled);
    // Ticking a box that is already ticked emits no change.
    ui->widgetApplicationAutoLockingDelay->setEnabled(isAutoLockingEnabled);
    // The spin box holds a stored value outside its range at the nearest bound.
    ui->spinBoxApplicationAutoLocking->setValue(pointerSettings->value("ApplicationAutoLockingDelayMinutes").toInt());
    ui->checkBoxAllowScreenshot->setChecked(pointerSettings->value("IsApplicationScreenshotAllowed").toBool());
    // Focus starts on Cancel rather than on one of the settings.
    ui->pushButtonCancel->setFocus();
}

void ViewContentSettings::_slotCheckBoxApplicationAutoLockingCheckStateChanged(Qt::CheckState state)
{
    ui->widgetApplicationAutoLockingDelay->setEnabled(state == Qt::Checked);
}

void ViewContentSettings::_slotPushButtonSaveClicked(bool)
{
    QSettings *pointerSettings = Configuration::pointerSettings;
    // All four values are written on every Save, whether they changed or not.
    pointerSettings->setValue("IsNewApplicationVersionCheckEnabled", ui->checkBoxNewApplicationVersionCheck->isChecked());
    pointerSettings->setValue("IsApplicationAutoLockingEnabled", ui->checkBoxApplicationAutoLocking->isChecked());
    // The delay is written even when auto-locking is off, so the last value comes back when
    // locking is switched on again.
    pointerSettings->setValue("ApplicationAutoLockingDelayMinutes", ui->spinBoxApplicationAutoLocking->value());
    pointerSettings->setValue("IsApplicationScreenshotAllowed", ui->checkBoxAllowScreenshot->isChecked());

    pointerFormContentEditor->popViews(FormContentEditor::VIEW_IDS_COUNT);
    emit configurationChanged();
}

void ViewContentSettings::_slotPushButtonCancelClicked(bool)
{
    pointerFormContentEditor->popViews(FormContentEditor::VIEW_IDS_COUNT);
}
