#include "gui/SerialText.h"

#include "model/ControlPanel.h"
#include "platform/widgets/TextFit.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <limits>

SerialText::SerialText(ControlPanel& panel, QWidget* parent)
    : QDialog(parent, Qt::Window | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                          Qt::WindowMinimizeButtonHint),
      Label1(new QLabel(QStringLiteral("Enter Command to Send to the Kelvane"), this)),
      TextField1(new QLineEdit(this)), MyText(new QLineEdit(this)),
      PushButton1(new QPushButton(QStringLiteral("OK"), this)), mPanel(panel) {
    setObjectName(QStringLiteral("SerialText"));
    setWindowTitle(QStringLiteral("Manual Serial Commands"));
    resize(671, 174);
    Label1->setObjectName(QStringLiteral("Label1"));
    // The prompt may run on over the empty space to its right when the type is large.
    Label1->setGeometry(71, 27, 520, 20);
    TextFit::shrinkToFit(Label1);
    // Out of sight and read by nobody; it must not take the focus, or the first keys the
    // operator types would vanish into it.
    TextField1->setObjectName(QStringLiteral("TextField1"));
    TextField1->setGeometry(-294, 552, 80, 22);
    TextField1->setFocusPolicy(Qt::NoFocus);
    MyText->setObjectName(QStringLiteral("MyText"));
    MyText->setGeometry(156, 91, 338, 22);
    // The whole typed text goes out, however long; a line edit would cut it at 32,767.
    MyText->setMaxLength(std::numeric_limits<int>::max());
    PushButton1->setObjectName(QStringLiteral("PushButton1"));
    PushButton1->setGeometry(512, 93, 46, 20);
    QStyleOptionButton face;
    face.initFrom(PushButton1);
    face.text = PushButton1->text();
    TextFit::shrinkToFit(PushButton1, {face.text},
                         PushButton1->style()
                             ->subElementRect(QStyle::SE_PushButtonContents, &face, PushButton1)
                             .size());
    // Return belongs to the text field: it must never send.
    PushButton1->setAutoDefault(false);
    PushButton1->setDefault(false);
    setTabOrder(TextField1, MyText);
    setTabOrder(MyText, PushButton1);
    connect(PushButton1, &QPushButton::clicked, this, &SerialText::PushButton1_Action);
}

void SerialText::keyPressEvent(QKeyEvent* event) {
    // Only the close box closes the window: a dialog would take Escape for Cancel.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

void SerialText::PushButton1_Action() {
    mPanel.sendRaw(MyText->text());
    MyText->clear();
}
