// The three command builders of the main window: each stores its part of the panel state and
// sends the matching command to the Kelvane.

#include "device/Module1.h"
#include "gui/AMonoff.h"
#include "gui/MatrixButtons.h"
#include "gui/PortZone.h"
#include "gui/PushableRadioButton.h"
#include "gui/Window1.h"
#include "protocol/KelvaneProtocol.h"

namespace {
// An empty code is stored as empty text, never as NULL.
QVariant text(const QString& value) {
    return value.isNull() ? QString(QLatin1String("")) : value;
}
} // namespace

void Window1::VCommand() {
    const QString zoneB = SplitZones ? ZoneB : ZoneA;
    mModule.TavrelDB->updateFirstRow(
        QStringLiteral("SELECT Monitor, Projector, ZoneA, ZoneB, AVSource, Split FROM Video"),
        {{QStringLiteral("Monitor"), text(Monitor)},
         {QStringLiteral("Projector"), text(Projector)},
         {QStringLiteral("ZoneA"), text(ZoneA)},
         {QStringLiteral("ZoneB"), text(zoneB)},
         {QStringLiteral("AVSource"), text(AVSource)},
         {QStringLiteral("Split"), SplitZones}});
    mModule.SystemWrite(KelvaneProtocol::video(Monitor, Projector, ZoneA, zoneB));
    mModule.FlushSerial();
}

void Window1::AudioMatrixConfig() {
    if (Inited && !AMonoff1->DontChangeOff) {
        QList<SettingsDatabase::Column> columns = {
            {QStringLiteral("AudioOn"), AMonoff1->AudioMatrixOn->Value()},
            {QStringLiteral("Amp"), text(AmpAudio->Selection)},
            {QStringLiteral("PC"), text(PCAudio->Selection)},
            {QStringLiteral("ZoneA"), text(ZoneAAudio->Selection)},
        };
        // Zone B's own choice is kept for the next split; while joined it only follows Zone A.
        if (SplitZones)
            columns.append({QStringLiteral("ZoneB"), text(ZoneBAudio->Selection)});
        mModule.TavrelDB->updateFirstRow(QStringLiteral("SELECT * FROM Audio"), columns);
    }
    mModule.SystemWrite(KelvaneProtocol::audio(AmpAudio->Selection, PCAudio->Selection,
                                               ZoneAAudio->Selection, ZoneBAudio->Selection));
}

void Window1::WritePortZones() {
    QList<SettingsDatabase::Column> columns;
    quint8 mask = 0;
    for (size_t i = 0; i < PortZones.size(); ++i) {
        columns.append({QStringLiteral("P%1").arg(i + 1), PortZones[i]->ZoneA->Value()});
        mask = static_cast<quint8>(mask + PortZones[i]->WVal);
    }
    mModule.TavrelDB->updateFirstRow(QStringLiteral("SELECT * FROM PortZone"), columns,
                                     SettingsDatabase::Ending::CommitOrRollbackOnly);
    mModule.SystemWrite(KelvaneProtocol::portZones(mask));
}
