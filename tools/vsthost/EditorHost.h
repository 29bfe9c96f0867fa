#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <future>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "tools/vsthost/Screenshot.h"
#include "tools/vsthost/VstPlugin.h"

namespace zb
{

// Shows a plug-in's editor the way a Linux VST2 host does: an X11 window of
// the size effEditGetRect reports, effEditOpen with that window (the plug-in
// puts its own window inside it), effEditIdle about every 20 ms from the GUI
// thread, effEditClose before the window goes. It also plays the user: real
// pointer moves and clicks through XTest, and the window's pixels as the X
// server shows them.
//
// Threads: the host's GUI thread, started by the constructor, owns the X
// connection and makes every editor call, so while the editor is open it is
// the plug-in's message thread. Every public method may be called from any
// other thread: it hands its work to the GUI thread and waits for it. Call
// XSession::prepare before the plug-in is loaded.
class EditorHost
{
public:
    struct Rect
    {
        int x = 0, y = 0, width = 0, height = 0;
    };

    // Opens the X display named by DISPLAY and starts the GUI thread; throws
    // std::runtime_error when there is no display.
    explicit EditorHost (VstPlugin& plugin, int idleMilliseconds = 20);

    // Closes the editor if it is open, then stops the GUI thread.
    ~EditorHost();

    EditorHost (const EditorHost&) = delete;
    EditorHost& operator= (const EditorHost&) = delete;

    // effEditGetRect, a window of that size, effEditOpen with it. False, with
    // a reason, when the plug-in reports no size or refuses to open.
    bool open (std::string& error);
    void close();
    bool isOpen() const noexcept { return editorOpen.load(); }

    // The host removes the plug-in while its editor is open, as when a track
    // is deleted or a session closed with the plug-in's window showing:
    // closePlugin runs on the GUI thread and ends the plug-in (deleting the
    // VstPlugin sends effClose), then the host's window goes. No call reaches
    // the plug-in after that. The audio thread must have stopped before.
    void closePluginWhileOpen (const std::function<void()>& closePlugin);

    // What effEditGetRect reported at the last open.
    Rect reportedRect() const;

    // The host's window (position on the screen and size) and the plug-in's
    // windows inside it (positions relative to the host's window).
    Rect hostWindow();
    std::vector<Rect> pluginWindows();

    // Runs fn on the GUI thread between two idle calls, and waits for it: for
    // the opcodes a host sends from its GUI thread (programs, chunks).
    void call (const std::function<void()>& fn);

    // Waits until n more effEditIdle calls have returned; false after timeoutSeconds.
    bool waitIdles (int n, double timeoutSeconds = 10.0);
    std::int64_t idleCount() const noexcept { return idles.load(); }

    // The editor's pixels as the X server shows them.
    Screenshot screenshot();

    // Real pointer input in editor coordinates. The plug-in sees it at its
    // next idle call; click and drag wait for the idle calls between steps.
    void movePointer (int x, int y);
    void pressButton (int button = 1);
    void releaseButton (int button = 1);
    void click (int x, int y, int button = 1);
    void drag (int fromX, int fromY, int toX, int toY, int steps = 8);

    // Where the X server has the pointer, in editor coordinates, whether it is
    // over a window of the plug-in's, and whether any button is held.
    struct Pointer
    {
        int x = 0, y = 0;
        bool overPluginWindow = false;
        bool buttonHeld = false;
    };

    Pointer pointer();

    // Seconds from the effEditOpen call of the last open to the first idle
    // call after which the window showed something other than the host's
    // background; negative until then.
    double secondsToFirstPaint() const noexcept { return firstPaintSeconds.load(); }

    // Seconds of effEditOpen itself at the last open.
    double secondsInOpen() const noexcept { return openCallSeconds.load(); }

    // CPU time the GUI thread has used so far: the host's window work plus
    // everything the plug-in's message thread does while the editor is open.
    double guiCpuSeconds() const noexcept { return guiThreadCpuSeconds.load(); }

    // The host window's background: a colour no editor fills its whole area with.
    static constexpr std::uint32_t background = 0xffff00ff;

private:
    struct Connection;

    void run (std::string& startError, std::promise<void>& started);
    void post (std::function<void()> work, bool wait);
    void openOnGuiThread (std::string& error);
    void closeOnGuiThread();
    Screenshot grab();
    bool resizeHostWindow (int width, int height);
    void idle();

    VstPlugin& plugin;
    const std::chrono::milliseconds idleInterval;
    std::unique_ptr<Connection> x;
    std::thread thread;
    std::thread::id guiThreadId;

    std::mutex lock;
    std::condition_variable wake, idleDone;
    std::deque<std::function<void()>> work;
    bool quit = false;

    std::atomic<bool> editorOpen { false };
    bool pluginClosed = false;   // GUI thread; read by the destructor after it stopped
    std::atomic<std::int64_t> idles { 0 };
    std::atomic<double> firstPaintSeconds { -1.0 }, openCallSeconds { 0.0 }, guiThreadCpuSeconds { 0.0 };
    std::chrono::steady_clock::time_point openStarted;
    Rect reported;
};

} // namespace zb
