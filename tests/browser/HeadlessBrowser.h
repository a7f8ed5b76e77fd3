#pragma once

#include <QHash>
#include <QJsonObject>
#include <QList>
#include <QProcess>
#include <QSize>
#include <QTemporaryDir>
#include <QWebSocket>
#include <memory>
#include <optional>

class BrowserPage;

// Debian's Chromium without a window, driven over its DevTools protocol: each call is one JSON
// message on a WebSocket, answered by the message that carries the same id. Calls wait in the
// event loop, so a server in the same process goes on answering the pages meanwhile.
class HeadlessBrowser {
public:
    HeadlessBrowser();
    ~HeadlessBrowser();
    HeadlessBrowser(const HeadlessBrowser&) = delete;
    HeadlessBrowser& operator=(const HeadlessBrowser&) = delete;

    // The browser to run: $TAVREL_CHROMIUM, else chromium on the PATH; empty when there is none.
    static QString executable();

    // Starts the browser with a profile of its own and connects to it; false, with
    // errorString(), when either fails.
    bool start();
    QString errorString() const { return mError; }

    // A new tab showing about:blank, `viewport` CSS pixels large, with touch input as a phone's;
    // in the browser context of that id when one is given (its own cookies and cache).
    std::unique_ptr<BrowserPage> newPage(QSize viewport, const QString& browserContext = {});

    // Sends a command, to a tab when `session` names one, and waits for its answer: the result,
    // or nothing on an error (errorString() says which).
    std::optional<QJsonObject> call(const QString& method, const QJsonObject& params = {},
                                    const QString& session = {});
    // Waits for an event of a tab that has not been taken yet; nothing after `limitMs`.
    std::optional<QJsonObject> takeEvent(const QString& session, const QString& method,
                                         int limitMs);
    // The uncaught script errors and console errors of a tab so far, one line each.
    QStringList scriptErrors(const QString& session) const;

private:
    void received(const QString& text);

    QProcess mProcess;
    QTemporaryDir mProfile;
    QWebSocket mSocket;
    int mLastId = 0;
    QHash<int, QJsonObject> mAnswers;
    // Events not taken yet, per tab.
    QHash<QString, QList<QJsonObject>> mEvents;
    QHash<QString, QStringList> mScriptErrors;
    QString mError;
};
