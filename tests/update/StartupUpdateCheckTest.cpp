#include "FakeLine.h"
#include "HttpTestServer.h"
#include "PanelFixture.h"
#include "Printing.h"

namespace {

using namespace std::chrono_literals;

using StartupUpdateCheckTest = PanelFixture;

// Start-up waits for the update check, shows nothing whatever the server does, and only then
// opens the serial port and restores the device.
TEST_F(StartupUpdateCheckTest, AServerThatFailsHoldsStartUpOnlyWithinItsLimitsAndShowsNothing) {
    const QString document = QStringLiteral("/Tavrel_II_files/Tavrel.xml");
    struct Case {
        const char* what;
        std::function<void(HttpTestServer&)> behave;
    };
    const QList<Case> cases = {
        {"trickles for ever",
         [&](HttpTestServer& s) { s.trickle(document, QByteArray(4096, 'x'), 20ms); }},
        {"never answers", [&](HttpTestServer& s) { s.silence(document); }},
        {"hangs up", [&](HttpTestServer& s) { s.closeAtOnce(document); }},
        {"has no document", [&](HttpTestServer& s) { s.serve(document, "not here", 404); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        HttpTestServer server;
        c.behave(server);
        updates.serverAddress = server.baseUrl() + "/Tavrel_II_files";
        updates.limits.inactivity = 200ms;
        updates.limits.overall = 600ms;
        qsizetype requestsWhenThePortWasMade = -1;
        test.platform.newSerialPort = [&] {
            requestsWhenThePortWasMade = server.requests().size();
            return std::make_unique<RecordingSerialPort>(test.line, test.clock);
        };
        test.dialogs.clear();
        test.line.clear();

        start();

        // Qt asks once more when a server hangs up before answering.
        EXPECT_GE(requestsWhenThePortWasMade, 1) << "the check came first";
        EXPECT_TRUE(test.dialogs.messages().isEmpty());
        EXPECT_EQ(test.dialogs.modalCount(), 0);
        ASSERT_FALSE(test.line.commands.isEmpty());
        EXPECT_EQ(test.line.commands.first(), "M2");
        EXPECT_TRUE(window->Inited);
    }
}

} // namespace
