#include "gui/AMonoff.h"

#include "device/Module1.h"
#include "gui/MatrixButtons.h"
#include "gui/PushableRadioButton.h"
#include "gui/Window1.h"

namespace {
// The audio button that follows a video code: dark (and "4") mutes.
PushableRadioButton* followerOf(const MatrixButtons& selector, const QString& videoCode) {
    if (videoCode == QLatin1String("5"))
        return selector.Mute;
    return selector.buttonFor(videoCode);
}

void pushFollower(MatrixButtons& selector, const QString& videoCode) {
    if (PushableRadioButton* button = followerOf(selector, videoCode))
        button->Push();
}
} // namespace

AMonoff::AMonoff(Window1& owner, QWidget* parent)
    : ElasticContainerControl(QSize(51, 45), parent),
      AudioMatrixOn(new PushableRadioButton(QStringLiteral("On"), this)),
      AudioMatrixOff(new PushableRadioButton(QStringLiteral("Off"), this)), mOwner(owner) {
    AudioMatrixOn->setObjectName(QStringLiteral("AudioMatrixOn"));
    AudioMatrixOff->setObjectName(QStringLiteral("AudioMatrixOff"));
    AudioMatrixOn->setGeometry(0, 0, 51, 20);
    AudioMatrixOff->setGeometry(0, 25, 51, 20);
    AudioMatrixOff->setValue(true);
    connect(AudioMatrixOn, &PushableRadioButton::Action, this, &AMonoff::AudioMatrixOn_Action);
    connect(AudioMatrixOff, &PushableRadioButton::Action, this, &AMonoff::AudioMatrixOff_Action);
}

void AMonoff::AudioMatrixOn_Action() {
    if (!AudioMatrixOn->Value())
        return;
    DontChangeOff = false;
    mOwner.AudioMatrix = true;
    emit MatrixTurnedOn(this);
}

void AMonoff::AudioMatrixOff_Action() {
    if (!AudioMatrixOff->Value())
        return;
    // Protect the stored choices before the first push, so that the selectors' handlers
    // neither store nor switch the matrix back on.
    DontChangeOff = true;
    pushFollower(*mOwner.AmpAudio, mOwner.Monitor);
    pushFollower(*mOwner.PCAudio, mOwner.Projector);
    pushFollower(*mOwner.ZoneAAudio, mOwner.ZoneA);
    if (mOwner.SplitZones) {
        pushFollower(*mOwner.ZoneBAudio, mOwner.ZoneB);
    } else if (PushableRadioButton* zoneB = followerOf(*mOwner.ZoneBAudio, mOwner.ZoneB)) {
        const PushableRadioButton* zoneA = followerOf(*mOwner.ZoneAAudio, mOwner.ZoneB);
        zoneB->setValue(zoneA->Value());
    }
    mOwner.AudioMatrix = false;
    // Off is the operator's choice too: keep it for the next start. Only the mode is stored;
    // the choices made for On stay as they were, so that On brings them back.
    if (mOwner.Inited)
        mOwner.module().settingsMessages->show(mOwner.module().TavrelDB->storeAudioOff());
}
