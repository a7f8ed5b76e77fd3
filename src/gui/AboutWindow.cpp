#include "gui/AboutWindow.h"

#include "gui/PictureCanvas.h"
#include "gui/Pictures.h"
#include "platform/widgets/TextFit.h"

#include <QLabel>

AboutWindow::AboutWindow(Pictures& pictures, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint),
      Label1(new QLabel(QStringLiteral("Tavrel Broadcast System II"), this)),
      Label3(new QLabel(QStringLiteral("Version 1.1.0"), this)),
      Canvas1(new PictureCanvas(pictures.get(Picture::AboutLogo), this)),
      Label2(new QLabel(QStringLiteral("Copyright \u00a9 2026 Quillmere. All rights reserved.\n"
                                       "Tavrel is a trademark of Quillmere.\n\n"
                                       "www.quillmere.example\nsupport@quillmere.example"),
                        this)) {
    setObjectName(QStringLiteral("AboutWindow"));
    setFixedSize(502, 267);
    setModal(true);
    // The logo is dark ink on a clear ground: the window keeps a light page and dark writing of
    // its own, whatever colours the desktop gives other windows.
    QPalette page = palette();
    page.setColor(QPalette::Window, QColor(0xfa, 0xfa, 0xfa));
    page.setColor(QPalette::WindowText, QColor(0x1b, 0x1f, 0x24));
    setPalette(page);
    setAutoFillBackground(true);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setGeometry(0, 14, 502, 31);
    QFont title = Label1->font();
    title.setPixelSize(24);
    title.setBold(true);
    Label1->setFont(title);
    Label1->setAlignment(Qt::AlignCenter);
    Label3->setObjectName(QStringLiteral("Label3"));
    Label3->setGeometry(0, 46, 502, 20);
    Label3->setAlignment(Qt::AlignCenter);
    Canvas1->setObjectName(QStringLiteral("Canvas1"));
    Canvas1->setAccessibleName(QStringLiteral("Quillmere"));
    Canvas1->setGeometry(103, 74, 297, 85);
    Label2->setObjectName(QStringLiteral("Label2"));
    // As wide as the page allows, round the same centre, so that larger type wraps less.
    Label2->setGeometry(20, 165, 462, 94);
    Label2->setAlignment(Qt::AlignCenter);
    Label2->setWordWrap(true);
    for (QLabel* label : {Label1, Label3, Label2})
        TextFit::shrinkToFit(label);
}

void AboutWindow::keyReleaseEvent(QKeyEvent*) {
    close();
}

void AboutWindow::mousePressEvent(QMouseEvent*) {
    close();
}
