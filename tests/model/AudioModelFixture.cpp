/*
 * Builds the SQL that audio tests run on the settings file and the rows they expect back, and
 * finds audio choices on the panel. storeAudio formats its statement from audioRow, so stored and
 * expected rows come from one conversion.
 */
#include "AudioModelFixture.h"

#include "model/AudioPanel.h"
#include "model/ChoiceControl.h"

const QString AudioModelFixture::kRefusal = QStringLiteral("the audio settings are locked");

QStringList AudioModelFixture::audioRow(bool on, const char* codes) {
    // Field 0 is the flag, then one field per code character: audioRow(true, "2314") gives 1, 2,
    // 3, 1, 4.
    QStringList row{on ? QStringLiteral("1") : QStringLiteral("0")};
    for (const QChar code : QString::fromLatin1(codes))
        row << QString(code);
    return row;
}

QString AudioModelFixture::storeAudio(bool on, const char* codes) {
    const QStringList row = audioRow(on, codes);
    // Reads row[0] to row[4], so codes needs at least four characters.
    return QStringLiteral("UPDATE Audio SET AudioOn = %1, Amp = '%2', PC = '%3', ZoneA = '%4', "
                          "ZoneB = '%5'")
        .arg(row[0], row[1], row[2], row[3], row[4]);
}

QString AudioModelFixture::storeVideo(const char* codes, bool split) {
    const QString c = QString::fromLatin1(codes);
    return QStringLiteral("UPDATE Video SET Monitor = '%1', Projector = '%2', ZoneA = '%3', "
                          "ZoneB = '%4', Split = %5")
        .arg(QString(c[0]), QString(c[1]), QString(c[2]), QString(c[3]),
             split ? QStringLiteral("1") : QStringLiteral("0"));
}

QString AudioModelFixture::refuseAudioUpdates() {
    // RAISE(ABORT) fails each later Audio update with kRefusal's text as the database's error.
    return QStringLiteral("CREATE TRIGGER RefuseAudio BEFORE UPDATE ON Audio BEGIN "
                          "SELECT RAISE(ABORT, '%1'); END")
        .arg(kRefusal);
}

ChoiceControl& AudioModelFixture::audioChoice(const QString& name) const {
    auto* choice = panel->audio().findChild<ChoiceControl*>(name);
    // qFatal ends the run, so a misspelt name stops the test instead of dereferencing null.
    if (!choice)
        qFatal("no audio choice %s", qPrintable(name));
    return *choice;
}
