/*
 * Starts the container at its design size and hands every resize, and every explicit rescale
 * request, to its scaler to fit the children.
 */
#include "platform/widgets/ElasticContainerControl.h"

#include <QResizeEvent>

ElasticContainerControl::ElasticContainerControl(QSize designSize, QWidget* parent)
    : QWidget(parent), mScaler(this, designSize) {
    resize(designSize);
}

void ElasticContainerControl::rescaleControls() {
    mScaler.rescale();
}

void ElasticContainerControl::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    mScaler.rescale();
}
