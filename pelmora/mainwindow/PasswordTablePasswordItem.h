#ifndef PASSWORD_TABLE_PASSWORD_ITEM_H
#define PASSWORD_TABLE_PASSWORD_ITEM_H

#include <QString>
#include <QWidget>

class Ui_PasswordTablePasswordItem;

// The password cell of a table row: the password masked, with a button that shows it.
// The table keeps whether the row's password is shown; the cell reports each click. A
// password longer than any cell can show is shown and masked by its beginning alone,
// followed by the cut mark.
class PasswordTablePasswordItem : public QWidget
{
    Q_OBJECT

public:
    PasswordTablePasswordItem(const QString &password, bool isPasswordVisible);
    ~PasswordTablePasswordItem() override;

    // The width that the cell of this password asks for, in either state, found without
    // building a cell.
    static int getWidthHint(const QString &password);

signals:
    void passwordVisibilityToggled(bool isPasswordVisible);

private slots:
    void _slotPushButtonClicked();

private:
    Ui_PasswordTablePasswordItem *ui;
    QString _password;
    bool _isPasswordVisible;

    static int _getMaskLength(const QString &password);
    static QString _getMask(const QString &password);
    static QString _getShownText(const QString &password);
    static int _getLabelMinimumWidth(const QString &password);
    void _setPasswordVisible(bool isPasswordVisible);
};

#endif
