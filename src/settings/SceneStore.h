#pragma once

#include "settings/SettingsError.h"
#include "settings/SettingsRows.h"

#include <QList>
#include <QString>
#include <QVariantList>
#include <functional>
#include <optional>
#include <utility>

class SettingsDatabase;

// The scenes table of the settings file: one row per scene, in the operator's order. The table
// is added to the file by the first scene saved; a file without it simply has no scenes. Rows
// are read as they are and never rewritten behind the operator's back: one that does not hold a
// valid state is listed as damaged, with the reason.
class SceneStore {
public:
    static constexpr int kMostScenes = 32;
    static constexpr int kLongestName = 40;

    explicit SceneStore(SettingsDatabase& db) : mDb(db) {}

    // What is wrong with a scene name, as a sentence for the operator, or nothing: a name has 1
    // to 40 printable characters and is not blank.
    static std::optional<QString> nameProblem(const QString& name);
    // What is wrong with a state, naming the field, or nothing when every value lies in its set.
    static std::optional<QString> stateProblem(const SceneState& state);

    struct Listing {
        QList<SceneRow> scenes;
        std::optional<SettingsError> error;
    };
    // Every scene in the operator's order, damaged ones included.
    Listing scenes();

    // A new scene after the others; makes the table when the file has none.
    [[nodiscard]] std::optional<SettingsError> add(const QString& name, const SceneState& state);
    // The state of a scene replaced, its name and place kept.
    [[nodiscard]] std::optional<SettingsError> saveOver(qint64 id, const SceneState& state);
    [[nodiscard]] std::optional<SettingsError> rename(qint64 id, const QString& name);
    [[nodiscard]] std::optional<SettingsError> remove(qint64 id);
    // The scenes in this order; any not named keep their order after them.
    [[nodiscard]] std::optional<SettingsError> reorder(const QList<qint64>& ids);

    // Scenes added after the others and scenes whose state is replaced, all in one transaction:
    // after a failure the table is as it was.
    struct Import {
        QList<std::pair<QString, SceneState>> added;
        QList<std::pair<qint64, SceneState>> replaced;
    };
    [[nodiscard]] std::optional<SettingsError> importScenes(const Import& import);

private:
    // Runs the steps in one transaction and commits, or rolls back and hands back the error.
    std::optional<SettingsError>
    inTransaction(const std::function<std::optional<SettingsError>()>& steps);
    std::optional<SettingsError> insert(const QString& name, const SceneState& state);
    std::optional<SettingsError> replace(qint64 id, const SceneState& state);
    // Runs a statement meant to change the one row of that id: changing none is an error.
    std::optional<SettingsError> changeOne(qint64 id, const QString& sql,
                                           const QVariantList& values);

    SettingsDatabase& mDb;
};
