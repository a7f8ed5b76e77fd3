// The main window's side of the audio matrix and the microphone.

#include "device/Module1.h"
#include "gui/AMonoff.h"
#include "gui/MatrixButtons.h"
#include "gui/PushableRadioButton.h"
#include "gui/Window1.h"
#include "protocol/KelvaneProtocol.h"

void Window1::SetAudio(MatrixButtons* selector) {
    if (PushableRadioButton* button = selector->buttonFor(selector->Selection))
        button->Push();
}

void Window1::LoadAudioSettings(bool fromMatrixOn) {
    const auto row = mModule.TavrelDB->audio();
    if (row) {
        if (!fromMatrixOn) {
            if (row->on)
                AMonoff1->AudioMatrixOn->Push();
            else
                AMonoff1->AudioMatrixOff->Push();
        }
        // Switched off, the outputs follow the video: the choices stored for On wait for On,
        // and the device must not be left playing them under a panel that shows Off.
        if (fromMatrixOn || !AMonoff1->AudioMatrixOff->Value()) {
            AmpAudio->Selection = row->amp;
            PCAudio->Selection = row->pc;
            ZoneAAudio->Selection = row->zoneA;
            ZoneBAudio->Selection = SplitZones ? row->zoneB : row->zoneA;
        }
        for (MatrixButtons* selector : {AmpAudio, PCAudio, ZoneAAudio, ZoneBAudio})
            SetAudio(selector);
        AudioMatrixConfig();
        return;
    }

    // No stored audio (the row went while the panel ran): the defaults of a new settings file,
    // with the switch on Off as the Off handler leaves it. Unprotected, the first default push
    // would switch the matrix on, whose load lands here again, without end.
    AMonoff1->AudioMatrixOff->setValue(true);
    AMonoff1->DontChangeOff = true;
    AmpAudio->PC1->Push();
    PCAudio->Mute->Push();
    ZoneAAudio->Mute->Push();
    ZoneBAudio->Mute->Push();
    AmpAudio->Selection = QStringLiteral("1");
    PCAudio->Selection = QStringLiteral("4");
    ZoneAAudio->Selection = QStringLiteral("4");
    ZoneBAudio->Selection = QStringLiteral("4");
    AudioMatrixConfig();
    ZoneB = ZoneA;
    for (size_t i = 0; i < ZoneBAudio->buttons().size(); ++i)
        ZoneBAudio->buttons()[i]->setValue(ZoneAAudio->buttons()[i]->Value());
}

void Window1::ZoneAAudio_AudioChange() {
    if (SplitZones)
        return;
    ZoneBAudio->Selection = ZoneAAudio->Selection;
    SetAudio(ZoneBAudio);
}

void Window1::AMonoff1_MatrixTurnedOn() {
    if (Inited)
        LoadAudioSettings(true);
}

void Window1::MicOn_Action() {
    if (MicOn->Value())
        mModule.SystemWrite(KelvaneProtocol::microphone(true));
    if (Inited)
        WriteMicValue(true);
}

void Window1::MicOff_Action() {
    if (MicOff->Value())
        mModule.SystemWrite(KelvaneProtocol::microphone(false));
    if (Inited)
        WriteMicValue(false);
}

void Window1::WriteMicValue(bool on) {
    mModule.settingsMessages->show(mModule.TavrelDB->storeMicrophone(on));
}
