/*
 * Hosts a plug-in editor in an X11 window that belongs to one GUI thread, which the constructor
 * starts and waits for. Other threads hand work to that thread through post. It queues a job under
 * the mutex and, when asked, blocks until the job has run, while calls already on the GUI thread
 * run inline. Between jobs the loop drains the host's X events and, at a fixed interval while the
 * editor is open, calls effEditIdle, counts the idles for waitIdles and times the first paint that
 * differs from the background. Window geometry, screenshots and XTest pointer input all run as
 * posted jobs, so Xlib is used from that thread alone.
 */
#include "tools/vsthost/EditorHost.h"
#include "tools/vsthost/XSession.h"

#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <stdexcept>

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>

namespace zb
{

namespace
{
    double threadCpuNow()
    {
        timespec t {};
        clock_gettime (CLOCK_THREAD_CPUTIME_ID, &t);
        return (double) t.tv_sec + (double) t.tv_nsec * 1e-9;
    }

    // Counts the zero bits below a mask's lowest set bit: 0xff00 gives 8, and a zero mask gives 0.
    int shiftOf (unsigned long mask)
    {
        int shift = 0;

        while (mask != 0 && (mask & 1) == 0)
        {
            mask >>= 1;
            ++shift;
        }

        return shift;
    }

    std::uint8_t channel (unsigned long pixel, unsigned long mask)
    {
        if (mask == 0)
            return 0;

        const auto value = (pixel & mask) >> shiftOf (mask);
        const auto top = mask >> shiftOf (mask);
        // Scales the field to 0..255 by its own maximum: the 5-bit mask 0xf800 has top 31, so 31
        // maps to 255 and 16 to 131.
        return (std::uint8_t) (value * 255 / top);
    }
}

// Everything of Xlib lives on the GUI thread.
struct EditorHost::Connection
{
    Display* display = nullptr;
    int screen = 0;
    Window root = 0;
    Window window = 0;
    bool hasXTest = false;
};

// The idle interval is at least 1, so a zero or negative request still paces the loop.
EditorHost::EditorHost (VstPlugin& p, int idleMilliseconds)
    : plugin (p), idleInterval (std::max (1, idleMilliseconds)), x (std::make_unique<Connection>())
{
    // Too late for the atoms if the plug-in is loaded already, but never too
    // late for the error handler.
    std::string startError;
    XSession::prepare (startError);
    // What prepare reports is dropped, and startError then carries only the GUI thread's failure
    // to open the display.
    startError.clear();

    std::promise<void> started;
    auto ready = started.get_future();
    // The lambda holds startError and started by reference; ready.wait keeps both alive until run
    // has set the promise, and run writes startError before setting it.
    thread = std::thread ([&] { run (startError, started); });
    ready.wait();

    if (! startError.empty())
    {
        // On failure run has already returned, so join finishes and no thread is left behind the
        // exception.
        thread.join();
        throw std::runtime_error (startError);
    }

    // Installed only once the GUI thread exists, since resizeHostWindow posts to it.
    plugin.onSizeWindow = [this] (int width, int height) { return resizeHostWindow (width, height); };
}

EditorHost::~EditorHost()
{
    // The editor closes through the live GUI thread first; after quit the loop still runs any
    // queued work, then exits and closes the display.
    close();

    {
        std::lock_guard<std::mutex> guard (lock);
        quit = true;
    }

    wake.notify_all();
    thread.join();

    if (! pluginClosed)
        plugin.onSizeWindow = nullptr;
}

void EditorHost::run (std::string& startError, std::promise<void>& started)
{
    // Set before the promise, so post can tell GUI-thread calls apart by the time the constructor
    // returns.
    guiThreadId = std::this_thread::get_id();
    const char* name = std::getenv ("DISPLAY");
    x->display = XOpenDisplay (nullptr);

    if (x->display == nullptr)
    {
        startError = name != nullptr && *name != 0 ? std::string ("cannot open the X display ") + name
                                                   : std::string ("no X display (DISPLAY is not set; try xvfb-run)");
        started.set_value();
        return;
    }

    x->screen = DefaultScreen (x->display);
    x->root = RootWindow (x->display, x->screen);
    int event = 0, error = 0, major = 0, minor = 0;
    x->hasXTest = XTestQueryExtension (x->display, &event, &error, &major, &minor) != 0;
    started.set_value();

    const double cpuAtStart = threadCpuNow();
    auto nextIdle = std::chrono::steady_clock::now();

    for (;;)
    {
        std::deque<std::function<void()>> jobs;

        {
            std::unique_lock<std::mutex> guard (lock);
            // Wakes for quit, new work or the next idle time, whichever comes first; quit ends the
            // loop only once the queue is empty, so no waiting poster is left blocked.
            wake.wait_until (guard, nextIdle, [this] { return quit || ! work.empty(); });

            if (quit && work.empty())
                break;

            // Jobs run outside the lock, so other threads can queue work while they run.
            jobs.swap (work);
        }

        for (auto& job : jobs)
            job();

        // The host's own events: nothing to do with them, but they must not pile up.
        while (XPending (x->display) > 0)
        {
            XEvent e;
            XNextEvent (x->display, &e);
        }

        const auto now = std::chrono::steady_clock::now();

        if (now >= nextIdle)
        {
            if (editorOpen.load())
                idle();

            // Idle calls keep their rhythm, but one that ran late is not followed by a burst.
            nextIdle = std::max (nextIdle + idleInterval, now);
        }

        guiThreadCpuSeconds.store (threadCpuNow() - cpuAtStart);
    }

    XCloseDisplay (x->display);
    x->display = nullptr;
}

void EditorHost::post (std::function<void()> job, bool wait)
{
    // Queuing and waiting on the GUI thread itself would deadlock, since only this thread empties
    // the queue.
    if (std::this_thread::get_id() == guiThreadId)
    {
        job();
        return;
    }

    if (! wait)
    {
        {
            std::lock_guard<std::mutex> guard (lock);
            work.push_back (std::move (job));
        }

        wake.notify_all();
        return;
    }

    std::promise<void> done;
    auto finished = done.get_future();

    {
        std::lock_guard<std::mutex> guard (lock);
        // job and done are captured by reference and stay valid because this call waits on
        // finished until the job has run.
        work.push_back ([&] { job(); done.set_value(); });
    }

    wake.notify_all();
    finished.wait();
}

void EditorHost::call (const std::function<void()>& fn)
{
    post (fn, true);
}

bool EditorHost::open (std::string& error)
{
    post ([&] { openOnGuiThread (error); }, true);
    // Also true when the editor was already open or the plug-in closed, since openOnGuiThread then
    // writes nothing to error.
    return error.empty();
}

void EditorHost::close()
{
    post ([this] { closeOnGuiThread(); }, true);
}

void EditorHost::closePluginWhileOpen (const std::function<void()>& closePlugin)
{
    post ([&]
    {
        // Set first, so any later open returns at once.
        pluginClosed = true;
        closePlugin();
        // Without effEditClose, because closePlugin has already run; with editorOpen false the
        // loop stops calling effEditIdle.
        editorOpen.store (false);

        if (x->window != 0)
        {
            XDestroyWindow (x->display, x->window);
            XSync (x->display, False);
            x->window = 0;
        }
    }, true);
}

void EditorHost::openOnGuiThread (std::string& error)
{
    if (editorOpen.load() || pluginClosed)
        return;

    ERect* rect = nullptr;
    // The plug-in hands back its rectangle through &rect; a missing, empty or inverted one means
    // no editor.
    plugin.dispatch (effEditGetRect, 0, 0, &rect);

    if (rect == nullptr || rect->right - rect->left <= 0 || rect->bottom - rect->top <= 0)
    {
        error = "the plug-in reports no editor size";
        return;
    }

    reported = { rect->left, rect->top, rect->right - rect->left, rect->bottom - rect->top };

    // Top left of the screen: with no window manager (Xvfb) nothing else places it.
    XSetWindowAttributes attributes {};
    // The window shows this colour until the editor draws, and the paint checks look for pixels
    // that differ from background.
    attributes.background_pixel = background & 0xffffff;
    attributes.event_mask = StructureNotifyMask;
    x->window = XCreateWindow (x->display, x->root, 0, 0, (unsigned) reported.width, (unsigned) reported.height, 0,
                               CopyFromParent, InputOutput, CopyFromParent, CWBackPixel | CWEventMask, &attributes);
    XStoreName (x->display, x->window, "tolvane_host");
    XMapRaised (x->display, x->window);

    // A window manager maps the window in its own time; the editor goes into a shown window.
    for (int i = 0; i < 200; ++i)
    {
        XEvent e;

        // Up to 200 tries 5 ms apart, about one second, after which the editor opens regardless.
        if (XCheckTypedWindowEvent (x->display, x->window, MapNotify, &e))
            break;

        XSync (x->display, False);
        std::this_thread::sleep_for (std::chrono::milliseconds (5));
    }

    XSync (x->display, False);
    // Negative means no paint seen yet, and idle keeps grabbing until it is set.
    firstPaintSeconds.store (-1.0);
    openStarted = std::chrono::steady_clock::now();
    // The host window's id is passed as the parent through the pointer argument.
    const auto opened = plugin.dispatch (effEditOpen, 0, 0, reinterpret_cast<void*> ((std::uintptr_t) x->window));
    openCallSeconds.store (std::chrono::duration<double> (std::chrono::steady_clock::now() - openStarted).count());
    XSync (x->display, False);

    // The editor is closed and the window destroyed, leaving editorOpen false and x->window 0 as
    // before the call.
    if (opened == 0)
    {
        error = "the plug-in did not open its editor";
        plugin.dispatch (effEditClose);
        XDestroyWindow (x->display, x->window);
        XSync (x->display, False);
        x->window = 0;
        return;
    }

    editorOpen.store (true);

    // An editor that paints inside effEditOpen gets the open call's duration as its first-paint
    // time.
    if (grab().differsFrom (background))
        firstPaintSeconds.store (openCallSeconds.load());
}

void EditorHost::closeOnGuiThread()
{
    if (! editorOpen.load())
        return;

    // The plug-in takes its own window away before the host's goes: destroying
    // the host's first would destroy the plug-in's window under it.
    plugin.dispatch (effEditClose);
    editorOpen.store (false);
    XDestroyWindow (x->display, x->window);
    XSync (x->display, False);
    x->window = 0;
}

void EditorHost::idle()
{
    plugin.dispatch (effEditIdle);

    // Timed before the check: looking at the screen is the host's cost, not the editor's.
    if (firstPaintSeconds.load() < 0.0)
    {
        const auto idled = std::chrono::steady_clock::now();

        if (grab().differsFrom (background))
            firstPaintSeconds.store (std::chrono::duration<double> (idled - openStarted).count());
    }

    {
        // Incremented under the mutex so a waitIdles predicate checked under it cannot miss the
        // notify.
        std::lock_guard<std::mutex> guard (lock);
        idles.fetch_add (1);
    }

    idleDone.notify_all();
}

bool EditorHost::resizeHostWindow (int width, int height)
{
    // Zero or negative sizes are refused without touching the window.
    if (width <= 0 || height <= 0)
        return false;

    // Asked from inside effEditOpen (the GUI thread) as a rule; from elsewhere it waits its turn.
    post ([this, width, height]
    {
        if (x->window != 0)
        {
            XResizeWindow (x->display, x->window, (unsigned) width, (unsigned) height);
            XSync (x->display, False);
        }
    }, false);

    // Reports success once the resize is queued, before the window has changed; on the GUI thread
    // the post runs it inline instead.
    return true;
}

bool EditorHost::waitIdles (int n, double timeoutSeconds)
{
    std::unique_lock<std::mutex> guard (lock);
    // n = 1 waits for the next idle call after this one. While the editor is closed no idle calls
    // happen, so the wait ends false at the timeout.
    const auto target = idles.load() + n;
    return idleDone.wait_for (guard, std::chrono::duration<double> (timeoutSeconds),
                              [&] { return idles.load() >= target; });
}

EditorHost::Rect EditorHost::reportedRect() const
{
    return reported;
}

EditorHost::Rect EditorHost::hostWindow()
{
    Rect result;

    post ([&]
    {
        if (x->window == 0)
            return;

        XWindowAttributes attributes {};
        XGetWindowAttributes (x->display, x->window, &attributes);
        Window child = 0;
        // Position in root coordinates, size from the window's attributes; without a window the
        // result keeps its defaults.
        XTranslateCoordinates (x->display, x->window, x->root, 0, 0, &result.x, &result.y, &child);
        result.width = attributes.width;
        result.height = attributes.height;
    }, true);

    return result;
}

std::vector<EditorHost::Rect> EditorHost::pluginWindows()
{
    std::vector<Rect> result;

    post ([&]
    {
        if (x->window == 0)
            return;

        Window rootReturn = 0, parent = 0;
        Window* children = nullptr;
        unsigned count = 0;

        // The host window's direct children, with positions relative to the host window.
        if (XQueryTree (x->display, x->window, &rootReturn, &parent, &children, &count) == 0)
            return;

        for (unsigned i = 0; i < count; ++i)
        {
            XWindowAttributes attributes {};

            if (XGetWindowAttributes (x->display, children[i], &attributes) != 0)
                result.push_back ({ attributes.x, attributes.y, attributes.width, attributes.height });
        }

        if (children != nullptr)
            XFree (children);
    }, true);

    return result;
}

Screenshot EditorHost::screenshot()
{
    Screenshot result;
    post ([&] { result = grab(); }, true);
    return result;
}

Screenshot EditorHost::grab()
{
    Screenshot shot;

    if (x->window == 0)
        return shot;

    // The screen, not the window: the plug-in's window may have a depth of its
    // own, and only the screen holds what the user sees of both.
    XSync (x->display, False);
    XWindowAttributes attributes {};
    XGetWindowAttributes (x->display, x->window, &attributes);
    int left = 0, top = 0;
    Window child = 0;
    XTranslateCoordinates (x->display, x->window, x->root, 0, 0, &left, &top, &child);

    const int screenWidth = DisplayWidth (x->display, x->screen);
    const int screenHeight = DisplayHeight (x->display, x->screen);
    // Clipped to the screen: an 800-wide window at x 1500 on a 1920-wide screen yields 420
    // columns; a window starting off the left or top gives an empty shot.
    const int width = std::min (attributes.width, screenWidth - left);
    const int height = std::min (attributes.height, screenHeight - top);

    if (left < 0 || top < 0 || width <= 0 || height <= 0)
        return shot;

    XImage* image = XGetImage (x->display, x->root, left, top, (unsigned) width, (unsigned) height, AllPlanes, ZPixmap);

    if (image == nullptr)
        return shot;

    Visual* visual = DefaultVisual (x->display, x->screen);
    shot.width = width;
    shot.height = height;
    shot.pixels.resize ((std::size_t) width * (std::size_t) height);

    for (int row = 0; row < height; ++row)
    {
        for (int column = 0; column < width; ++column)
        {
            const auto p = XGetPixel (image, column, row);
            // Each pixel becomes opaque 0xAARRGGBB, with each channel scaled by the default
            // visual's masks.
            shot.pixels[(std::size_t) (row * width + column)] = 0xff000000u
                | ((std::uint32_t) channel (p, visual->red_mask) << 16)
                | ((std::uint32_t) channel (p, visual->green_mask) << 8)
                | (std::uint32_t) channel (p, visual->blue_mask);
        }
    }

    XDestroyImage (image);
    return shot;
}

void EditorHost::movePointer (int px, int py)
{
    post ([this, px, py]
    {
        if (x->window == 0 || ! x->hasXTest)
            return;

        int left = 0, top = 0;
        Window child = 0;
        XTranslateCoordinates (x->display, x->window, x->root, 0, 0, &left, &top, &child);
        // The offsets are relative to the host window's top left and are moved into root
        // coordinates for XTest.
        XTestFakeMotionEvent (x->display, x->screen, left + px, top + py, CurrentTime);
        XSync (x->display, False);
    }, true);
}

void EditorHost::pressButton (int button)
{
    post ([this, button]
    {
        if (x->hasXTest)
        {
            // Without XTest every pointer action is silently skipped.
            XTestFakeButtonEvent (x->display, (unsigned) button, True, CurrentTime);
            XSync (x->display, False);
        }
    }, true);
}

void EditorHost::releaseButton (int button)
{
    post ([this, button]
    {
        if (x->hasXTest)
        {
            XTestFakeButtonEvent (x->display, (unsigned) button, False, CurrentTime);
            XSync (x->display, False);
        }
    }, true);
}

EditorHost::Pointer EditorHost::pointer()
{
    Pointer result;

    post ([&]
    {
        if (x->window == 0)
            return;

        Window rootReturn = 0, child = 0;
        int rootX = 0, rootY = 0;
        unsigned mask = 0;
        XQueryPointer (x->display, x->window, &rootReturn, &child, &rootX, &rootY, &result.x, &result.y, &mask);
        // child is the host window's child under the pointer, nonzero when the pointer is over a
        // plug-in window.
        result.overPluginWindow = child != 0;
        result.buttonHeld = (mask & (Button1Mask | Button2Mask | Button3Mask | Button4Mask | Button5Mask)) != 0;
    }, true);

    return result;
}

void EditorHost::click (int px, int py, int button)
{
    movePointer (px, py);
    // After each event, waiting for one idle call gives the editor a turn at effEditIdle before
    // the next event comes.
    waitIdles (1);
    pressButton (button);
    waitIdles (1);
    releaseButton (button);
    waitIdles (1);
}

void EditorHost::drag (int fromX, int fromY, int toX, int toY, int steps)
{
    steps = std::max (1, steps);
    movePointer (fromX, fromY);
    waitIdles (1);
    pressButton (1);
    waitIdles (1);

    for (int i = 1; i <= steps; ++i)
    {
        // Integer steps: 0 to 100 in 3 steps moves to 33, 66 and 100, ending exactly on the
        // target.
        movePointer (fromX + (toX - fromX) * i / steps, fromY + (toY - fromY) * i / steps);
        waitIdles (1);
    }

    releaseButton (1);
    waitIdles (1);
}

} // namespace zb
