#ifndef PASSWORD_TABLE_PASSWORD_ITEM_H
#define PASSWORD_TABLE_PASSWORD_ITEM_H

#include <QString>
#include <QWidget>

class Ui_PasswordTablePasswordItem;

// The password cell of a table row: the password masked, with a button that shows it.
class PasswordTablePasswordItem : public QWidget
{
    Q_OBJECT

public:
    explicit PasswordTablePasswordItem(const QString &password);
    ~PasswordTablePasswordItem() override;

private slots:
    void _slotPushButtonClicked();

private:
    Ui_PasswordTablePasswordItem *ui;
    QString _password;
    bool _isPasswordVisible;

    void _setPasswordVisible(bool isPasswordVisible);
};

#endif
