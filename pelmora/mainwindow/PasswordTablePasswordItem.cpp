#include "PasswordTablePasswordItem.h"

#include <QApplication>
#include <QCoreApplication>
#include <QFont>
#include <QFontMetricsF>
#include <QHash>
#include <QIcon>
#include <QLabel>
#include <QStyle>
#include <QtMath>

#include "ui_PasswordTablePasswordItem.h"

namespace
{
    // More characters than a cell shows on any screen: a longer password is shown and
    // masked by this many, so that it costs no more to measure and lay out than a
    // password of this length. The row keeps the whole password.
    constexpr int CELL_TEXT_MAXIMUM_LENGTH = 1024;
    // Follows a shown password that the cell cuts.
    const QChar CUT_TEXT_MARK = QChar(0x2026);

    // Cells come and go as rows scroll into view: reading the drawings once per run
    // keeps that quick. Released with the application, while it still exists.
    const QIcon &getButtonIcon(bool isPasswordVisible)
    {
        static QIcon *pointerIcons = nullptr;
        if (pointerIcons == nullptr)
        {
            pointerIcons = new QIcon[2]{QIcon(":/Images/Password_Hidden.svg"), QIcon(":/Images/Password_Visible.svg")};
            qAddPostRoutine(
                []()
                {
                    delete[] pointerIcons;
                    pointerIcons = nullptr;
                });
        }
        return pointerIcons[isPasswordVisible ? 1 : 0];
    }

    // A mask is one character repeated, so its width depends only on its length: measured
    // once per length, which leaves one text to measure per password. Measured again when
    // the font or the mask character changes; released with the application.
    struct MaskWidths
    {
        int truncatedWidth;
        int roundedUpWidth;
    };

    struct MaskWidthsCache
    {
        QFont font;
        QChar passwordCharacter;
        QHash<int, MaskWidths> widthsByLength;
    };

    QChar getPasswordCharacter()
    {
        return QChar(static_cast<char16_t>(QApplication::style()->styleHint(QStyle::SH_LineEdit_PasswordCharacter)));
    }

    // One password character for each code unit. A cut password is masked by as many as
    // a cell shows, then the cut mark, as its shown text is; its mask length counts the mark.
    QString makeMask(int maskLength)
    {
        if (maskLength <= CELL_TEXT_MAXIMUM_LENGTH)
            return QString(maskLength, getPasswordCharacter());
        return QString(CELL_TEXT_MAXIMUM_LENGTH, getPasswordCharacter()) + CUT_TEXT_MARK;
    }

    const MaskWidths &getMaskWidths(int length)
    {
        static MaskWidthsCache *pointerCache = nullptr;
        if (pointerCache == nullptr)
        {
            pointerCache = new MaskWidthsCache;
            qAddPostRoutine(
                []()
                {
                    delete pointerCache;
                    pointerCache = nullptr;
                });
        }

        const QFont font = QApplication::font();
        const QChar passwordCharacter = getPasswordCharacter();
        if (font != pointerCache->font || passwordCharacter != pointerCache->passwordCharacter)
        {
            pointerCache->font = font;
            pointerCache->passwordCharacter = passwordCharacter;
            pointerCache->widthsByLength.clear();
        }

        auto iterator = pointerCache->widthsByLength.constFind(length);
        if (iterator == pointerCache->widthsByLength.cend())
        {
            const qreal width = QFontMetricsF(font).horizontalAdvance(makeMask(length));
            iterator = pointerCache->widthsByLength.insert(length, MaskWidths{static_cast<int>(width), qCeil(width)});
        }
        return iterator.value();
    }

    // The widths of a cell without text and of its label, measured once: the cell adds
    // margins, spacing and the button around its label.
    struct EmptyCellWidths
    {
        int cellWidth;
        int labelWidth;
    };

    const EmptyCellWidths &getEmptyCellWidths()
    {
        static const EmptyCellWidths widths = []()
        {
            const PasswordTablePasswordItem cell(QString(), false);
            return EmptyCellWidths{cell.sizeHint().width(), cell.findChild<QLabel *>("label")->sizeHint().width()};
        }();
        return widths;
    }
}

PasswordTablePasswordItem::PasswordTablePasswordItem(const QString &password, bool isPasswordVisible)
    : QWidget(nullptr)
    , ui(new Ui_PasswordTablePasswordItem)
    , _password(password)
    , _isPasswordVisible(isPasswordVisible)
{
    ui->setupUi(this);
    // The password may hold '<' or '&': never read it as markup.
    ui->label->setTextFormat(Qt::PlainText);
    setAccessibleName(tr("Password"));

    // Square button; no layout has run yet, so this is the default child height.
    ui->pushButton->setFixedWidth(ui->pushButton->height());

    // Wide enough for both states, so that toggling never changes the fitted column width.
    // Measured from the font alone: a hidden password never becomes a widget's text,
    // which accessibility and its logging would read.
    ui->label->setMinimumWidth(_getLabelMinimumWidth(_password));
    _setPasswordVisible(_isPasswordVisible);

    if (_password.isEmpty())
        ui->pushButton->setEnabled(false);

    connect(ui->pushButton, &QPushButton::clicked, this, &PasswordTablePasswordItem::_slotPushButtonClicked);
}

PasswordTablePasswordItem::~PasswordTablePasswordItem()
{
    delete ui;
}

int PasswordTablePasswordItem::getWidthHint(const QString &password)
{
    // The label asks for its minimum width, or for its masked text when that is wider by
    // the fraction of a pixel that the minimum width drops.
    const EmptyCellWidths &emptyCellWidths = getEmptyCellWidths();
    const int maskWidth = getMaskWidths(_getMaskLength(password)).roundedUpWidth;
    const int labelWidth = qMax(qMax(_getLabelMinimumWidth(password), maskWidth), emptyCellWidths.labelWidth);
    return emptyCellWidths.cellWidth - emptyCellWidths.labelWidth + labelWidth;
}

void PasswordTablePasswordItem::_slotPushButtonClicked()
{
    _isPasswordVisible = !_isPasswordVisible;
    _setPasswordVisible(_isPasswordVisible);
    emit passwordVisibilityToggled(_isPasswordVisible);
}

int PasswordTablePasswordItem::_getMaskLength(const QString &password)
{
    return static_cast<int>(qMin<qsizetype>(password.size(), CELL_TEXT_MAXIMUM_LENGTH + 1));
}

QString PasswordTablePasswordItem::_getMask(const QString &password)
{
    return makeMask(_getMaskLength(password));
}

QString PasswordTablePasswordItem::_getShownText(const QString &password)
{
    if (password.size() <= CELL_TEXT_MAXIMUM_LENGTH)
        return password;
    // Never half of a character outside the Basic Multilingual Plane.
    const int length = password.at(CELL_TEXT_MAXIMUM_LENGTH - 1).isHighSurrogate() ? CELL_TEXT_MAXIMUM_LENGTH - 1 : CELL_TEXT_MAXIMUM_LENGTH;
    return password.left(length) + CUT_TEXT_MARK;
}

int PasswordTablePasswordItem::_getLabelMinimumWidth(const QString &password)
{
    const int plainWidth = static_cast<int>(QFontMetricsF(QApplication::font()).horizontalAdvance(_getShownText(password)));
    return qMax(plainWidth, getMaskWidths(_getMaskLength(password)).truncatedWidth);
}

void PasswordTablePasswordItem::_setPasswordVisible(bool isPasswordVisible)
{
    ui->label->setText(isPasswordVisible ? _getShownText(_password) : _getMask(_password));
    ui->pushButton->setIcon(getButtonIcon(isPasswordVisible));
    ui->pushButton->setAccessibleName(isPasswordVisible ? tr("Hide password") : tr("Show password"));
}
