#pragma once

#include "ElasticWindow.h"

class Module1;
class Pictures;

// The operator's control panel.
class Window1 : public ElasticWindow {
    Q_OBJECT

public:
    static constexpr QSize kDesignSize{1001, 721};

    Window1(Module1& module, Pictures& pictures, QWidget* parent = nullptr);

    // The window's open handler: opens the stored serial port.
    void Event_Open();

private:
    Module1& mModule;
    Pictures& mPictures;
};
