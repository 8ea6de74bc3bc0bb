#ifndef VIEW_CONTENT_IMPORT_CSV_FILE_H
#define VIEW_CONTENT_IMPORT_CSV_FILE_H

#include <QChar>
#include <QString>
#include <QStringList>

#include "ViewContentBase.h"

class Ui_ViewContentImportCSVFile;

// Collects what a CSV import needs before any file is read: the file, its separator
// and format, and the destination tab. OK takes the view off the stack, then reports.
class ViewContentImportCSVFile : public ViewContentBase
{
    Q_OBJECT

public:
    explicit ViewContentImportCSVFile(QWidget *pointerParent);
    ~ViewContentImportCSVFile() override;

    // Called right before the view is pushed.
    void setParameters(const QString &startDirectory, const QStringList &tabNames, int currentTabIndex);

    void enterView() override;

signals:
    // newTabName is empty exactly when an existing tab was chosen, selectedExistingTabIndex
    // is -1 exactly when a new tab was; replacing is asked only for an existing tab.
    void fileSelected(QString completeFileName, QChar fieldsSeparatorCharacter, bool isColumsOrderFixed, QString newTabName, int selectedExistingTabIndex,
                      bool areExistingPasswordsReplaced);

private slots:
    void _slotPushButtonSelectFileClicked(bool isChecked);
    void _slotPushButtonOkClicked(bool isChecked);
    void _slotPushButtonCancelClicked(bool isChecked);
    void _slotRadioButtonCreateNewTabClicked();
    void _slotRadioButtonImportToExistingTabClicked();
    void _slotLineEditCreateTabNameEdited();
    void _slotLabelHelpLinkActivated(QString referenceDocumentFileName);

private:
    QChar _getFieldsSeparator() const;

    Ui_ViewContentImportCSVFile *ui;
    QString _startDirectory;
    QString _completeFileName;
};

#endif
