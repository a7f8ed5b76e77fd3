/*
 * Connects the panel model to the remote pages in both directions. The constructor ties every
 * listed control's change, the status highlight and the scene list to broadcastSoon, which gathers
 * the changes into one queued broadcastState. A joining page gets stateMessage at once. A page's
 * text goes through RemoteMessage::read, then run, then press, choose or recall; any refusal goes
 * back to that page alone as {"error": "..."}. mDesktopBusy is asked before any request acts.
 */
#include "remote/RemotePanelBridge.h"

#include "model/ButtonControl.h"
#include "model/ChoiceControl.h"
#include "model/ControlPanel.h"
#include "model/IRPanel.h"
#include "model/ScenePanel.h"
#include "model/StatusLine.h"
#include "model/TextControl.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <algorithm>

namespace {
QByteArray compact(const QJsonObject& object) {
    return QJsonDocument(object).toJson(QJsonDocument::Compact);
}

QString quoted(const QString& name) {
    return QLatin1Char('"') + name + QLatin1Char('"');
}
} // namespace

RemotePanelBridge::RemotePanelBridge(ControlPanel& panel, RemoteClients clients,
                                     std::function<bool()> desktopBusy, QObject* parent)
    : QObject(parent), mPanel(panel), mState(panel), mClients(std::move(clients)),
      mDesktopBusy(std::move(desktopBusy)) {
    // Each change of these controls, whatever caused it, schedules a broadcast.
    for (ButtonControl* button : mState.buttons())
        connect(button, &ButtonControl::changed, this, &RemotePanelBridge::broadcastSoon);
    for (ChoiceControl* choice : mState.choices())
        connect(choice, &ChoiceControl::changed, this, &RemotePanelBridge::broadcastSoon);
    for (TextControl* text : mState.texts())
        connect(text, &TextControl::changed, this, &RemotePanelBridge::broadcastSoon);
    connect(&panel.status(), &StatusLine::highlightChanged, this,
            &RemotePanelBridge::broadcastSoon);
    connect(&panel.scenes(), &ScenePanel::scenesChanged, this, &RemotePanelBridge::broadcastSoon);
}

QByteArray RemotePanelBridge::stateMessage() const {
    // Wraps the snapshot as compact JSON, e.g.
    // {"state":{"controls":{...},"headings":{...},"status":{...},"scenes":[...]}}.
    return compact({{QStringLiteral("state"), mState.toJson()}});
}

void RemotePanelBridge::clientJoined(int client) {
    // mPages serves only to skip broadcasting when no page is connected.
    mPages.insert(client);
    mClients.send(client, stateMessage());
}

void RemotePanelBridge::clientLeft(int client) {
    mPages.remove(client);
}

void RemotePanelBridge::messageReceived(int client, const QByteArray& message) {
    // A request that runs sends no reply here; any change it makes reaches every page through
    // broadcastSoon.
    if (const std::optional<QString> refusal = run(RemoteMessage::read(message)))
        mClients.send(client, compact({{QStringLiteral("error"), *refusal}}));
}

void RemotePanelBridge::broadcastSoon() {
    // A click changes many controls at once (a column, a selector, a heading): the pages get the
    // panel once it has settled, not every step on the way.
    if (mBroadcastDue)
        return;
    // The flag is set before queuing, so further changes in the same turn return early and add no
    // second broadcast.
    mBroadcastDue = true;
    // Queued, so broadcastState runs only after the current handler has returned to the event
    // loop, with the panel settled.
    QMetaObject::invokeMethod(this, &RemotePanelBridge::broadcastState, Qt::QueuedConnection);
}

void RemotePanelBridge::broadcastState() {
    // Cleared first, so a change made after this point schedules a fresh broadcast.
    mBroadcastDue = false;
    if (!mPages.isEmpty())
        mClients.broadcast(stateMessage());
}

std::optional<QString> RemotePanelBridge::run(const RemoteMessage::Reading& reading) {
    // Malformed text is refused with its own reason even while a dialog is open, since this check
    // comes before the busy check.
    if (const auto* error = std::get_if<RemoteMessage::Error>(&reading))
        return error->text;
    // A page's press behind an open question would act on a panel the operator is being asked
    // about; nor may it wait and run once the question is answered.
    if (mDesktopBusy())
        return QStringLiteral("The panel is asking the operator something; try again soon.");
    if (const auto* message = std::get_if<RemoteMessage::Press>(&reading))
        return press(message->control);
    if (const auto* message = std::get_if<RemoteMessage::Choose>(&reading))
        return choose(message->control, message->row);
    // Only Recall can reach this line, because the other three alternatives returned above.
    return recall(std::get<RemoteMessage::Recall>(reading).scene);
}

std::optional<QString> RemotePanelBridge::press(const QString& name) {
    // Choices are looked up before buttons and clicked with no visibility or enabled check; toJson
    // reports them as always visible and enabled.
    if (ChoiceControl* choice = mState.choice(name)) {
        choice->click();
        return std::nullopt;
    }
    ButtonControl* button = mState.button(name);
    if (!button)
        return QStringLiteral("The panel has no control %1.").arg(quoted(name));
    if (!button->isVisible())
        return QStringLiteral("%1 is hidden.").arg(quoted(name));
    if (!button->isEnabled())
        return QStringLiteral("%1 cannot be used now.").arg(quoted(name));
    // In the window a button with a menu only opens its menu.
    if (!button->menuRows().isEmpty())
        return QStringLiteral("%1 is used by choosing a row of its menu.").arg(quoted(name));
    button->click();
    return std::nullopt;
}

std::optional<QString> RemotePanelBridge::choose(const QString& name, int row) {
    ButtonControl* button = mState.button(name);
    // Separates an unknown name from a choice, which exists but has no menu.
    if (!button && !mState.choice(name))
        return QStringLiteral("The panel has no control %1.").arg(quoted(name));
    if (!button || button->menuRows().isEmpty())
        return QStringLiteral("%1 has no menu.").arg(quoted(name));
    if (!button->isVisible())
        return QStringLiteral("%1 is hidden.").arg(quoted(name));
    if (!button->isEnabled())
        return QStringLiteral("%1 cannot be used now.").arg(quoted(name));
    // The reader already keeps row from 0 to 3; this applies the button's own count, e.g. with 2
    // rows, row 2 or 3 is refused.
    if (row >= button->menuRows().size())
        return QStringLiteral("%1 has no row %2.").arg(quoted(name)).arg(row);
    button->chooseMenuRow(row);
    return std::nullopt;
}

std::optional<QString> RemotePanelBridge::recall(qint64 scene) {
    const QList<SceneRow>& scenes = mPanel.scenes().scenes();
    // Linear search by id; the first row with a matching id is used.
    const auto found = std::find_if(scenes.begin(), scenes.end(),
                                    [scene](const SceneRow& row) { return row.id == scene; });
    if (found == scenes.end())
        return QStringLiteral("There is no scene %1.").arg(scene);
    // The desktop would tell the operator why in a message box; the page's user is elsewhere.
    if (!found->state)
        return QStringLiteral("The scene %1 is damaged: %2")
            .arg(quoted(found->name), found->damage);
    // Checked after the damage check, so a damaged scene reports its damage even during IR
    // learning.
    if (mPanel.ir().isLearning())
        return QStringLiteral("The panel is learning IR codes; a scene can be recalled once it "
                              "has left learning mode.");
    mPanel.scenes().recall(scene);
    return std::nullopt;
}
