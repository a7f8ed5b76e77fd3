/*
 * Starts a headless Chromium on its own profile, connects to its DevTools endpoint over a
 * WebSocket, and turns that asynchronous socket into blocking calls. Each command gets a fresh id.
 * received() files answers by id and other messages by session, and call() and takeEvent() pick
 * them up while they wait through waitUntil. Script exceptions and console errors are kept per
 * session, apart from other events, for scriptErrors(). start() has to succeed before newPage() or
 * call() can work; failures leave a message in mError and return false or nothing.
 */
#include "HeadlessBrowser.h"

#include "BrowserPage.h"
#include "EventWait.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QStandardPaths>
#include <unistd.h>

namespace {
// A cold start of the browser on a busy machine.
constexpr std::chrono::seconds kStartLimit{30};
// The longest any one call may take: waitFor() conditions stay well below it.
constexpr std::chrono::seconds kCallLimit{60};
// Caps each session's unread events, so a stream that is never taken cannot grow without end.
constexpr qsizetype kMostEventsKept = 1000;

// Uses the exception's description when it has one; otherwise it uses the details' text.
QString oneLine(const QJsonObject& details) {
    const QJsonObject exception = details.value(QLatin1String("exception")).toObject();
    const QString description = exception.value(QLatin1String("description")).toString();
    return description.isEmpty() ? details.value(QLatin1String("text")).toString() : description;
}
} // namespace

HeadlessBrowser::HeadlessBrowser() {
    // The socket is the context of the connection, so the lambda stops being called once that
    // member is destroyed.
    QObject::connect(&mSocket, &QWebSocket::textMessageReceived, &mSocket,
                     [this](const QString& text) { received(text); });
}

HeadlessBrowser::~HeadlessBrowser() {
    // Asks the browser to close first; the process then gets five seconds to end on its own before
    // it is killed.
    if (mSocket.state() == QAbstractSocket::ConnectedState) {
        call(QStringLiteral("Browser.close"));
        mSocket.close();
    }
    if (mProcess.state() != QProcess::NotRunning && !mProcess.waitForFinished(5000)) {
        mProcess.kill();
        mProcess.waitForFinished(5000);
    }
}

QString HeadlessBrowser::executable() {
    // TAVREL_CHROMIUM takes precedence over the search on PATH; an empty value counts as unset.
    const QString chosen = qEnvironmentVariable("TAVREL_CHROMIUM");
    return chosen.isEmpty() ? QStandardPaths::findExecutable(QStringLiteral("chromium")) : chosen;
}

bool HeadlessBrowser::start() {
    const QString program = executable();
    if (program.isEmpty()) {
        mError = QStringLiteral("chromium is not installed");
        return false;
    }
    // Port 0 lets the browser pick a free port, which it then writes to DevToolsActivePort in the
    // profile.
    QStringList arguments = {
        QStringLiteral("--headless"),
        QStringLiteral("--remote-debugging-port=0"),
        QStringLiteral("--user-data-dir=") + mProfile.path(),
        QStringLiteral("--no-first-run"),
        QStringLiteral("--no-default-browser-check"),
        QStringLiteral("--disable-gpu"),
        QStringLiteral("--disable-extensions"),
        QStringLiteral("--disable-background-networking"),
        QStringLiteral("--disable-component-update"),
        QStringLiteral("--disable-sync"),
        QStringLiteral("--password-store=basic"),
        QStringLiteral("--use-mock-keychain"),
        // Tabs behind others keep their timers and sockets going, as on twenty phones.
        QStringLiteral("--disable-background-timer-throttling"),
        QStringLiteral("--disable-renderer-backgrounding"),
        QStringLiteral("--disable-backgrounding-occluded-windows"),
        QStringLiteral("--renderer-process-limit=4"),
        // Containers often have a small /dev/shm, which the browser would otherwise fill.
        QStringLiteral("--disable-dev-shm-usage"),
    };
    // The browser's sandbox refuses to run as root, which containers and CI often are.
    if (geteuid() == 0)
        arguments << QStringLiteral("--no-sandbox");
    arguments << QStringLiteral("about:blank");
    mProcess.setStandardOutputFile(QProcess::nullDevice());
    // Standard error goes to a file in the profile, so that a failed start can quote its last 2000
    // bytes.
    mProcess.setStandardErrorFile(mProfile.filePath(QStringLiteral("stderr.log")));
    mProcess.start(program, arguments);
    if (!mProcess.waitForStarted()) {
        mError = program + QStringLiteral(": ") + mProcess.errorString();
        return false;
    }

    // The browser writes the port it chose, and its own address on it, into the profile.
    QStringList endpoint;
    // The file is read again on every check because it may exist before both lines are in it; the
    // wait also ends when the process quits, so a crash does not cost the full 30 seconds.
    const bool announced = waitUntil(
        [&] {
            QFile file(mProfile.filePath(QStringLiteral("DevToolsActivePort")));
            if (file.open(QIODevice::ReadOnly))
                endpoint = QString::fromLatin1(file.readAll()).split(QLatin1Char('\n'));
            return endpoint.size() >= 2 || mProcess.state() == QProcess::NotRunning;
        },
        kStartLimit);
    // announced is also true when the process stopped, so the number of lines read decides whether
    // an endpoint was found.
    if (!announced || endpoint.size() < 2) {
        QFile log(mProfile.filePath(QStringLiteral("stderr.log")));
        log.open(QIODevice::ReadOnly);
        mError = QStringLiteral("chromium did not open its DevTools port: ") +
                 QString::fromLocal8Bit(log.readAll().right(2000));
        return false;
    }
    mSocket.open(QUrl(QStringLiteral("ws://127.0.0.1:%1%2").arg(endpoint[0], endpoint[1])));
    if (!waitUntil([&] { return mSocket.state() == QAbstractSocket::ConnectedState; },
                   kStartLimit)) {
        mError = QStringLiteral("no connection to chromium's DevTools: ") + mSocket.errorString();
        return false;
    }
    return true;
}

std::unique_ptr<BrowserPage> HeadlessBrowser::newPage(QSize viewport,
                                                      const QString& browserContext) {
    // An empty browserContext leaves the tab in the default context; an id places it in that
    // context, which keeps its own cookies.
    QJsonObject blank{{"url", QStringLiteral("about:blank")}};
    if (!browserContext.isEmpty())
        blank.insert(QLatin1String("browserContextId"), browserContext);
    const auto target = call(QStringLiteral("Target.createTarget"), blank);
    if (!target)
        return nullptr;
    const QString targetId = target->value(QLatin1String("targetId")).toString();
    const auto attached =
        call(QStringLiteral("Target.attachToTarget"), {{"targetId", targetId}, {"flatten", true}});
    if (!attached)
        return nullptr;
    const QString session = attached->value(QLatin1String("sessionId")).toString();
    // The page is made before its setup, so that when setup fails its destructor closes the target
    // again.
    auto page = std::make_unique<BrowserPage>(*this, targetId, session);
    // Runtime.enable is what makes the browser send the exceptionThrown and consoleAPICalled
    // events kept as script errors; the metrics give a mobile viewport of the requested size at
    // scale 1.
    const bool ready = call(QStringLiteral("Page.enable"), {}, session) &&
                       call(QStringLiteral("Runtime.enable"), {}, session) &&
                       call(QStringLiteral("Emulation.setDeviceMetricsOverride"),
                            {{"width", viewport.width()},
                             {"height", viewport.height()},
                             {"deviceScaleFactor", 1},
                             {"mobile", true}},
                            session) &&
                       call(QStringLiteral("Emulation.setTouchEmulationEnabled"),
                            {{"enabled", true}, {"maxTouchPoints", 5}}, session);
    // The move is needed because the conditional operator would otherwise try to copy the
    // unique_ptr.
    return ready ? std::move(page) : nullptr;
}

std::optional<QJsonObject> HeadlessBrowser::call(const QString& method, const QJsonObject& params,
                                                 const QString& session) {
    if (mSocket.state() != QAbstractSocket::ConnectedState) {
        mError = method + QStringLiteral(": chromium is not connected");
        return std::nullopt;
    }
    // Ids start at 1 and only grow, so an answer cannot be taken for an earlier call's.
    const int id = ++mLastId;
    QJsonObject message{{"id", id}, {"method", method}, {"params", params}};
    if (!session.isEmpty())
        message.insert(QLatin1String("sessionId"), session);
    mSocket.sendTextMessage(
        QString::fromUtf8(QJsonDocument(message).toJson(QJsonDocument::Compact)));
    // The wait also ends when the socket drops, so a browser that has gone away is reported at
    // once instead of after 60 seconds.
    if (!waitUntil(
            [&] {
                return mAnswers.contains(id) || mSocket.state() != QAbstractSocket::ConnectedState;
            },
            kCallLimit)) {
        mError = method + QStringLiteral(": no answer from chromium");
        return std::nullopt;
    }
    // The socket dropped before this call's answer came.
    if (!mAnswers.contains(id)) {
        mError = method + QStringLiteral(": chromium went away");
        return std::nullopt;
    }
    // take() removes the answer, so it is handed out only once.
    const QJsonObject answer = mAnswers.take(id);
    if (answer.contains(QLatin1String("error"))) {
        mError = method + QStringLiteral(": ") +
                 answer.value(QLatin1String("error")).toObject().value("message").toString();
        return std::nullopt;
    }
    // A command without result fields gives an empty object, which still counts as success.
    return answer.value(QLatin1String("result")).toObject();
}

std::optional<QJsonObject> HeadlessBrowser::takeEvent(const QString& session, const QString& method,
                                                      int limitMs) {
    std::optional<QJsonObject> taken;
    waitUntil(
        [&] {
            // operator[] creates the session's list on first use.
            QList<QJsonObject>& events = mEvents[session];
            // The oldest matching event is taken, so events of one method come out in the order
            // they arrived.
            for (qsizetype i = 0; i < events.size(); ++i) {
                if (events[i].value(QLatin1String("method")).toString() == method) {
                    taken = events.takeAt(i).value(QLatin1String("params")).toObject();
                    return true;
                }
            }
            // With limitMs of 0 or less, the check reports success after one look, so the wait
            // returns at once whether or not an event was found.
            return limitMs <= 0;
        },
        std::chrono::milliseconds(limitMs));
    // Empty when no matching event arrived within the limit.
    return taken;
}

QStringList HeadlessBrowser::scriptErrors(const QString& session) const {
    // Errors are kept for the browser's whole life; reading them does not clear them.
    return mScriptErrors.value(session);
}

void HeadlessBrowser::received(const QString& text) {
    // A message that is not a JSON object becomes an empty object and is filed as an event with an
    // empty session and method.
    const QJsonObject message = QJsonDocument::fromJson(text.toUtf8()).object();
    // Answers to commands carry an id; events do not.
    if (message.contains(QLatin1String("id"))) {
        mAnswers.insert(message.value(QLatin1String("id")).toInt(), message);
        return;
    }
    const QString session = message.value(QLatin1String("sessionId")).toString();
    const QString method = message.value(QLatin1String("method")).toString();
    const QJsonObject params = message.value(QLatin1String("params")).toObject();
    if (method == QLatin1String("Runtime.exceptionThrown")) {
        mScriptErrors[session] << oneLine(
            params.value(QLatin1String("exceptionDetails")).toObject());
        return;
    }
    if (method == QLatin1String("Runtime.consoleAPICalled")) {
        if (params.value(QLatin1String("type")).toString() == QLatin1String("error")) {
            QStringList values;
            for (const QJsonValue& argument : params.value(QLatin1String("args")).toArray())
                values << argument.toObject().value(QLatin1String("value")).toVariant().toString();
            mScriptErrors[session] << values.join(QLatin1Char(' '));
        }
        return;
    }
    QList<QJsonObject>& events = mEvents[session];
    events.append(message);
    // When the 1001st event arrives, the oldest is dropped, so 1000 remain.
    if (events.size() > kMostEventsKept)
        events.removeFirst();
}
