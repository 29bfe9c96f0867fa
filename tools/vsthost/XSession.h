#pragma once

#include <string>
#include <vector>

namespace zb
{

// What a Linux host sets up in its process before it loads a plug-in that
// shows an editor.
//
// - Xlib for threads: the plug-in's framework and the host's GUI thread each
//   have an X connection, used from more than one thread over time.
// - An X error handler. Xlib's default one ends the process on any X error,
//   and a plug-in (unlike a stand-alone JUCE application) installs none. This
//   one keeps a log instead, so that tests can require there were no errors.
//   It is process-wide and serves every connection, the plug-in's included;
//   it may run on any thread, and the log is guarded by a mutex.
// - The window-manager atoms. On a desktop the window manager and the host's
//   toolkit created them long before any plug-in loads; on a bare X server
//   (Xvfb) nobody has, and JUCE 7, which looks them up without creating them,
//   would then send requests naming no atom. A connection held open for the
//   life of the process keeps the server from resetting and dropping them.
class XSession
{
public:
    // Call before the first plug-in is loaded; later calls do nothing. False,
    // with a reason, when there is no X display.
    static bool prepare (std::string& error);

    static int errorCount();
    static std::vector<std::string> errors();
};

} // namespace zb
