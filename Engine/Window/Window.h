#pragma once
// The game's window (SDL2 renderer and event pump), or in headless runs an
// offscreen surface drawn by the same code. Other areas draw through
// AddDrawer and hear input through AddEventListener.
#include <functional>
#include <string>
#include <vector>

struct SDL_Renderer;
struct SDL_Window;
struct SDL_Surface;
union SDL_Event;

namespace Engine {

struct WindowOptions {
    std::string title = "Bustlefield";
    int width = 720;
    int height = 1280;
    bool headless = false;
};

class Window {
public:
    // The one window of the run, or null before Open.
    static Window* Main();
    static Window& Open(const WindowOptions& options);
    static void CloseMain();

    ~Window();
    SDL_Renderer* Renderer() const { return m_renderer; }
    // Headless: the surface the software renderer draws into (null with a window).
    SDL_Surface* headlessSurface() const { return m_headless ? m_surface : nullptr; }
    int width() const { return m_width; }
    int height() const { return m_height; }
    bool headless() const { return m_headless; }
    // Counts up with every Open: tells a new window from a closed one at the same address.
    int serial() const { return m_serial; }

    // Drawers run each frame in ascending order after the clear.
    int AddDrawer(int order, std::function<void(SDL_Renderer*)> draw);
    // The same, for a drawer that may start by covering the whole frame with
    // opaque pixels: while it is the first drawer and `coversFrame` says so,
    // the frame is not cleared first (the clear would never be seen).
    int AddDrawer(int order, std::function<void(SDL_Renderer*)> draw, std::function<bool()> coversFrame);
    // The same, with what the drawer does on a frame that is looked at but
    // not rasterised (see SetHeadlessRaster): the bookkeeping a drawing does
    // for others (which texts show) without a pixel. A drawer with no `look`
    // is skipped on such frames.
    int AddDrawer(int order, std::function<void(SDL_Renderer*)> draw, std::function<bool()> coversFrame,
                  std::function<void()> look);
    void RemoveDrawer(int id);
    int AddEventListener(std::function<void(const SDL_Event&)> listener);
    void RemoveEventListener(int id);

    // Background colour of each frame.
    void SetClearColor(unsigned char r, unsigned char g, unsigned char b);
    // The next drawn frame is written to this PNG file.
    void CaptureNextFrame(const std::string& path);
    // Draws a frame now (the frame loop does it in its render phase).
    void Render();
    // Headless: the frame loop draws one frame in `frames` (and every frame
    // asked for a capture). Nobody sees the others, and drawing is most of a
    // headless frame; what the game computes does not depend on it. 1 draws all.
    void SetHeadlessDrawInterval(int frames) { m_headlessDrawInterval = frames < 1 ? 1 : frames; }
    // Headless with raster off: a frame the interval presents is only looked
    // at (each drawer's `look`), never rasterised, unless it is captured (a
    // screenshot). What the game computes is the same either way; only
    // pixels nobody sees are left out. On by default (tests read pixels).
    void SetHeadlessRaster(bool on) { m_headlessRaster = on; }
    bool headlessRaster() const { return m_headlessRaster; }
    // Runs every drawer's `look` now (the frame loop does it on a frame it presents without raster).
    void Look();
    // Frames rasterised and frames only looked at since the window opened.
    long rasterisedFrames() const { return m_rasterisedFrames; }
    // The frame being drawn started with the window's clear (no first drawer covered it).
    bool clearedThisFrame() const { return m_clearedThisFrame; }
    long lookedFrames() const { return m_lookedFrames; }
    // Writes the last drawn frame (headless: the surface) to a PNG file.
    bool SaveScreenshot(const std::string& path);
    // Whether the latest screenshot (asked for or captured) reached its file.
    bool LastScreenshotWritten() const { return m_lastScreenshotWritten; }
    // Reads one pixel of the last drawn frame (tests).
    bool ReadPixel(int x, int y, unsigned char& r, unsigned char& g, unsigned char& b);

private:
    Window() = default;
    void PumpEvents();
    bool ReadFrame(SDL_Surface* into);
    struct Drawer {
        int id;
        int order;
        std::function<void(SDL_Renderer*)> draw;
        std::function<bool()> coversFrame;
        std::function<void()> look;
    };
    struct Listener { int id; std::function<void(const SDL_Event&)> fn; };
    SDL_Window* m_window = nullptr;
    SDL_Renderer* m_renderer = nullptr;
    SDL_Surface* m_surface = nullptr;     // headless target
    SDL_Surface* m_lastFrame = nullptr;   // windowed readback
    int m_width = 0, m_height = 0;
    bool m_headless = false;
    int m_headlessDrawInterval = 1;
    bool m_headlessRaster = true;
    long m_rasterisedFrames = 0;
    bool m_clearedThisFrame = false;
    long m_lookedFrames = 0;
    long m_loopFrames = 0;
    bool m_lastScreenshotWritten = false;
    unsigned char m_clear[3] = {32, 40, 48};
    std::string m_capturePath;
    std::vector<Drawer> m_drawers;
    std::vector<Listener> m_listeners;
    int m_nextId = 1;
    int m_serial = 0;
    int m_pumpHook = 0, m_renderHook = 0;
};

}  // namespace Engine
