#pragma once

#include "remote/RemoteServer.h"

#include <QMap>
#include <QString>

// The remote panel's page as built into the program: nothing to install beside it, nothing a
// visitor could swap.
class RemotePages {
public:
    static QMap<QString, RemoteServer::Page> bundled();
};
