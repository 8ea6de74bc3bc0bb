/*
 * Builds the frame of a page: a vertical layout that puts a centred 26-point title label above the
 * content widget passed in. setTitle changes that label later.
 */
#include "ViewBase.h"

#include <QFont>
#include <QLabel>
#include <QVBoxLayout>

#include "ViewContentBase.h"

ViewBase::ViewBase(ViewContentBase *pointerViewContent, const QString &title, QWidget *pointerParent)
    : QWidget(pointerParent)
    , pointerViewContent(pointerViewContent)
{
    QVBoxLayout *pointerLayout = new QVBoxLayout(this);
    // With no side or bottom margin, the content fills the frame's full width; only 9 pixels are
    // left above the title.
    pointerLayout->setContentsMargins(0, 9, 0, 0);

    _pointerLabelTitle = new QLabel(this);
    _pointerLabelTitle->setObjectName("labelTitle");
    _pointerLabelTitle->setAlignment(Qt::AlignHCenter);
    // Titles may name user data (a tab, a device): never interpret them as markup.
    _pointerLabelTitle->setTextFormat(Qt::PlainText);
    _pointerLabelTitle->setText(title);
    // A default font with only its size changed; every other attribute is left at its default.
    QFont font;
    font.setPointSize(26);
    _pointerLabelTitle->setFont(font);

    pointerLayout->addWidget(_pointerLabelTitle);
    // Adding the content to the layout makes it a child of this frame.
    pointerLayout->addWidget(pointerViewContent);
}

void ViewBase::setTitle(const QString &title)
{
    _pointerLabelTitle->setText(title);
}
