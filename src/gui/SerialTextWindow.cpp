#include "gui/SerialTextWindow.h"

#include "model/ControlPanel.h"
#include "platform/widgets/TextFit.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <limits>

SerialTextWindow::SerialTextWindow(ControlPanel& panel, QWidget* parent)
    : QDialog(parent, Qt::Window | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                          Qt::WindowMinimizeButtonHint),
      prompt(new QLabel(QStringLiteral("Enter Command to Send to the Kelvane"), this)),
      hiddenField(new QLineEdit(this)), commandField(new QLineEdit(this)),
      sendButton(new QPushButton(QStringLiteral("OK"), this)), mPanel(panel) {
    setObjectName(QStringLiteral("SerialText"));
    setWindowTitle(QStringLiteral("Manual Serial Commands"));
    resize(671, 174);
    prompt->setObjectName(QStringLiteral("Label1"));
    // The prompt may run on over the empty space to its right when the type is large.
    prompt->setGeometry(71, 27, 520, 20);
    TextFit::shrinkToFit(prompt);
    // Out of sight and read by nobody; it must not take the focus, or the first keys the
    // operator types would vanish into it.
    hiddenField->setObjectName(QStringLiteral("TextField1"));
    hiddenField->setGeometry(-294, 552, 80, 22);
    hiddenField->setFocusPolicy(Qt::NoFocus);
    commandField->setObjectName(QStringLiteral("MyText"));
    commandField->setGeometry(156, 91, 338, 22);
    // The whole typed text goes out, however long; a line edit would cut it at 32,767.
    commandField->setMaxLength(std::numeric_limits<int>::max());
    sendButton->setObjectName(QStringLiteral("PushButton1"));
    sendButton->setGeometry(512, 93, 46, 20);
    QStyleOptionButton face;
    face.initFrom(sendButton);
    face.text = sendButton->text();
    TextFit::shrinkToFit(sendButton, {face.text},
                         sendButton->style()
                             ->subElementRect(QStyle::SE_PushButtonContents, &face, sendButton)
                             .size());
    // Return belongs to the text field: it must never send.
    sendButton->setAutoDefault(false);
    sendButton->setDefault(false);
    setTabOrder(hiddenField, commandField);
    setTabOrder(commandField, sendButton);
    connect(sendButton, &QPushButton::clicked, this, &SerialTextWindow::send);
}

void SerialTextWindow::keyPressEvent(QKeyEvent* event) {
    // Only the close box closes the window: a dialog would take Escape for Cancel.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

void SerialTextWindow::send() {
    mPanel.sendRaw(commandField->text());
    commandField->clear();
}
