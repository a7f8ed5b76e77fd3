#include "settings/SceneStore.h"

#include "settings/SettingsDatabase.h"
#include "settings/SettingsSchema.h"

#include <QVariant>

namespace {
const SettingsSchema::ColumnRule& sceneRule(const QString& column) {
    for (const SettingsSchema::ColumnRule& each : SettingsSchema::kScenes.columns) {
        if (each.name == column)
            return each;
    }
    Q_UNREACHABLE();
}

// Every value of a state under the column that keeps it.
QList<std::pair<QString, QVariant>> columnsOf(const SceneState& state) {
    QList<std::pair<QString, QVariant>> columns = {
        {QStringLiteral("Monitor"), state.routing.monitor},
        {QStringLiteral("Projector"), state.routing.projector},
        {QStringLiteral("ZoneA"), state.routing.zoneA},
        {QStringLiteral("ZoneB"), state.routing.zoneB},
        {QStringLiteral("AVSource"), state.routing.avSource},
        {QStringLiteral("Split"), state.routing.split},
        {QStringLiteral("Scaler"), state.scaler},
        {QStringLiteral("Microphone"), state.microphone},
        {QStringLiteral("AudioOn"), state.audio.on},
        {QStringLiteral("Amp"), state.audio.amp},
        {QStringLiteral("PC"), state.audio.pc},
        {QStringLiteral("AudioZoneA"), state.audio.zoneA},
        {QStringLiteral("AudioZoneB"), state.audio.zoneB},
    };
    for (size_t i = 0; i < state.ports.inZoneA.size(); ++i)
        columns.append({QStringLiteral("P%1").arg(i + 1), state.ports.inZoneA[i]});
    return columns;
}
} // namespace

std::optional<QString> SceneStore::nameProblem(const QString& name) {
    const QList<uint> characters = name.toUcs4();
    if (characters.isEmpty() || name.trimmed().isEmpty())
        return QStringLiteral("A scene needs a name.");
    if (characters.size() > kLongestName)
        return QStringLiteral("A scene name has at most %1 characters.").arg(kLongestName);
    for (const uint character : characters) {
        if (!QChar::isPrint(static_cast<char32_t>(character)))
            return QStringLiteral("A scene name holds printable characters only.");
    }
    return std::nullopt;
}

std::optional<QString> SceneStore::stateProblem(const SceneState& state) {
    for (const auto& [column, value] : columnsOf(state)) {
        const SettingsSchema::ColumnRule& rule = sceneRule(column);
        if (!SettingsSchema::checked(rule, value))
            return QStringLiteral("%1 holds \"%2\", which is not %3.")
                .arg(column, value.toString(), SettingsSchema::describe(rule.values));
    }
    return std::nullopt;
}
