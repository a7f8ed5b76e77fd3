#include "SystemSerialPortList.h"

#include "Printing.h"
#include "PseudoTerminal.h"

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

// The ports the panel offers: the simulator's, then the system's own.
namespace {

TEST(SystemSerialPortListTest, ListsTheSimulatorsPortsFirstThenTheSystemsEachInNaturalOrder) {
    QTemporaryDir folder;
    PseudoTerminal a;
    PseudoTerminal b;
    for (const char* name : {"kelvane10", "kelvane2", "kelvane"})
        ASSERT_TRUE(QFile::link(a.devicePath(), folder.filePath(name)));
    ASSERT_TRUE(QFile::link("/dev/tavrel-no-such-port", folder.filePath("gone")));

    const QList<SerialPortList::Entry> ports = SystemSerialPortList(folder.path()).ports();

    ASSERT_GE(ports.size(), 3);
    EXPECT_EQ(ports.mid(0, 3),
              (QList<SerialPortList::Entry>{{"kelvane", folder.filePath("kelvane")},
                                            {"kelvane2", folder.filePath("kelvane2")},
                                            {"kelvane10", folder.filePath("kelvane10")}}));
    // The rest are the system's ports: ttyS2 before ttyS10.
    const auto key = [](const QString& name) {
        const QRegularExpressionMatch m = QRegularExpression("^(.*?)(\\d*)$").match(name);
        return std::pair(m.captured(1), m.captured(2).toLongLong());
    };
    for (qsizetype i = 3; i < ports.size(); ++i) {
        EXPECT_FALSE(ports[i].systemLocation.startsWith(folder.path()));
        if (i > 3) {
            EXPECT_LE(key(ports[i - 1].displayName), key(ports[i].displayName))
                << ports[i - 1].displayName.toStdString() << " before "
                << ports[i].displayName.toStdString();
        }
    }
}

} // namespace
