/*
 * Connects to the X server, follows the mapping of top-level windows, reads window sizes and
 * drives the pointer through the XTEST FakeInput request built by hand. open() must succeed first:
 * it sets the connection and root that every other call uses, and subscribes the root to
 * substructure events. waitForMap reads those events and drain discards them. press turns window
 * coordinates into root coordinates, moves the pointer there and holds button 1, and release lets
 * it go.
 */
#include "XDisplay.h"

#include <poll.h>
#include <xcb/xcbext.h>

namespace {
// The XTEST extension, spoken directly: its one request we need is FakeInput, which libxcb's
// own XTEST binding would send the same way.
xcb_extension_t xtestExtension = {"XTEST", 0};
constexpr uint8_t kFakeInput = 2;

struct FakeInputRequest {
    uint8_t majorOpcode;
    uint8_t minorOpcode;
    uint16_t length;
    uint8_t type;
    uint8_t detail;
    uint16_t pad0;
    uint32_t time;
    xcb_window_t root;
    uint32_t pad1[2];
    int16_t rootX;
    int16_t rootY;
    uint32_t pad2;
    uint16_t pad3;
    uint8_t pad4;
    uint8_t deviceId;
};
// FakeInput is 36 bytes on the wire. majorOpcode and length stay zero here, because
// xcb_send_request fills them in from the extension and the part sizes.
static_assert(sizeof(FakeInputRequest) == 36);
} // namespace

XDisplay::~XDisplay() {
    if (mConnection)
        xcb_disconnect(mConnection);
}

bool XDisplay::open() {
    mConnection = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(mConnection)) {
        mError = QStringLiteral("cannot connect to the X server named by DISPLAY");
        return false;
    }
    const xcb_query_extension_reply_t* xtest = xcb_get_extension_data(mConnection, &xtestExtension);
    if (!xtest || !xtest->present) {
        mError = QStringLiteral("the X server has no XTEST extension");
        return false;
    }
    // Only the first screen's root is watched.
    mRoot = xcb_setup_roots_iterator(xcb_get_setup(mConnection)).data->root;
    // With no window manager, every top-level window is a child of the root: its MapNotify
    // comes here the moment the server shows it.
    const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_change_window_attributes(mConnection, mRoot, XCB_CW_EVENT_MASK, &mask);
    // Flushed so the event mask is in force before any program is started.
    xcb_flush(mConnection);
    return true;
}

std::optional<XDisplay::Mapped> XDisplay::waitForMap(std::chrono::milliseconds timeout) {
    const auto end = std::chrono::steady_clock::now() + timeout;
    for (;;) {
        while (xcb_generic_event_t* event = xcb_poll_for_event(mConnection)) {
            // The time is taken when the event is dequeued, so it can trail the server's map by
            // however long the event sat queued.
            const auto at = std::chrono::steady_clock::now();
            std::optional<Mapped> mapped;
            // The 0x7f mask drops the bit that marks an event sent with SendEvent.
            if ((event->response_type & 0x7f) == XCB_MAP_NOTIFY) {
                const auto* map = reinterpret_cast<xcb_map_notify_event_t*>(event);
                // Override-redirect windows, such as popups, are passed over.
                if (!map->override_redirect)
                    mapped = Mapped{map->window, at};
            }
            free(event);
            if (mapped)
                return mapped;
        }
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            end - std::chrono::steady_clock::now());
        // left rounds down, so under 1 ms remaining ends the wait.
        if (left.count() <= 0)
            return std::nullopt;
        // After poll wakes for readable data or for the time left, the loop drains the queue
        // again.
        pollfd fd{xcb_get_file_descriptor(mConnection), POLLIN, 0};
        ::poll(&fd, 1, static_cast<int>(left.count()));
    }
}

void XDisplay::drain() {
    while (xcb_generic_event_t* event = xcb_poll_for_event(mConnection))
        free(event);
}

XDisplay::Size XDisplay::size(xcb_window_t window) {
    xcb_get_geometry_reply_t* reply =
        xcb_get_geometry_reply(mConnection, xcb_get_geometry(mConnection, window), nullptr);
    // {0, 0} stands for a failed geometry request.
    Size result{0, 0};
    if (reply) {
        result = {reply->width, reply->height};
        free(reply);
    }
    return result;
}

void XDisplay::press(xcb_window_t window, int x, int y) {
    xcb_translate_coordinates_reply_t* reply = xcb_translate_coordinates_reply(
        mConnection,
        xcb_translate_coordinates(mConnection, window, mRoot, static_cast<int16_t>(x),
                                  static_cast<int16_t>(y)),
        nullptr);
    // Without a translation, neither the motion nor the press is sent.
    if (!reply)
        return;
    fakeInput(XCB_MOTION_NOTIFY, 0, reply->dst_x, reply->dst_y);
    // The press happens where the motion left the pointer; its coordinates are not used.
    fakeInput(XCB_BUTTON_PRESS, 1, 0, 0);
    free(reply);
    xcb_flush(mConnection);
}

void XDisplay::release() {
    fakeInput(XCB_BUTTON_RELEASE, 1, 0, 0);
    xcb_flush(mConnection);
}

void XDisplay::fakeInput(uint8_t type, uint8_t detail, int16_t x, int16_t y) {
    FakeInputRequest request{};
    request.type = type;
    request.detail = detail;
    request.root = mRoot;
    request.rootX = x;
    request.rootY = y;
    // Entries 0 and 1 are left for libxcb, which needs two spare entries before the parts it is
    // given.
    iovec parts[4];
    parts[2].iov_base = &request;
    parts[2].iov_len = sizeof request;
    parts[3].iov_base = nullptr;
    parts[3].iov_len = 0;
    // Two parts (the request and an empty pad part), sent as a void request with no reply
    // expected.
    xcb_protocol_request_t protocol{2, &xtestExtension, kFakeInput, 1};
    xcb_send_request(mConnection, 0, parts + 2, &protocol);
}
