// Display, zone, split, A/V source and scaler handlers of the main window.

#include "device/Module1.h"
#include "gui/IRControl.h"
#include "gui/MatrixButtons.h"
#include "gui/PushableBevel.h"
#include "gui/PushableRadioButton.h"
#include "gui/StatusContainer.h"
#include "gui/Window1.h"
#include "protocol/KelvaneProtocol.h"

#include <QLabel>

namespace {
// By Source: Dark, PC1 VGA, PC2 VGA, A/V input.
const std::array<QString, 4> kDisplayCodes = {QStringLiteral("5"), QStringLiteral("1"),
                                              QStringLiteral("2"), QStringLiteral("3")};

struct AVSourceButton {
    int number;       // what IR learning calls the source
    int deviceRow;    // the IR panel's device list row
    int deviceSource; // the source the device is told to feed the A/V input
};
// The buttons captioned AV2 and AV3 send each other's numbers: that is how the device is wired.
const std::array<AVSourceButton, 4> kAVSourceButtons = {{
    {1, 0, 1},
    {2, 1, 3},
    {3, 2, 2},
    {4, 3, 4},
}};

constexpr int kScalerRows = 4;

// The audio button that follows a source of a display while the matrix is off.
PushableRadioButton* follower(const MatrixButtons& selector, Window1::Source source) {
    switch (source) {
    case Window1::Source::Dark:
        return selector.Mute;
    case Window1::Source::PC1VGA:
        return selector.PC1;
    case Window1::Source::PC2VGA:
        return selector.PC2;
    case Window1::Source::AVIn:
        return selector.AV;
    }
    return nullptr;
}
} // namespace

void Window1::DisplayButton_Action(Display display, Source source) {
    DisplayColumn& group = column(display);
    PushableBevel* pressed = group.buttons[static_cast<size_t>(source)];
    if (!pressed->Value())
        return;
    for (PushableBevel* other : group.buttons) {
        if (other != pressed)
            other->setValue(false);
    }
    this->*group.code = kDisplayCodes[static_cast<size_t>(source)];
    VCommand();
    // The device forgets the A/V source when the A/V input is routed again; tell it once more.
    if (source == Source::AVIn)
        mModule.SystemWrite(AVSource.toUtf8());
    if (!AudioMatrix) {
        follower(*group.follower, source)->setValue(true);
        if (display == Display::ZoneA && !SplitZones)
            follower(*ZoneBAudio, source)->setValue(true);
    }
}

void Window1::ZoneADark_Action() {
    DisplayButton_Action(Display::ZoneA, Source::Dark);
}
void Window1::ZoneAPC1VGA_Action() {
    DisplayButton_Action(Display::ZoneA, Source::PC1VGA);
}
void Window1::ZoneAPC2VGA_Action() {
    DisplayButton_Action(Display::ZoneA, Source::PC2VGA);
}
void Window1::ZoneAAVIn_Action() {
    DisplayButton_Action(Display::ZoneA, Source::AVIn);
}
void Window1::ZoneBDark_Action() {
    DisplayButton_Action(Display::ZoneB, Source::Dark);
}
void Window1::ZoneBPC1VGA_Action() {
    DisplayButton_Action(Display::ZoneB, Source::PC1VGA);
}
void Window1::ZoneBPC2VGA_Action() {
    DisplayButton_Action(Display::ZoneB, Source::PC2VGA);
}
void Window1::ZoneBAVIn_Action() {
    DisplayButton_Action(Display::ZoneB, Source::AVIn);
}
void Window1::MonitorDark_Action() {
    DisplayButton_Action(Display::Monitor, Source::Dark);
}
void Window1::MonitorPC1VGA_Action() {
    DisplayButton_Action(Display::Monitor, Source::PC1VGA);
}
void Window1::MonitorPC2VGA_Action() {
    DisplayButton_Action(Display::Monitor, Source::PC2VGA);
}
void Window1::MonitorAVIn_Action() {
    DisplayButton_Action(Display::Monitor, Source::AVIn);
}
void Window1::ProjectorDark_Action() {
    DisplayButton_Action(Display::Projector, Source::Dark);
}
void Window1::ProjectorPC1VGA_Action() {
    DisplayButton_Action(Display::Projector, Source::PC1VGA);
}
void Window1::ProjectorPC2VGA_Action() {
    DisplayButton_Action(Display::Projector, Source::PC2VGA);
}
void Window1::ProjectorAVIn_Action() {
    DisplayButton_Action(Display::Projector, Source::AVIn);
}

void Window1::setZoneBColumnShown(bool shown) {
    ZoneBLabel->setVisible(shown);
    if (shown)
        ZoneBLabel->setEnabled(true);
    // The pressed states stay: split mode brings back the Zone B choice made before.
    for (PushableBevel* button : column(Display::ZoneB).buttons) {
        button->setVisible(shown);
        button->setEnabled(shown);
    }
}

void Window1::Split_Action() {
    if (Split->Value()) {
        Label10->setText(QStringLiteral("Zone A ---"));
        setZoneBColumnShown(true);
        StatusContainer1->SplitText->setVisible(true);
        SplitZones = true;
        VCommand();
        if (Inited) {
            if (const auto zoneB = mModule.TavrelDB->storedZoneBAudio()) {
                ZoneBAudio->Selection = *zoneB;
                SetAudio(ZoneBAudio);
            }
        }
    } else {
        Label10->setText(QStringLiteral("Broadcast"));
        setZoneBColumnShown(false);
        StatusContainer1->SplitText->setVisible(false);
        SplitZones = false;
        VCommand();
        ZoneBAudio->Selection = ZoneAAudio->Selection;
        SetAudio(ZoneBAudio);
    }
}

void Window1::AVSourceButton_Action(int index) {
    const AVSourceButton& source = kAVSourceButtons[static_cast<size_t>(index)];
    PushableBevel* button = mAVSources[static_cast<size_t>(index)];
    mModule.AVSourceNum = source.number;
    // While the device learns IR codes, the buttons only say whose remote control is taught;
    // the column shows the operator that source, pressed, until the next one is named.
    if (mModule.IRLearningMode) {
        mModule.AVButtonPressed = true;
        for (PushableBevel* each : mAVSources)
            each->setValue(each == button);
        return;
    }
    // The IR panel plays the codes of the source the operator last chose here.
    if (mModule.IRWinVisible)
        irControl()->Device->setCurrentIndex(source.deviceRow);
    if (!button->Value())
        return;
    for (PushableBevel* other : mAVSources) {
        if (other != button)
            other->setValue(false);
    }
    const QByteArray command = KelvaneProtocol::avSource(source.deviceSource);
    AVSource = QString::fromLatin1(command);
    mModule.SystemWrite(command);
    VCommand();
}

PushableBevel* Window1::avSourceButtonSending(const QString& command) const {
    for (size_t i = 0; i < kAVSourceButtons.size(); ++i) {
        if (command.toLatin1() == KelvaneProtocol::avSource(kAVSourceButtons[i].deviceSource))
            return mAVSources[i];
    }
    return nullptr;
}

void Window1::AV1Source_Action() {
    AVSourceButton_Action(0);
}
void Window1::AV2Source_Action() {
    AVSourceButton_Action(1);
}
void Window1::AV3Source_Action() {
    AVSourceButton_Action(2);
}
void Window1::AV4Source_Action() {
    AVSourceButton_Action(3);
}

void Window1::Scaler_Open() {
    for (const char* row : {"800 x 600", "1024 x 768", "1280 x 1024", "1440 x 900"})
        Scaler->addMenuRow(QString::fromLatin1(row));
}

void Window1::Scaler_Action() {
    const int row = Scaler->MenuValue();
    if (row >= 0 && row < kScalerRows)
        mModule.SystemWrite(KelvaneProtocol::resolution(row));
    mModule.settingsMessages->show(mModule.TavrelDB->storeScaler(row));
}
