/*
 * Shows a message box inside the main window. setup sizes and fills the text label, shows the
 * buttons named in a bit mask, marks and focuses the default button, and loads the icon. Each
 * button click goes through _exit, which calls popViews on the form's editor and then emits
 * dialogExited with that button. Texts made by formatText get fixed markup around them;
 * _toMeasuredText strips it again so the width rule measures only the message.
 */
#include "ViewContentMessageBoxDialog.h"

#include <QApplication>
#include <QFontMetricsF>
#include <QSvgRenderer>

#include "FormContentEditor.h"
#include "ui_ViewContentMessageBoxDialog.h"

const QString ViewContentMessageBoxDialog::RICH_TEXT_PREFIX = QStringLiteral("<span style=\"white-space:pre-wrap\">");
const QString ViewContentMessageBoxDialog::RICH_TEXT_SUFFIX = QStringLiteral("</span>");

ViewContentMessageBoxDialog::ViewContentMessageBoxDialog(QWidget *pointerParent)
    : ViewContentBase(pointerParent)
{
    ui = new Ui_ViewContentMessageBoxDialog();
    ui->setupUi(this);

    connect(ui->pushButtonOk, &QPushButton::clicked, this, &ViewContentMessageBoxDialog::_slotPushButtonOkClicked);
    connect(ui->pushButtonYes, &QPushButton::clicked, this, &ViewContentMessageBoxDialog::_slotPushButtonYesClicked);
    connect(ui->pushButtonNo, &QPushButton::clicked, this, &ViewContentMessageBoxDialog::_slotPushButtonNoClicked);
    connect(ui->pushButtonCancel, &QPushButton::clicked, this, &ViewContentMessageBoxDialog::_slotPushButtonCancelClicked);
}

ViewContentMessageBoxDialog::~ViewContentMessageBoxDialog()
{
    delete ui;
}

void ViewContentMessageBoxDialog::setup(Icon icon, const QString &text, int visibleButtonsMask, Button defaultButton)
{
    // Lines break only at line feeds here, so the widest line decides.
    const QFontMetricsF fontMetrics(QApplication::font());
    // With a null rectangle and no wrap flag, the text is laid out on its own lines, so the width
    // is that of the widest line.
    const QRectF textRectangle = fontMetrics.boundingRect(QRectF(), Qt::AlignLeft, _toMeasuredText(text));
    // Example: a widest line of 1100 pixels wraps in a column at least 1024 wide; one of 500
    // pixels keeps its own width and does not wrap.
    const bool isTextWide = textRectangle.width() >= WRAPPING_WIDTH;
    ui->labelText->setMinimumWidth(isTextWide ? WRAPPING_WIDTH : 0);
    ui->labelText->setWordWrap(isTextWide);

    ui->labelText->setText(text);

    const struct
    {
        Button button;
        QPushButton *pointerPushButton;
    } buttons[] = {{BUTTON_OK, ui->pushButtonOk}, {BUTTON_YES, ui->pushButtonYes}, {BUTTON_NO, ui->pushButtonNo}, {BUTTON_CANCEL, ui->pushButtonCancel}};
    // A value that is not a single button, such as 0 or two bits together, leaves every button's
    // default flag as it was and gives no button focus.
    const bool isDefaultButtonValid = defaultButton == BUTTON_OK || defaultButton == BUTTON_YES || defaultButton == BUTTON_NO || defaultButton == BUTTON_CANCEL;
    for (const auto &entry : buttons)
    {
        // Example: a mask of 6 (YES | NO) shows Yes and No and hides OK and Cancel.
        entry.pointerPushButton->setVisible((visibleButtonsMask & entry.button) != 0);
        // Only one button answers Return: the default of an earlier box does not linger.
        if (isDefaultButtonValid)
            entry.pointerPushButton->setDefault(entry.button == defaultButton);
    }
    // Focus goes to the default button, so Space presses it as Return does.
    for (const auto &entry : buttons)
    {
        if (entry.button == defaultButton)
            entry.pointerPushButton->setFocus();
    }

    // Indexed by the Icon value, so the order must follow the enum from ICON_SUCCESS to
    // ICON_WARNING.
    static const QString imagePaths[] = {":/Images/Success.svg", ":/Images/Error.svg", ":/Images/Information.svg", ":/Images/Question.svg",
                                         ":/Images/Warning.svg"};
    if (icon >= ICON_SUCCESS && icon <= ICON_WARNING)
        ui->svgWidgetIcon->load(imagePaths[icon]);
    else
        ui->svgWidgetIcon->load(QByteArray());
    // Keeps the image's proportions rather than stretching it to the widget's shape.
    ui->svgWidgetIcon->renderer()->setAspectRatioMode(Qt::KeepAspectRatio);
}

QPushButton *ViewContentMessageBoxDialog::getEscapeButton() const
{
    QPushButton *pointerCancelButton = ViewContentBase::getEscapeButton();
    if (pointerCancelButton != nullptr)
        return pointerCancelButton;
    // No comes before a lone OK or Yes, so a Yes/No box answers Escape with No.
    if (ui->pushButtonNo->isVisibleTo(this))
        return ui->pushButtonNo;
    QList<QPushButton *> shownButtons;
    for (QPushButton *pointerButton : {ui->pushButtonOk, ui->pushButtonYes})
    {
        if (pointerButton->isVisibleTo(this))
            shownButtons.append(pointerButton);
    }
    // With both OK and Yes shown, or neither, Escape is left alone.
    return shownButtons.size() == 1 ? shownButtons.first() : nullptr;
}

// Example: "a\nb" becomes the prefix, then a<br>b, then the suffix.
QString ViewContentMessageBoxDialog::_toRichText(const QString &escapedText)
{
    // The tag makes the box take the text as rich even where the data brought no entity;
    // pre-wrap and <br> keep the spaces and line breaks a plain text would show.
    return RICH_TEXT_PREFIX + QString(escapedText).replace(QLatin1Char('\n'), QLatin1String("<br>")) + RICH_TEXT_SUFFIX;
}

QString ViewContentMessageBoxDialog::_toMeasuredText(const QString &text)
{
    // What formatText() added is no part of the message: its plain text, line by line, is
    // what the width rule measures. Any other text is measured as it stands.
    if (!text.startsWith(RICH_TEXT_PREFIX) || !text.endsWith(RICH_TEXT_SUFFIX))
        return text;
    // The prefix and suffix are cut first; a text that only starts with the prefix is measured
    // whole.
    QString plainText = text.mid(RICH_TEXT_PREFIX.size(), text.size() - RICH_TEXT_PREFIX.size() - RICH_TEXT_SUFFIX.size());
    plainText.replace(QLatin1String("<br>"), QLatin1String("\n"));
    plainText.replace(QLatin1String("&lt;"), QLatin1String("<"));
    plainText.replace(QLatin1String("&gt;"), QLatin1String(">"));
    plainText.replace(QLatin1String("&quot;"), QLatin1String("\""));
    // &amp; is undone last, so an escaped "&amp;lt;" from the data comes back as "&lt;", as the
    // user typed it, and not as "<".
    return plainText.replace(QLatin1String("&amp;"), QLatin1String("&"));
}

void ViewContentMessageBoxDialog::enterView()
{
}

void ViewContentMessageBoxDialog::_exit(Button pressedButton)
{
    pointerFormContentEditor->popViews(FormContentEditor::VIEW_IDS_COUNT);
    emit dialogExited(pressedButton);
}

void ViewContentMessageBoxDialog::_slotPushButtonOkClicked(bool)
{
    _exit(BUTTON_OK);
}

void ViewContentMessageBoxDialog::_slotPushButtonYesClicked(bool)
{
    _exit(BUTTON_YES);
}

void ViewContentMessageBoxDialog::_slotPushButtonNoClicked(bool)
{
    _exit(BUTTON_NO);
}

void ViewContentMessageBoxDialog::_slotPushButtonCancelClicked(bool)
{
    _exit(BUTTON_CANCEL);
}
