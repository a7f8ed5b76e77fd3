/*
 * Builds the SQL statements and expected rows that audio tests store in the settings file and read
 * back, and drives the panel's restarts around them. Codes are given one character each, in the
 * column order Amp, PC, ZoneA, ZoneB; storeAudio is built on audioRow, so a stored row and an
 * expected row come out the same. startWith stores the statements on a throwaway start and then
 * restarts, so the tested start reads them from the file.
 */
#include "AudioPanelFixture.h"

#include "gui/AudioSelector.h"
#include "gui/ChoiceButton.h"

#include <QFile>
#include <QTest>

const QString AudioPanelFixture::kRefusal = QStringLiteral("the audio settings are locked");

QStringList AudioPanelFixture::audioRow(bool on, const char* codes) {
    QStringList row{on ? QStringLiteral("1") : QStringLiteral("0")};
    // Each character becomes its own column value; for example, on with "1444" gives {"1", "1",
    // "4", "4", "4"}.
    for (const QChar code : QString::fromLatin1(codes))
        row << QString(code);
    return row;
}

QString AudioPanelFixture::storeAudio(bool on, const char* codes) {
    const QStringList row = audioRow(on, codes);
    return QStringLiteral("UPDATE Audio SET AudioOn = %1, Amp = '%2', PC = '%3', ZoneA = '%4', "
                          "ZoneB = '%5'")
        .arg(row[0], row[1], row[2], row[3], row[4]);
}

QString AudioPanelFixture::storeVideo(const char* codes, bool split) {
    const QString c = QString::fromLatin1(codes);
    return QStringLiteral("UPDATE Video SET Monitor = '%1', Projector = '%2', ZoneA = '%3', "
                          "ZoneB = '%4', Split = %5")
        .arg(QString(c[0]), QString(c[1]), QString(c[2]), QString(c[3]),
             split ? QStringLiteral("1") : QStringLiteral("0"));
}

QString AudioPanelFixture::refuseAudioUpdates() {
    // The trigger aborts every update of the Audio row with kRefusal as its message, the text
    // tests then expect to see shown.
    return QStringLiteral("CREATE TRIGGER RefuseAudio BEFORE UPDATE ON Audio BEGIN "
                          "SELECT RAISE(ABORT, '%1'); END")
        .arg(kRefusal);
}

QList<QByteArray> AudioPanelFixture::times(int count, const char* command) {
    return QList<QByteArray>(count, QByteArray(command));
}

void AudioPanelFixture::startWith(const QStringList& statements) {
    stop();
    // Removing the file while stopped gives each startWith a new settings file.
    QFile::remove(settingsFile());
    start();
    editSettings(statements);
    restart();
}

void AudioPanelFixture::restart() {
    // Cleared before start() so that the line and the messages hold only what this start produces.
    test.line.clear();
    test.dialogs.clear();
    start();
    window->show();
}

void AudioPanelFixture::click(QAbstractButton* button) {
    // An ASSERT in a void helper returns from the helper only; the calling test goes on unless it
    // checks for a fatal failure.
    ASSERT_TRUE(button->isVisible());
    QTest::mouseClick(button, Qt::LeftButton);
}

ChoiceButton* AudioPanelFixture::choice(Selector selector, Choice button) const {
    // Two member pointers in a row: the selector picks the AudioSelector out of the window, then
    // the button picks the ChoiceButton out of that selector.
    return window.get()->*selector->*button;
}
