/*
 * Starts the application on a temporary data home, then checks the single RemotePanel row of the
 * settings file in two ways: through the session's SettingsStore and through SettingsFile, which
 * opens the file on its own connection. The tests cover the defaults when the row is absent, and
 * one row kept across stores and a reset. They also cover a three-column table gaining the later
 * columns, unusable stored values falling back field by field, and a store refused by a trigger
 * returning the database's message with the row unchanged.
 */
#include "SettingsFile.h"
#include "TestPlatform.h"
#include "device/ApplicationStart.h"
#include "device/PanelSession.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// The remote panel's row in the settings file, read back through a connection of the test's own.
class RemotePanelStoreTest : public ::testing::Test {
protected:
    // The session is built first because ApplicationStart is given a reference to it. Every test
    // needs open() to succeed, since store() reads through session->settings.
    void SetUp() override {
        session = std::make_unique<PanelSession>(test.platform);
        app = std::make_unique<ApplicationStart>(*session, dataHome.path());
        ASSERT_TRUE(app->open());
    }
    SettingsStore& store() { return *session->settings; }
    QString file() const { return dataHome.filePath("Quillmere/Tavrel/Tavrel_Data.rsd"); }

    // Members are destroyed in reverse order, so app goes before the session it refers to, and the
    // temporary directory is removed last.
    QTemporaryDir dataHome;
    TestPlatform test;
    std::unique_ptr<PanelSession> session;
    std::unique_ptr<ApplicationStart> app;
};

const QByteArray kFingerprint =
    QByteArray::fromHex("00112233445566778899aabbccddeeff00112233445566778899aabbccddeeff");
const QByteArray kSessionFingerprint =
    QByteArray::fromHex("ffeeddccbbaa99887766554433221100ffeeddccbbaa99887766554433221100");

// Fills RemotePanelRow in field order. The session fingerprint and both file paths default to
// empty, as in a row from before those columns existed.
RemotePanelRow row(bool enabled, int port, const QByteArray& fingerprint,
                   const QByteArray& sessionFingerprint = {}, const QString& certificateFile = {},
                   const QString& privateKeyFile = {}) {
    return {enabled, port, fingerprint, sessionFingerprint, certificateFile, privateKeyFile};
}

TEST_F(RemotePanelStoreTest, AFileWithoutTheRowReadsOffOnPort8770WithoutAKey) {
    // A default-constructed row is what the store gives for a file without the row: disabled, port
    // 8770 and no key.
    EXPECT_EQ(store().remotePanel(), RemotePanelRow{});
    EXPECT_EQ(RemotePanelRow{}.port, 8770);
    EXPECT_FALSE(store().remotePanel().enabled);
}

TEST_F(RemotePanelStoreTest, TheRowIsMadeOnceKeptAsStoredAndLeftAloneByAReset) {
    const RemotePanelRow secure =
        row(true, 9001, kFingerprint, kSessionFingerprint, "/etc/panel.crt", "/etc/panel.key");
    // A store returns an empty optional on success. The second store overwrites the first, so the
    // file ends with one row holding 9001 and the secure fields.
    ASSERT_FALSE(store().storeRemotePanel(row(true, 9000, kFingerprint)));
    ASSERT_FALSE(store().storeRemotePanel(secure));

    // The file gives every column back as text: Enabled as "1" and both fingerprints as lowercase
    // hex.
    EXPECT_EQ(SettingsFile::rows(file(), "RemotePanel"),
              QList<QStringList>({{"1", "9001", QString::fromLatin1(kFingerprint.toHex()),
                                   QString::fromLatin1(kSessionFingerprint.toHex()),
                                   "/etc/panel.crt", "/etc/panel.key"}}));
    EXPECT_EQ(store().remotePanel(), secure);

    ASSERT_FALSE(store().resetToDefaults());
    EXPECT_EQ(store().remotePanel(), secure);
}

TEST_F(RemotePanelStoreTest, ATableFromBeforeTheLaterColumnsReadsThemUnsetAndGetsThemWhenStored) {
    // Written by hand as an older file would hold it, with only the first three columns; the
    // missing three read as empty.
    SettingsFile::execute(
        file(), {"create table RemotePanel (Enabled Boolean, Port Integer, KeyFingerprint Text)",
                 QStringLiteral("insert into RemotePanel values (1, 9000, '%1')")
                     .arg(QString::fromLatin1(kFingerprint.toHex()))});

    EXPECT_EQ(store().remotePanel(), row(true, 9000, kFingerprint));

    const RemotePanelRow secure =
        row(true, 9000, kFingerprint, kSessionFingerprint, "/etc/panel.crt", "/etc/panel.key");
    // Storing adds the three later columns to the old table, and then writes them.
    ASSERT_FALSE(store().storeRemotePanel(secure));
    EXPECT_EQ(SettingsFile::rows(file(), "RemotePanel"),
              QList<QStringList>({{"1", "9000", QString::fromLatin1(kFingerprint.toHex()),
                                   QString::fromLatin1(kSessionFingerprint.toHex()),
                                   "/etc/panel.crt", "/etc/panel.key"}}));
    EXPECT_EQ(store().remotePanel(), secure);
}

// Each field falls back on its own. In the first case, 'yes' reads as disabled, port 80 as 8770
// and the short non-hex 'abc' as no fingerprint. Ports 70000 and '9000x' also read as 8770, and an
// 8-character fingerprint as none. In the last case port 1024 is kept, and only the fingerprint
// with non-hex leading characters is dropped.
TEST_F(RemotePanelStoreTest, StoredValuesNotFitToBeUsedReadAsTheirDefaults) {
    const struct {
        const char* values;
        RemotePanelRow read;
    } cases[] = {
        {"'yes', 80, 'abc'", row(false, 8770, {})},
        {"1, 70000, NULL", row(true, 8770, {})},
        {"1, '9000x', '00112233'", row(true, 8770, {})},
        {"0, 1024, 'zz112233445566778899aabbccddeeff00112233445566778899aabbccddeeff'",
         row(false, 1024, {})},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.values);
        // Remaking the table each round leaves exactly one row, so each case reads only its own
        // values.
        SettingsFile::execute(
            file(),
            {"DROP TABLE IF EXISTS RemotePanel",
             "create table RemotePanel (Enabled Boolean, Port Integer, KeyFingerprint Text)",
             QStringLiteral("insert into RemotePanel values (%1)").arg(each.values)});
        EXPECT_EQ(store().remotePanel(), each.read);
    }
}

TEST_F(RemotePanelStoreTest, ARefusedStoreGivesTheDatabaseMessageAndKeepsTheRow) {
    ASSERT_FALSE(store().storeRemotePanel(row(true, 9000, kFingerprint)));
    // The row already exists, so the next store is an update, and this trigger aborts it with the
    // message 'refused'.
    SettingsFile::execute(file(), {"CREATE TRIGGER refuse BEFORE UPDATE ON RemotePanel BEGIN "
                                   "SELECT RAISE(ABORT, 'refused'); END"});

    const std::optional<SettingsError> error = store().storeRemotePanel(row(false, 9000, {}));

    ASSERT_TRUE(error);
    EXPECT_EQ(error->message, "refused");
    // The refused store left the first row in place.
    EXPECT_EQ(store().remotePanel(), row(true, 9000, kFingerprint));
}

} // namespace
