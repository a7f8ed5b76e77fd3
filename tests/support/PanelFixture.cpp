#include "PanelFixture.h"

PanelFixture::PanelFixture() = default;

PanelFixture::~PanelFixture() {
    stop();
}

void PanelFixture::start() {
    stop();
    module = std::make_unique<Module1>(test.platform);
    app = std::make_unique<Tavrel>(*module, dataHome.path());
    window = std::make_unique<Window1>(*module, pictures);
    ASSERT_TRUE(app->Event_Open());
    window->Event_Open();
}

void PanelFixture::stop() {
    window.reset();
    app.reset();
    module.reset();
}

QString PanelFixture::settingsFile() const {
    return dataHome.filePath(QStringLiteral("Quillmere/Tavrel/Tavrel_Data.rsd"));
}
