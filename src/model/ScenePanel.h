#pragma once

#include "settings/SettingsError.h"
#include "settings/SettingsRows.h"

#include <QList>
#include <QObject>
#include <QString>
#include <optional>

class ControlPanel;

// The venue's usual set-ups, saved by name and recalled with one press. A recall presses the
// panel's own buttons, as the operator would, but only those whose state differs from the
// scene, in a fixed order: split, displays, A/V source, scaler, audio matrix switch and choices,
// microphone, port zones. Refusals and failures are told through the platform's dialogs.
class ScenePanel : public QObject {
    Q_OBJECT

public:
    struct ExportParts {
        bool deviceState = false;
        bool serialPort = false;
    };

    explicit ScenePanel(ControlPanel& panel);

    // The scenes as last read from the settings file, in the operator's order.
    const QList<SceneRow>& scenes() const { return mScenes; }
    // Reads them again from the settings file.
    void reload();

    // What the panel has sent, as a scene would keep it.
    SceneState currentState() const;
    // Whether recalling this state now would press nothing.
    bool isCurrent(const SceneState& state) const;
    bool isRecalling() const { return mRecalling; }

    // Each of these returns whether it changed anything.
    // The current state as a new scene; a name in use asks whether to replace that scene.
    bool saveCurrentAs(const QString& name);
    bool saveCurrentOver(qint64 id);
    bool rename(qint64 id, const QString& name);
    bool remove(qint64 id);
    // Moves the scene to this place in the order, 0 for the first.
    bool move(qint64 id, int position);
    bool recall(qint64 id);
    // The scene at this place in the order (the menu's Ctrl+1 is 0).
    bool recallAt(int position);
    // Presses the buttons that bring the panel to this state.
    void recallState(const SceneState& state);

    // The scenes and the chosen parts to one file.
    bool exportTo(const QString& path, ExportParts parts);
    // Checks the whole file first, then asks about every name in use, then takes it all.
    bool importFrom(const QString& path);

signals:
    void scenesChanged();
    void recallingChanged(bool recalling);

private:
    // False, telling the operator why, while a recall would not do what it says.
    bool mayRecall() const;
    const SceneRow* find(qint64 id) const;
    const SceneRow* findByName(const QString& name) const;
    // Shows a failed store's message and reads the scenes again; true when it was stored.
    bool stored(const std::optional<SettingsError>& error);

    ControlPanel& mPanel;
    QList<SceneRow> mScenes;
    bool mRecalling = false;
};
