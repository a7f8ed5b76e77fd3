#include "remote/RemotePanelService.h"

#include "LocalHttp.h"
#include "SettingsFile.h"
#include "TestPlatform.h"
#include "device/ApplicationStart.h"
#include "device/PanelSession.h"
#include "remote/AccessKey.h"
#include "remote/RemoteServer.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QtCore/qtestsupport_core.h>
#include <gtest/gtest.h>
#include <memory>

namespace {

class RemotePanelServiceTest : public ::testing::Test {
protected:
    void SetUp() override {
        session = std::make_unique<PanelSession>(test.platform);
        app = std::make_unique<ApplicationStart>(*session, dataHome.path());
        ASSERT_TRUE(app->open());
        port = LocalHttp::freePort();
    }
    std::unique_ptr<RemotePanelService> newService() {
        return std::make_unique<RemotePanelService>(*session->settings, *session->settingsMessages,
                                                    test.clock);
    }
    QList<QStringList> storedRow() const {
        return SettingsFile::rows(dataHome.filePath("Quillmere/Tavrel/Tavrel_Data.rsd"),
                                  "RemotePanel");
    }
    int statusFor(const QString& key) { return LocalHttp::statusForKey(network, port, key); }

    QTemporaryDir dataHome;
    TestPlatform test;
    std::unique_ptr<PanelSession> session;
    std::unique_ptr<ApplicationStart> app;
    QNetworkAccessManager network;
    quint16 port = 0;
};

TEST_F(RemotePanelServiceTest, OffByDefaultAndSwitchedOnWithAKeyOnlyItsFingerprintKept) {
    auto service = newService();
    service->start();
    EXPECT_FALSE(service->isServing());
    EXPECT_EQ(service->setting().port, 8770);
    ASSERT_TRUE(service->setPort(port));

    ASSERT_TRUE(service->setEnabled(true)) << service->problem().toStdString();

    EXPECT_TRUE(service->isServing());
    const QString key = service->key();
    ASSERT_EQ(key.size(), 22);
    EXPECT_EQ(storedRow(),
              QList<QStringList>({{"1", QString::number(port),
                                   QString::fromLatin1(AccessKey::fingerprint(key).toHex())}}));
    EXPECT_EQ(statusFor(key), 303);
    EXPECT_EQ(statusFor(AccessKey::make()), 401);
    for (const QUrl& address : service->pageAddresses())
        EXPECT_TRUE(address.toString().endsWith(QStringLiteral(":%1/?key=%2").arg(port).arg(key)));
}

TEST_F(RemotePanelServiceTest, TheNextStartServesAgainWithTheKeptFingerprint) {
    QString key;
    {
        auto service = newService();
        ASSERT_TRUE(service->setPort(port));
        ASSERT_TRUE(service->setEnabled(true));
        key = service->key();
    }
    auto service = newService();
    EXPECT_FALSE(service->isServing()) << "not before the start-up sequence has ended";

    service->start();

    EXPECT_TRUE(service->isServing());
    EXPECT_TRUE(service->key().isEmpty()) << "the key is not kept, only its fingerprint";
    EXPECT_TRUE(service->pageAddresses().isEmpty());
    EXPECT_EQ(statusFor(key), 303);
}

TEST_F(RemotePanelServiceTest, ANewKeyShutsTheOldOneOut) {
    auto service = newService();
    ASSERT_TRUE(service->setPort(port));
    ASSERT_TRUE(service->setEnabled(true));
    const QString old = service->key();

    service->newAccessKey();

    EXPECT_NE(service->key(), old);
    EXPECT_EQ(statusFor(old), 401);
    EXPECT_EQ(statusFor(service->key()), 303);
    EXPECT_EQ(storedRow().value(0).value(2),
              QString::fromLatin1(AccessKey::fingerprint(service->key()).toHex()));
}

TEST_F(RemotePanelServiceTest, APortThatCannotBeHadIsReportedAndTheSettingStaysOff) {
    QTcpServer taken;
    ASSERT_TRUE(taken.listen(QHostAddress::Any, 0));
    auto service = newService();
    ASSERT_TRUE(service->setPort(taken.serverPort()));

    EXPECT_FALSE(service->setEnabled(true));

    EXPECT_FALSE(service->isServing());
    EXPECT_TRUE(service->problem().startsWith(
        QStringLiteral("The remote panel cannot be served on port %1: ").arg(taken.serverPort())))
        << service->problem().toStdString();
    EXPECT_EQ(storedRow().value(0).value(0), "0");
    for (const int refused : {0, 80, 1023, 65536})
        EXPECT_FALSE(service->setPort(refused)) << refused;
    EXPECT_EQ(service->setting().port, taken.serverPort());
}

} // namespace
