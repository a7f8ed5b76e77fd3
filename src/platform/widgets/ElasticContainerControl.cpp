#include "ElasticContainerControl.h"

#include <QResizeEvent>

ElasticContainerControl::ElasticContainerControl(QSize designSize, QWidget* parent)
    : QWidget(parent), m_scaler(this, designSize) {
    resize(designSize);
}

void ElasticContainerControl::rescaleControls() {
    m_scaler.rescale();
}

void ElasticContainerControl::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    m_scaler.rescale();
}
