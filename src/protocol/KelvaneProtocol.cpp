#include "protocol/KelvaneProtocol.h"

namespace KelvaneProtocol {

namespace {
QByteArray withCodes(char family, std::initializer_list<const QString*> codes) {
    QByteArray command(1, family);
    for (const QString* code : codes)
        command += code->toUtf8();
    return command;
}

QByteArray withNumber(char family, int number) {
    return QByteArray(1, family) + QByteArray::number(number);
}

QByteArray infraRed(char action, int source, int key) {
    return QByteArray(1, kInfraRed) + action + QByteArray::number(source) +
           QByteArray::number(key, 16).toUpper();
}
} // namespace

QByteArray video(const QString& monitor, const QString& projector, const QString& zoneA,
                 const QString& zoneB) {
    return withCodes(kVideo, {&monitor, &projector, &zoneA, &zoneB});
}

QByteArray audio(const QString& amp, const QString& pc, const QString& zoneA,
                 const QString& zoneB) {
    return withCodes(kAudio, {&amp, &pc, &zoneA, &zoneB});
}

QByteArray avSource(int number) {
    return withNumber(kAVSource, number);
}

QByteArray resolution(int row) {
    return withNumber(kResolution, row + 1);
}

QByteArray microphone(bool on) {
    return withNumber(kMicrophone, on ? 1 : 2);
}

QByteArray portZones(quint8 mask) {
    QByteArray command(1, kPortZones);
    command.append(static_cast<char>(mask));
    return command;
}

QByteArray irPlay(int source, int key) {
    return infraRed('1', source, key);
}

QByteArray irLearn(int source, int key) {
    return infraRed('2', source, key);
}

} // namespace KelvaneProtocol
