#pragma once

#include "platform/SerialPortList.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <ostream>

// Bytes as a person reads them: printable ASCII as is, everything else as \xNN (P\x10).
std::string readable(const QByteArray& bytes);

// Let GoogleTest print Qt values in its failure messages.
void PrintTo(const QByteArray& bytes, std::ostream* os);
void PrintTo(const QString& text, std::ostream* os);
void PrintTo(const QStringList& texts, std::ostream* os);
void PrintTo(const SerialPortList::Entry& entry, std::ostream* os);
