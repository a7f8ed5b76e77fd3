/*
 * Decodes a byte stream with a new decoder into a new device and prints the state the device ends
 * in as one line, so that tests can compare it whole.
 */
#include "DeviceState.h"

#include "KelvaneDecoder.h"
#include "KelvaneDevice.h"

QString deviceStateAfter(const QByteArray& stream) {
    KelvaneDecoder decoder;
    KelvaneDevice device;
    device.applyAll(decoder.feed(stream));
    // Applies whatever finish() returns after feed()'s output, so that the device receives both
    // and in stream order.
    device.applyAll(decoder.finish());
    // A zero char marks a value the stream never set and prints as '-'.
    const auto code = [](char c) { return c ? QChar::fromLatin1(c) : QChar('-'); };
    QString video;
    for (auto display : {KelvaneDevice::Display::Monitor, KelvaneDevice::Display::Projector,
                         KelvaneDevice::Display::ZoneA, KelvaneDevice::Display::ZoneB})
        video += code(device.display(display));
    QString audio;
    for (auto output : {KelvaneDevice::AudioOutput::Amp, KelvaneDevice::AudioOutput::Pc,
                        KelvaneDevice::AudioOutput::ZoneA, KelvaneDevice::AudioOutput::ZoneB})
        audio += code(device.audio(output));
    // The mask may be absent; then it prints as "-", otherwise as its decimal number.
    const auto mask = device.portMask();
    return QStringLiteral("V%1 A%2 R%3 M%4 O%5 P%6")
        .arg(video, code(device.avSource()), code(device.resolution()), code(device.microphone()),
             audio, mask ? QString::number(*mask) : QStringLiteral("-"));
}
