/*
 * Installs a process-wide Xlib error handler that logs messages instead of ending the process, and
 * opens one X connection that is never closed. prepare does its setup once through call_once;
 * errorCount and errors read the log under the same mutex the handler writes with.
 */
#include "tools/vsthost/XSession.h"

#include <cstdlib>
#include <mutex>

#include <X11/Xlib.h>

namespace zb
{

namespace
{
    // Shared by the handler, which may run on any thread, and the readers below.
    std::mutex logLock;
    std::vector<std::string> loggedErrors;

    int recordError (Display* display, XErrorEvent* event)
    {
        // Zero-filled, with one byte held back, so the text stays terminated even when
        // XGetErrorText truncates it.
        char text[256] = {};
        XGetErrorText (display, event->error_code, text, sizeof (text) - 1);
        const std::string message = std::string (text) + " (request " + std::to_string ((int) event->request_code)
                                  + "." + std::to_string ((int) event->minor_code) + ", resource "
                                  + std::to_string ((unsigned long) event->resourceid) + ")";

        std::lock_guard<std::mutex> lock (logLock);

        // A flood of errors must not exhaust memory: the first ones tell the story.
        if (loggedErrors.size() < 1000)
            loggedErrors.push_back (message);

        return 0;
    }

    // The atoms JUCE 7 looks up without creating them.
    const char* const desktopAtoms[] = {
        "WM_PROTOCOLS", "WM_TAKE_FOCUS", "WM_DELETE_WINDOW", "WM_CHANGE_STATE", "WM_STATE",
        "_NET_WM_PING", "_NET_WM_WINDOW_TYPE", "_NET_WM_STATE", "_NET_WM_STATE_HIDDEN",
        "_NET_WM_STATE_FULLSCREEN", "_NET_FRAME_EXTENTS",
    };
}

bool XSession::prepare (std::string& error)
{
    // Kept static so that later calls return the first call's outcome without trying again.
    static std::once_flag once;
    static Display* keeper = nullptr;
    static std::string startError;

    std::call_once (once, []
    {
        // XInitThreads must come before any other Xlib call in the process.
        XInitThreads();
        XSetErrorHandler (recordError);
        keeper = XOpenDisplay (nullptr);

        if (keeper == nullptr)
        {
            const char* name = std::getenv ("DISPLAY");
            startError = name != nullptr && *name != 0 ? std::string ("cannot open the X display ") + name
                                                       : std::string ("no X display (DISPLAY is not set; try xvfb-run)");
            return;
        }

        // With False the server creates each atom that does not exist yet.
        for (const char* name : desktopAtoms)
            XInternAtom (keeper, name, False);

        // Waits until the server has handled every intern request.
        XSync (keeper, False);
    });

    error = startError;
    return keeper != nullptr;
}

int XSession::errorCount()
{
    std::lock_guard<std::mutex> lock (logLock);
    return (int) loggedErrors.size();
}

std::vector<std::string> XSession::errors()
{
    std::lock_guard<std::mutex> lock (logLock);
    return loggedErrors;
}

} // namespace zb
