#pragma once

#include <QString>
#include <chrono>
#include <cstdint>
#include <optional>
#include <xcb/xcb.h>

// The X server the programs under measure show their windows on: it sees a top-level window
// appear the moment the server maps it, and clicks the mouse as a real device would (XTEST),
// so the panel needs no hooks of its own to be measured.
class XDisplay {
public:
    XDisplay() = default;
    XDisplay(const XDisplay&) = delete;
    XDisplay& operator=(const XDisplay&) = delete;
    ~XDisplay();

    bool open();
    QString errorString() const { return mError; }

    struct Mapped {
        xcb_window_t window;
        std::chrono::steady_clock::time_point at;
    };
    // The next top-level window mapped, or nothing after `timeout`.
    std::optional<Mapped> waitForMap(std::chrono::milliseconds timeout);
    // Forgets the windows mapped so far.
    void drain();

    struct Size {
        int width;
        int height;
    };
    Size size(xcb_window_t window);
    // Moves the pointer to (x, y) inside `window` and presses the left button there.
    void press(xcb_window_t window, int x, int y);
    // Lets the left button go where the pointer is.
    void release();

private:
    void fakeInput(uint8_t type, uint8_t detail, int16_t x, int16_t y);

    xcb_connection_t* mConnection = nullptr;
    xcb_window_t mRoot = 0;
    QString mError;
};
