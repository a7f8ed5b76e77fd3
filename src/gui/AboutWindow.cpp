#include "gui/AboutWindow.h"

#include "gui/PictureCanvas.h"
#include "gui/Pictures.h"
#include "platform/widgets/TextFit.h"

#include <QLabel>

AboutWindow::AboutWindow(Pictures& pictures, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint),
      titleLabel(new QLabel(QStringLiteral("Tavrel Broadcast System II"), this)),
      versionLabel(new QLabel(QStringLiteral("Version 1.1.0"), this)),
      logo(new PictureCanvas(pictures.get(Picture::aboutLogo), this)),
      copyrightLabel(
          new QLabel(QStringLiteral("Copyright \u00a9 2026 Quillmere. All rights reserved.\n"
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
    titleLabel->setObjectName(QStringLiteral("Label1"));
    titleLabel->setGeometry(0, 14, 502, 31);
    QFont title = titleLabel->font();
    title.setPixelSize(24);
    title.setBold(true);
    titleLabel->setFont(title);
    titleLabel->setAlignment(Qt::AlignCenter);
    versionLabel->setObjectName(QStringLiteral("Label3"));
    versionLabel->setGeometry(0, 46, 502, 20);
    versionLabel->setAlignment(Qt::AlignCenter);
    logo->setObjectName(QStringLiteral("Canvas1"));
    logo->setAccessibleName(QStringLiteral("Quillmere"));
    logo->setGeometry(103, 74, 297, 85);
    copyrightLabel->setObjectName(QStringLiteral("Label2"));
    // As wide as the page allows, round the same centre, so that larger type wraps less.
    copyrightLabel->setGeometry(20, 165, 462, 94);
    copyrightLabel->setAlignment(Qt::AlignCenter);
    copyrightLabel->setWordWrap(true);
    for (QLabel* label : {titleLabel, versionLabel, copyrightLabel})
        TextFit::shrinkToFit(label);
}

void AboutWindow::keyReleaseEvent(QKeyEvent*) {
    close();
}

void AboutWindow::mousePressEvent(QMouseEvent*) {
    close();
}
