#pragma once

#include <QPixmap>
#include <QWidget>

// A canvas that draws one picture stretched over its whole area; without a picture it stays
// empty.
class PictureCanvas : public QWidget {
    Q_OBJECT

public:
    explicit PictureCanvas(QPixmap picture, QWidget* parent = nullptr);

    QPixmap picture() const { return mPicture; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QPixmap mPicture;
};
