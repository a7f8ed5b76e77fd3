/*
 * Builds the panel's objects over the fixture's temporary data folder in dependency order, and
 * tears them down in the reverse order.
 */
#include "PanelFixture.h"

PanelFixture::PanelFixture() {
    // Nothing listens on this port: the start-up update check finds no server at once.
    updates.serverAddress = QStringLiteral("http://127.0.0.1:1/Tavrel_II_files");
}

PanelFixture::~PanelFixture() {
    stop();
}

void PanelFixture::start() {
    // Ends any earlier run first, so that two runs never exist at once.
    stop();
    session = std::make_unique<PanelSession>(test.platform);
    app = std::make_unique<ApplicationStart>(*session, dataHome.path());
    panel = std::make_unique<ControlPanel>(*session);
    window = std::make_unique<ControlPanelWindow>(*panel, pictures, updates);
    // If opening fails, the assertion returns from start, and the remote panel and the window are
    // never opened.
    ASSERT_TRUE(app->open());
    remote = std::make_unique<RemotePanelSetup>(*panel);
    window->setRemotePanel(remote->service());
    window->open();
    remote->service().start();
}

void PanelFixture::stop() {
    // The window goes first because it uses the remote panel's service. The session goes last
    // because the other objects are built on it.
    window.reset();
    remote.reset();
    panel.reset();
    app.reset();
    session.reset();
}

QString PanelFixture::settingsFile() const {
    return dataHome.filePath(QStringLiteral("Quillmere/Tavrel/Tavrel_Data.rsd"));
}
