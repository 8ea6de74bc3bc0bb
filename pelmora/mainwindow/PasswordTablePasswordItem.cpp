#include "PasswordTablePasswordItem.h"

#include <QApplication>
#include <QCoreApplication>
#include <QFontMetricsF>
#include <QIcon>
#include <QStyle>

#include "ui_PasswordTablePasswordItem.h"

namespace
{
    // Each row has a cell: reading the drawing once per run rather than twice per row
    // keeps opening a full vault quick. Released with the application, while it still exists.
    const QIcon &getButtonIcon(bool isPasswordVisible)
    {
        static QIcon *pointerIcons = nullptr;
        if (pointerIcons == nullptr)
        {
            pointerIcons = new QIcon[2]{QIcon(":/Images/Password_Hidden.svg"), QIcon(":/Images/Password_Visible.svg")};
            qAddPostRoutine([]() {
                delete[] pointerIcons;
                pointerIcons = nullptr;
            });
        }
        return pointerIcons[isPasswordVisible ? 1 : 0];
    }
}

PasswordTablePasswordItem::PasswordTablePasswordItem(const QString &password)
    : QWidget(nullptr), ui(new Ui_PasswordTablePasswordItem), _isPasswordVisible(false)
{
    ui->setupUi(this);
    // The password may hold '<' or '&': never read it as markup.
    ui->label->setTextFormat(Qt::PlainText);
    _password = password;

    // Square button; no layout has run yet, so this is the default child height.
    ui->pushButton->setFixedWidth(ui->pushButton->height());

    // Wide enough for both states, so that toggling never changes the fitted column width.
    const QFontMetricsF fontMetrics(QApplication::font());
    _setPasswordVisible(true);
    const int plainWidth = static_cast<int>(fontMetrics.horizontalAdvance(ui->label->text()));
    _setPasswordVisible(false);
    const int maskedWidth = static_cast<int>(fontMetrics.horizontalAdvance(ui->label->text()));
    ui->label->setMinimumWidth(qMax(plainWidth, maskedWidth));

    if (_password.isEmpty())
        ui->pushButton->setEnabled(false);

    connect(ui->pushButton, &QPushButton::clicked, this, &PasswordTablePasswordItem::_slotPushButtonClicked);
}

PasswordTablePasswordItem::~PasswordTablePasswordItem()
{
    delete ui;
}

void PasswordTablePasswordItem::_slotPushButtonClicked()
{
    _isPasswordVisible = !_isPasswordVisible;
    _setPasswordVisible(_isPasswordVisible);
}

void PasswordTablePasswordItem::_setPasswordVisible(bool isPasswordVisible)
{
    if (isPasswordVisible)
    {
        ui->label->setText(_password);
        ui->pushButton->setIcon(getButtonIcon(true));
        return;
    }

    const QChar passwordCharacter(static_cast<char16_t>(QApplication::style()->styleHint(QStyle::SH_LineEdit_PasswordCharacter)));
    ui->label->setText(QString(_password.size(), passwordCharacter));
    ui->pushButton->setIcon(getButtonIcon(false));
}
