#include "platform/SystemSerialPortList.h"

#include "platform/SimulatorPortFolder.h"

#include <QDir>
#include <QFile>
#include <QSerialPortInfo>
#include <algorithm>
#include <sys/stat.h>

namespace {
// A run of digits without its leading zeros.
QStringView valueOf(QStringView digits) {
    while (digits.size() > 1 && digits.front() == QLatin1Char('0'))
        digits = digits.mid(1);
    return digits;
}

// ttyS2 before ttyS10: runs of digits compare by their value, everything else by character.
bool naturalLess(const QString& a, const QString& b) {
    qsizetype i = 0;
    qsizetype j = 0;
    while (i < a.size() && j < b.size()) {
        if (a[i].isDigit() && b[j].isDigit()) {
            const qsizetype startA = i;
            const qsizetype startB = j;
            while (i < a.size() && a[i].isDigit())
                ++i;
            while (j < b.size() && b[j].isDigit())
                ++j;
            const QStringView numberA = valueOf(QStringView(a).mid(startA, i - startA));
            const QStringView numberB = valueOf(QStringView(b).mid(startB, j - startB));
            if (numberA.size() != numberB.size())
                return numberA.size() < numberB.size();
            if (numberA != numberB)
                return numberA < numberB;
        } else {
            if (a[i] != b[j])
                return a[i] < b[j];
            ++i;
            ++j;
        }
    }
    return a.size() - i < b.size() - j;
}

// A simulator's port is a link to its terminal. A link whose simulator has gone points nowhere,
// and whatever else lies in the folder is no port the panel could talk to.
bool isTerminalLink(const QFileInfo& entry) {
    struct stat target {};
    return entry.isSymLink() &&
           ::stat(QFile::encodeName(entry.absoluteFilePath()).constData(), &target) == 0 &&
           S_ISCHR(target.st_mode);
}

void sortNaturally(QList<SerialPortList::Entry>& entries) {
    std::stable_sort(entries.begin(), entries.end(), [](const auto& x, const auto& y) {
        return naturalLess(x.displayName, y.displayName);
    });
}
} // namespace

SystemSerialPortList::SystemSerialPortList(QString simulatorFolder)
    : mSimulatorFolder(simulatorFolder.isEmpty() ? SimulatorPortFolder::path()
                                                 : std::move(simulatorFolder)) {}

QList<SerialPortList::Entry> SystemSerialPortList::ports() const {
    QList<Entry> simulated;
    // Whoever else can write the folder could put a port there that sorts first and take the
    // panel's whole start; such a folder offers nothing.
    if (!SimulatorPortFolder::fault(mSimulatorFolder)) {
        const QDir folder(mSimulatorFolder);
        for (const QFileInfo& entry :
             folder.entryInfoList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot)) {
            if (isTerminalLink(entry))
                simulated.append({entry.fileName(), entry.absoluteFilePath()});
        }
    }
    sortNaturally(simulated);

    QList<Entry> system;
    for (const QSerialPortInfo& info : QSerialPortInfo::availablePorts())
        system.append({info.portName(), info.systemLocation()});
    sortNaturally(system);

    return simulated + system;
}
