/*
 * A window for sending a typed command to the device by hand. The OK button passes the text of
 * MyText, as UTF-8, to the module's SystemWrite and then empties the field, so each click sends at
 * most one command.
 */
#include "SerialText.h"

#include "Module1.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

// The module is held by reference, so it must outlive the dialog.
SerialText::SerialText(Module1& module, QWidget* parent)
    : QDialog(parent, Qt::Window | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                          Qt::WindowMinimizeButtonHint),
      Label1(new QLabel(QStringLiteral("Enter Command to Send to the Kelvane"), this)),
      TextField1(new QLineEdit(this)), MyText(new QLineEdit(this)),
      PushButton1(new QPushButton(QStringLiteral("OK"), this)), mModule(module) {
    setObjectName(QStringLiteral("SerialText"));
    setWindowTitle(QStringLiteral("Manual Serial Commands"));
    resize(671, 174);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setGeometry(71, 27, 294, 20);
    // Out of sight, and first in the tab order; nothing reads it.
    TextField1->setObjectName(QStringLiteral("TextField1"));
    TextField1->setGeometry(-294, 552, 80, 22);
    MyText->setObjectName(QStringLiteral("MyText"));
    MyText->setGeometry(156, 91, 338, 22);
    PushButton1->setObjectName(QStringLiteral("PushButton1"));
    PushButton1->setGeometry(512, 93, 46, 20);
    // Return belongs to the text field: it must never send.
    PushButton1->setAutoDefault(false);
    PushButton1->setDefault(false);
    setTabOrder(TextField1, MyText);
    setTabOrder(MyText, PushButton1);
    connect(PushButton1, &QPushButton::clicked, this, &SerialText::PushButton1_Action);
}

void SerialText::PushButton1_Action() {
    const QString text = MyText->text();
    // An empty field sends nothing but is still cleared; the text goes out exactly as typed, with
    // no line ending added here.
    if (!text.isEmpty())
        mModule.SystemWrite(text.toUtf8());
    MyText->clear();
}
