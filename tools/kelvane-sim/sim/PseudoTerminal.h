#pragma once

#include <QString>

// The far end of the panel's serial line: a pseudo-terminal whose slave side is published as a
// link in the simulator's port folder, where the panel lists it among its ports.
//
// The simulator keeps its own descriptor of the slave side open for its whole life. Without it
// the master would see a hang-up (and EIO on read) every time the panel closes the port.
class PseudoTerminal {
public:
    PseudoTerminal() = default;
    // Removes the link (if still ours) and closes both sides.
    ~PseudoTerminal();
    PseudoTerminal(const PseudoTerminal&) = delete;
    PseudoTerminal& operator=(const PseudoTerminal&) = delete;

    // Opens the pseudo-terminal and publishes `folder`/`name` pointing to its slave side. The
    // folder is made (mode 0700) when missing and refused when it is not private to the user.
    // A link left behind by a simulator that is gone is replaced; one whose simulator still
    // runs is not. On failure errorString() says why.
    bool open(const QString& folder, const QString& name);
    void removeLink();
    // Lets the port be opened again after a panel that took it for exclusive use (as serial
    // port libraries do) has died without giving it back. Since the simulator itself keeps the
    // terminal open, the exclusive mode would otherwise outlive that panel, and every later
    // open would fail as busy until the simulator restarts.
    void releaseExclusiveUse();

    int masterFd() const { return mMaster; }
    QString slavePath() const { return mSlavePath; }
    QString linkPath() const { return mLinkPath; }
    QString errorString() const { return mError; }

private:
    bool openTerminal();
    bool publishLink(const QString& folder, const QString& name);
    bool fail(const QString& error);

    int mMaster = -1;
    int mSlave = -1;
    QString mSlavePath;
    QString mLinkPath;
    bool mLinkPublished = false;
    QString mError;
};
