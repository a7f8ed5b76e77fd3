/*
 * Keeps the list of stored scenes and moves the live panel to and from them. reload copies the
 * SceneStore listing into mScenes; currentState reads the panel into a SceneState; walkTowards
 * compares the panel with a target control by control, in a fixed order, either only looking or
 * clicking. Saving, renaming, removing and reordering check names and limits against mScenes, ask
 * the operator where needed, then write through SceneStore and pass the result to stored, which
 * shows any error and reloads. Import asks every question before its first write, then imports the
 * scenes, switches the serial port and recalls the device state, in that order.
 */
#include "model/ScenePanel.h"

#include "device/PanelSession.h"
#include "model/AudioPanel.h"
#include "model/ButtonControl.h"
#include "model/ChoiceControl.h"
#include "model/ControlPanel.h"
#include "model/IRPanel.h"
#include "model/PortZonePanel.h"
#include "model/SceneFile.h"
#include "model/VideoPanel.h"
#include "settings/SceneStore.h"

#include <QSaveFile>
#include <algorithm>
#include <utility>

namespace {
const QString kSaveTitle = QStringLiteral("Save Current as Scene");
const QString kImportTitle = QStringLiteral("Import Scenes");

// Projector, and any value outside the listed cases, gives the projector code.
QString displayCode(const RoutingRow& routing, VideoDisplay display) {
    switch (display) {
    case VideoDisplay::ZoneA:
        return routing.zoneA;
    case VideoDisplay::ZoneB:
        return routing.zoneB;
    case VideoDisplay::Monitor:
        return routing.monitor;
    case VideoDisplay::Projector:
        break;
    }
    return routing.projector;
}

// ZoneB, and any value outside the listed cases, gives Zone B's code.
QString audioCode(const AudioRow& audio, AudioOutput output) {
    switch (output) {
    case AudioOutput::Amp:
        return audio.amp;
    case AudioOutput::PC:
        return audio.pc;
    case AudioOutput::ZoneA:
        return audio.zoneA;
    case AudioOutput::ZoneB:
        break;
    }
    return audio.zoneB;
}

// Walks the panel towards a state in the recall order and gives each control whose state
// differs to `press`, at the moment it comes to it: a press may change what the next step finds
// (switching the matrix on brings back the stored choices). True when anything differed.
template <typename Press>
bool walkTowards(ControlPanel& panel, const SceneState& target, Press press) {
    // A reference, so each later comparison sees the panel as earlier presses left it.
    PanelProperties& now = panel.properties();
    VideoPanel& video = panel.video();
    AudioPanel& audio = panel.audio();
    PortZonePanel& ports = panel.ports();
    const RoutingRow& routing = target.routing;
    bool differed = false;
    // Under Looker nothing is pressed and only differed changes, which is how isCurrent uses the
    // same walk for comparing.
    const auto step = [&](auto& control) {
        differed = true;
        press(control);
    };

    // Split first: it decides whether Zone B has a column of its own to press.
    if (now.splitZones != routing.split)
        step(video.split());
    for (const VideoDisplay display : {VideoDisplay::ZoneA, VideoDisplay::ZoneB,
                                       VideoDisplay::Monitor, VideoDisplay::Projector}) {
        // Joined zones send Zone A's code to both; Zone B's own waits hidden for the next split.
        if (display == VideoDisplay::ZoneB && !routing.split)
            continue;
        const QString code = displayCode(routing, display);
        // A code with no source button is neither pressed nor counted as a difference.
        const auto source = VideoPanel::sourceOf(code);
        if (source && now.codeOf(display) != code)
            step(video.sourceButton(display, *source));
    }
    // After the displays: routing the A/V input sends the source the panel holds then.
    if (now.avSource != routing.avSource) {
        // An A/V source that no button sends is skipped the same way and does not count as a
        // difference.
        if (ButtonControl* button = video.avSourceButtonSending(routing.avSource))
            step(*button);
    }
    if (video.scaler().menuValue() != target.scaler) {
        differed = true;
        // The scaler is set by choosing a menu row, so press gets the row as well as the control.
        press(video.scaler(), target.scaler);
    }
    // The switch before the choices: On brings back the choices stored for it, and a choice
    // pressed while Off would switch the matrix on with those.
    if (now.audioMatrix != target.audio.on)
        step(target.audio.on ? audio.matrixOn() : audio.matrixOff());
    // With the target matrix off its stored choices are not compared, so two states differing only
    // in those count as the same.
    if (target.audio.on) {
        for (const AudioOutput output : AudioPanel::kOutputs) {
            // Joined, Zone B hears Zone A: pressing Zone A's choice sets both.
            if (output == AudioOutput::ZoneB && !routing.split)
                continue;
            const QString code = audioCode(target.audio, output);
            // A code with no matching choice is skipped and not counted as a difference.
            ChoiceControl* choice = audio.choiceFor(output, code);
            if (choice && audio.selection(output) != code)
                step(*choice);
        }
    }
    if (panel.microphoneOn().value() != target.microphone)
        step(target.microphone ? panel.microphoneOn() : panel.microphoneOff());
    // Each port is pressed on the zone it should be in; a port already there is left alone.
    for (int port = 0; port < PortZonePanel::kPorts; ++port) {
        const bool inZoneA = target.ports.inZoneA[static_cast<size_t>(port)];
        if (ports.zoneA(port).value() != inZoneA)
            step(inZoneA ? ports.zoneA(port) : ports.zoneB(port));
    }
    return differed;
}

// The press used by recalls: clicks each control, and picks the scaler's menu row.
struct Clicker {
    void operator()(ButtonControl& button) const { button.click(); }
    void operator()(ChoiceControl& choice) const { choice.click(); }
    void operator()(ButtonControl& scaler, int row) const { scaler.chooseMenuRow(row); }
};

// The press used by isCurrent: does nothing, so the walk only reports whether anything differs.
struct Looker {
    void operator()(ButtonControl&) const {}
    void operator()(ChoiceControl&) const {}
    void operator()(ButtonControl&, int) const {}
};
} // namespace

// The panel is the QObject parent, so this object is deleted with the panel it refers to.
ScenePanel::ScenePanel(ControlPanel& panel) : QObject(&panel), mPanel(panel) {}

// Any listing error is shown and the list is replaced in any case; pointers from find or
// findByName are not valid after this.
void ScenePanel::reload() {
    PanelSession& session = mPanel.session();
    SceneStore::Listing listing = session.settings->scenes().scenes();
    session.settingsMessages->show(listing.error);
    mScenes = std::move(listing.scenes);
    emit scenesChanged();
}

SceneState ScenePanel::currentState() const {
    const PanelProperties& now = mPanel.properties();
    const AudioPanel& audio = mPanel.audio();
    SceneState state;
    // The braces fill RoutingRow in its declaration order, so this list must follow that order;
    // the same holds for the AudioRow braces below.
    state.routing = {now.monitor, now.projector, now.zoneA,
                     now.zoneB,   now.avSource,  now.splitZones};
    state.scaler = mPanel.video().scaler().menuValue();
    state.microphone = mPanel.microphoneOn().value();
    state.audio = {now.audioMatrix, audio.selection(AudioOutput::Amp),
                   audio.selection(AudioOutput::PC), audio.selection(AudioOutput::ZoneA),
                   audio.selection(AudioOutput::ZoneB)};
    for (int port = 0; port < PortZonePanel::kPorts; ++port)
        state.ports.inZoneA[static_cast<size_t>(port)] = mPanel.ports().zoneA(port).value();
    return state;
}

bool ScenePanel::isCurrent(const SceneState& state) const {
    // True when the walk would press nothing, under the same skips as a real recall.
    return !walkTowards(mPanel, state, Looker{});
}

void ScenePanel::recallState(const SceneState& state) {
    // One operator step: the handlers below never run a second recall inside this one.
    if (mRecalling)
        return;
    mRecalling = true;
    emit recallingChanged(true);
    PanelSession& session = mPanel.session();
    {
        // The Batch lives for the walk and the serial flush, so the messages those raise are
        // gathered within it.
        const SettingsMessages::Batch oneMessageEach(*session.settingsMessages);
        walkTowards(mPanel, state, Clicker{});
        session.flushSerial();
    }
    mRecalling = false;
    emit recallingChanged(false);
}

// False for an unknown id, a damaged scene, IR learning mode, or a panel already in the scene's
// state; true only when a recall ran.
bool ScenePanel::recall(qint64 id) {
    const SceneRow* scene = find(id);
    if (!scene)
        return false;
    Dialogs& dialogs = mPanel.session().platform().dialogs;
    if (!scene->state) {
        dialogs.message(QStringLiteral("The scene \"%1\" cannot be recalled: it is damaged. %2")
                            .arg(scene->name, scene->damage));
        return false;
    }
    // A copy: the list may be read again while the recall runs.
    const SceneState target = *scene->state;
    if (!mayRecall() || isCurrent(target))
        return false;
    recallState(target);
    return true;
}

bool ScenePanel::mayRecall() const {
    // While the device learns IR codes the A/V source buttons only name a remote control.
    if (!mPanel.ir().isLearning())
        return true;
    mPanel.session().platform().dialogs.message(
        QStringLiteral("Leave IR learning mode before recalling a scene."));
    return false;
}

// Positions outside the list return false without any message.
bool ScenePanel::recallAt(int position) {
    if (position < 0 || position >= mScenes.size())
        return false;
    return recall(mScenes.at(position).id);
}

// The pointer is valid only until the next reload replaces mScenes.
const SceneRow* ScenePanel::find(qint64 id) const {
    const auto found = std::find_if(mScenes.begin(), mScenes.end(),
                                    [id](const SceneRow& scene) { return scene.id == id; });
    return found == mScenes.end() ? nullptr : &*found;
}

// Case is ignored, as in the scenes file checker, so "Stage" and "stage" are the same scene here.
const SceneRow* ScenePanel::findByName(const QString& name) const {
    const auto found = std::find_if(mScenes.begin(), mScenes.end(), [&name](const SceneRow& scene) {
        return scene.name.compare(name, Qt::CaseInsensitive) == 0;
    });
    return found == mScenes.end() ? nullptr : &*found;
}

// Reloads even after an error, so the list follows the store either way; true only when the store
// reported no error.
bool ScenePanel::stored(const std::optional<SettingsError>& error) {
    mPanel.session().settingsMessages->show(error);
    reload();
    return !error;
}

bool ScenePanel::saveCurrentAs(const QString& name) {
    Dialogs& dialogs = mPanel.session().platform().dialogs;
    if (const auto problem = SceneStore::nameProblem(name)) {
        dialogs.message(*problem);
        return false;
    }
    const SceneState state = currentState();
    if (const auto problem = SceneStore::stateProblem(state)) {
        dialogs.message(
            QStringLiteral("The panel does not hold a whole state to save yet: %1").arg(*problem));
        return false;
    }
    SceneStore store = mPanel.session().settings->scenes();
    // Replacing keeps the count the same, so the scene limit is checked only for a new name below.
    // No is the default answer.
    if (const SceneRow* same = findByName(name)) {
        const Dialogs::Answer answer = dialogs.question(
            kSaveTitle,
            QStringLiteral("A scene named \"%1\" exists already.\r\rReplace it with the current "
                           "state?")
                .arg(same->name),
            Dialogs::Answer::No);
        if (answer != Dialogs::Answer::Yes)
            return false;
        return stored(store.saveOver(same->id, state));
    }
    if (mScenes.size() >= SceneStore::kMostScenes) {
        dialogs.message(QStringLiteral("The panel keeps at most %1 scenes. Delete one in Manage "
                                       "Scenes before saving another.")
                            .arg(SceneStore::kMostScenes));
        return false;
    }
    return stored(store.add(name, state));
}

// Saves over by id without name checks; the id must be in the current list.
bool ScenePanel::saveCurrentOver(qint64 id) {
    if (!find(id))
        return false;
    const SceneState state = currentState();
    if (const auto problem = SceneStore::stateProblem(state)) {
        mPanel.session().platform().dialogs.message(
            QStringLiteral("The panel does not hold a whole state to save yet: %1").arg(*problem));
        return false;
    }
    return stored(mPanel.session().settings->scenes().saveOver(id, state));
}

bool ScenePanel::rename(qint64 id, const QString& name) {
    const SceneRow* scene = find(id);
    // An unchanged name returns false without writing; a change of case only, such as "stage" to
    // "Stage", passes below because findByName finds the scene itself.
    if (!scene || scene->name == name)
        return false;
    Dialogs& dialogs = mPanel.session().platform().dialogs;
    if (const auto problem = SceneStore::nameProblem(name)) {
        dialogs.message(*problem);
        return false;
    }
    const SceneRow* same = findByName(name);
    if (same && same->id != id) {
        dialogs.message(QStringLiteral("Another scene is named \"%1\" already.").arg(same->name));
        return false;
    }
    return stored(mPanel.session().settings->scenes().rename(id, name));
}

bool ScenePanel::remove(qint64 id) {
    if (!find(id))
        return false;
    return stored(mPanel.session().settings->scenes().remove(id));
}

// position is the wanted index in the current order: with ids [7, 9, 4], move(4, 0) finds from = 2
// and stores [4, 7, 9].
bool ScenePanel::move(qint64 id, int position) {
    QList<qint64> order;
    for (const SceneRow& scene : mScenes)
        order << scene.id;
    const qsizetype from = order.indexOf(id);
    if (from < 0 || position < 0 || position >= order.size() || position == from)
        return false;
    order.move(from, position);
    return stored(mPanel.session().settings->scenes().reorder(order));
}

namespace {
// The stored rows of the device state as a scene keeps them, or nothing while one is missing.
std::optional<SceneState> storedDeviceState(SettingsStore& settings) {
    const auto video = settings.video();
    const auto audio = settings.audio();
    const auto ports = settings.portZones();
    if (!video || !audio || !ports)
        return std::nullopt;
    SceneState state;
    state.routing = {video->monitor, video->projector, video->zoneA,
                     video->zoneB,   video->avSource,  video->split};
    state.scaler = video->scaler;
    state.microphone = video->microphone;
    state.audio = *audio;
    state.ports = *ports;
    return state;
}

// Without a location the zero-based index is shown counted from one: index 0 reads "number 1".
QString portName(const SceneFileContent::SerialPort& port) {
    return port.location.isEmpty() ? QStringLiteral("number %1").arg(port.index + 1)
                                   : port.location;
}
} // namespace

bool ScenePanel::exportTo(const QString& path, ExportParts parts) {
    PanelSession& session = mPanel.session();
    SceneFileContent content;
    int damaged = 0;
    // Damaged scenes have no state to write, so they are left out and counted for the message
    // after the export.
    for (const SceneRow& scene : mScenes) {
        if (scene.state)
            content.scenes.append({scene.name, *scene.state});
        else
            ++damaged;
    }
    if (parts.deviceState)
        content.deviceState = storedDeviceState(*session.settings);
    if (parts.serialPort) {
        content.serialPort = SceneFileContent::SerialPort{
            session.settings->serialPortIndex().value_or(0),
            session.settings->serialPortLocation().value_or(QString())};
    }
    Dialogs& dialogs = session.platform().dialogs;
    // QSaveFile writes to a temporary file and replaces the target only on commit, so a failed
    // export leaves an existing file as it was.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(SceneFile::write(content)) < 0 ||
        !file.commit()) {
        dialogs.message(QStringLiteral("The scenes could not be exported to %1.\r\r%2")
                            .arg(path, file.errorString()));
        return false;
    }
    // Shown only after a successful write, so the operator learns that the file is short by these
    // scenes.
    if (damaged > 0) {
        dialogs.message(QStringLiteral("The file holds every scene but the damaged ones (%1), "
                                       "which cannot be exported.")
                            .arg(damaged));
    }
    return true;
}

bool ScenePanel::importFrom(const QString& path) {
    PanelSession& session = mPanel.session();
    Dialogs& dialogs = session.platform().dialogs;
    const SceneFile::Reading reading = SceneFile::readFile(path);
    if (const auto* problem = std::get_if<SceneFile::Problem>(&reading)) {
        dialogs.message(
            QStringLiteral("The file was not imported; nothing has changed.\r\r%1\r\rFile: %2")
                .arg(problem->message(), path));
        return false;
    }
    const SceneFileContent& content = std::get<SceneFileContent>(reading);

    // Every question before the first change: Cancel anywhere leaves everything as it was.
    SceneStore::Import import;
    // The checker refuses names repeated within the file, so each file scene matches at most one
    // stored scene. No skips the file's scene and adds nothing for it.
    for (const auto& [name, state] : content.scenes) {
        const SceneRow* same = findByName(name);
        if (!same) {
            import.added.append({name, state});
            continue;
        }
        const Dialogs::Answer answer = dialogs.question(
            kImportTitle,
            QStringLiteral("A scene named \"%1\" exists already.\r\rReplace it with the one in the "
                           "file? No keeps the scene here and skips the file's.")
                .arg(same->name),
            Dialogs::Answer::No);
        if (answer == Dialogs::Answer::Cancel)
            return false;
        if (answer == Dialogs::Answer::Yes)
            import.replaced.append({same->id, state});
    }
    // Only added scenes raise the count, since replaced ones keep their place, so a file of scenes
    // that all match stored names always fits.
    const qsizetype total = mScenes.size() + import.added.size();
    if (total > SceneStore::kMostScenes) {
        dialogs.message(QStringLiteral("The file was not imported; nothing has changed.\r\rWith "
                                       "it the panel would keep %1 scenes, and it keeps at most "
                                       "%2.")
                            .arg(total)
                            .arg(SceneStore::kMostScenes));
        return false;
    }
    Dialogs::Answer portAnswer = Dialogs::Answer::No;
    if (content.serialPort) {
        portAnswer = dialogs.question(kImportTitle,
                                      QStringLiteral("The file names the serial port %1.\r\rUse "
                                                     "that port from now on?")
                                          .arg(portName(*content.serialPort)),
                                      Dialogs::Answer::No);
    }
    Dialogs::Answer stateAnswer = Dialogs::Answer::No;
    // The device state question is not asked once the port question was cancelled.
    if (content.deviceState && portAnswer != Dialogs::Answer::Cancel) {
        stateAnswer = dialogs.question(kImportTitle,
                                       QStringLiteral("The file holds a device state.\r\rPut the "
                                                      "panel and the device in that state now?"),
                                       Dialogs::Answer::No);
    }
    if (portAnswer == Dialogs::Answer::Cancel || stateAnswer == Dialogs::Answer::Cancel)
        return false;
    const bool takePort = portAnswer == Dialogs::Answer::Yes;
    const bool takeState = stateAnswer == Dialogs::Answer::Yes;

    // Scenes are written first; if that fails the port and the device state are left untouched.
    if (!stored(session.settings->scenes().importScenes(import)))
        return false;
    if (takePort)
        mPanel.useSerialPort(content.serialPort->index, content.serialPort->location);
    // When IR learning is on, mayRecall shows its message and the state is not recalled, yet the
    // scenes and port already taken stay and the import still returns true.
    if (takeState && mayRecall())
        recallState(*content.deviceState);
    return true;
}
