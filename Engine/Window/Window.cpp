/*
 * Owns the one main window and drives its frames. Open creates the SDL objects and hooks the
 * window into the World's loop: events are pumped at "preUpdate" and a frame is rasterised, only
 * looked at or skipped at "render". Drawers and listeners registered by other code are called from
 * those two hooks. A headless window renders into a memory surface that screenshots read directly,
 * while a real window presents its frame and copies the pixels back only when a capture is
 * pending.
 */
#include "Engine/Window/Window.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <memory>

#include "Engine/Core/Application.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/World.h"

namespace Engine {
namespace {
std::unique_ptr<Window> g_main;
}

Window* Window::Main() { return g_main.get(); }

Window& Window::Open(const WindowOptions& o) {
    // The old window is destroyed before the new one exists, so its hooks are gone before new ones
    // are added. A reference returned by an earlier Open dangles from here on.
    CloseMain();
    g_main.reset(new Window());
    Window& w = *g_main;
    w.m_width = o.width;
    w.m_height = o.height;
    w.m_headless = o.headless;
    static int s_serial = 0;
    w.m_serial = ++s_serial;
    Application::SetHeadless(o.headless);
    if (o.headless) {
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
        SDL_Init(SDL_INIT_EVENTS);
        // The software renderer draws straight into this surface, so no SDL window is needed. If
        // the surface fails, the renderer stays null and the check further down logs it.
        w.m_surface = SDL_CreateRGBSurfaceWithFormat(0, o.width, o.height, 32, SDL_PIXELFORMAT_ARGB8888);
        w.m_renderer = w.m_surface ? SDL_CreateSoftwareRenderer(w.m_surface) : nullptr;
    } else {
        if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
            Log::Error(std::string("Window: SDL video failed, running headless: ") + SDL_GetError());
            WindowOptions h = o;
            h.headless = true;
            // The nested call destroys the window w refers to, so its result must be returned at
            // once without touching w again.
            return Open(h);
        }
        w.m_window = SDL_CreateWindow(o.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, o.width, o.height,
                                      SDL_WINDOW_SHOWN | SDL_WINDOW_ALLOW_HIGHDPI);
        if (w.m_window) {
            w.m_renderer = SDL_CreateRenderer(w.m_window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE);
            // Without an accelerated renderer, a software one is tried on the same window.
            if (!w.m_renderer)
                w.m_renderer = SDL_CreateRenderer(w.m_window, -1, SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE);
        }
    }
    // A missing renderer is logged but not fatal: the hooks are still added, and Render returns
    // early.
    if (!w.m_renderer) Log::Error(std::string("Window: no renderer: ") + SDL_GetError());
    else SDL_SetRenderDrawBlendMode(w.m_renderer, SDL_BLENDMODE_BLEND);
    // Both hooks capture w by reference, so they must not outlive the window; the destructor
    // removes them by the ids kept here.
    w.m_pumpHook = World::Instance().AddHook("preUpdate", [&w] { w.PumpEvents(); });
    w.m_renderHook = World::Instance().AddHook("render", [&w] {
        const bool drawn = !w.m_headless || w.m_headlessDrawInterval <= 1 || !w.m_capturePath.empty() ||
                           w.m_loopFrames % w.m_headlessDrawInterval == 0;
        // Skipped frames count too, which keeps the interval steady: with an interval of 3, loop
        // frames 0, 3 and 6 are drawn, and a pending capture draws any frame in between.
        ++w.m_loopFrames;
        if (!drawn) return;
        if (!w.m_headless || w.m_headlessRaster || !w.m_capturePath.empty()) w.Render();
        else w.Look();
    });
    return w;
}

void Window::CloseMain() { g_main.reset(); }

// Hooks go first so the loop can't call into a dying window. The renderer goes before the surface
// or window it draws to.
Window::~Window() {
    World::Instance().RemoveHook(m_pumpHook);
    World::Instance().RemoveHook(m_renderHook);
    if (m_lastFrame) SDL_FreeSurface(m_lastFrame);
    if (m_renderer) SDL_DestroyRenderer(m_renderer);
    if (m_surface) SDL_FreeSurface(m_surface);
    if (m_window) SDL_DestroyWindow(m_window);
}

int Window::AddDrawer(int order, std::function<void(SDL_Renderer*)> draw) { return AddDrawer(order, std::move(draw), nullptr); }
int Window::AddDrawer(int order, std::function<void(SDL_Renderer*)> draw, std::function<bool()> coversFrame) {
    return AddDrawer(order, std::move(draw), std::move(coversFrame), nullptr);
}
int Window::AddDrawer(int order, std::function<void(SDL_Renderer*)> draw, std::function<bool()> coversFrame,
                      std::function<void()> look) {
    // Drawers and listeners share one counter that starts at 1, so 0 is never handed out as an id.
    int id = m_nextId++;
    m_drawers.push_back({id, order, std::move(draw), std::move(coversFrame), std::move(look)});
    // The stable sort lets drawers of equal order run in the order they were added.
    std::stable_sort(m_drawers.begin(), m_drawers.end(), [](auto& a, auto& b) { return a.order < b.order; });
    return id;
}
void Window::RemoveDrawer(int id) {
    m_drawers.erase(std::remove_if(m_drawers.begin(), m_drawers.end(), [&](auto& d) { return d.id == id; }), m_drawers.end());
}
int Window::AddEventListener(std::function<void(const SDL_Event&)> listener) {
    int id = m_nextId++;
    m_listeners.push_back({id, std::move(listener)});
    return id;
}
void Window::RemoveEventListener(int id) {
    m_listeners.erase(std::remove_if(m_listeners.begin(), m_listeners.end(), [&](auto& l) { return l.id == id; }),
                      m_listeners.end());
}
void Window::SetClearColor(unsigned char r, unsigned char g, unsigned char b) {
    m_clear[0] = r; m_clear[1] = g; m_clear[2] = b;
}
// A second request before the next drawn frame replaces the first, and an empty path cancels it.
void Window::CaptureNextFrame(const std::string& path) { m_capturePath = path; }

void Window::PumpEvents() {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        if (e.type == SDL_QUIT) Application::Quit();
        if (e.type == SDL_WINDOWEVENT) {
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) Application::SetFocused(true);
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) Application::SetFocused(false);
            if (e.window.event == SDL_WINDOWEVENT_MINIMIZED) Application::SetPaused(true);
            if (e.window.event == SDL_WINDOWEVENT_RESTORED) Application::SetPaused(false);
        }
        if (e.type == SDL_APP_LOWMEMORY) Application::NotifyLowMemory();
        // Each event walks a fresh copy, so a listener may add or remove listeners while being
        // called; the change takes effect from the next event.
        auto listeners = m_listeners;
        for (auto& l : listeners) l.fn(e);
    }
}

void Window::Look() {
    ++m_lookedFrames;
    // Iterating over a copy lets a drawer register or remove drawers during the frame.
    auto drawers = m_drawers;
    for (auto& d : drawers)
        if (d.look) d.look();
}

void Window::Render() {
    if (!m_renderer) return;
    ++m_rasterisedFrames;
    auto drawers = m_drawers;
    // A clear under a first drawer that paints every pixel opaque is a whole
    // frame of writes nobody sees (a sixth of an idle park frame in software).
    const bool covered = !drawers.empty() && drawers.front().coversFrame && drawers.front().coversFrame();
    m_clearedThisFrame = !covered;
    if (!covered) {
        SDL_SetRenderDrawColor(m_renderer, m_clear[0], m_clear[1], m_clear[2], 255);
        SDL_RenderClear(m_renderer);
    }
    for (auto& d : drawers) d.draw(m_renderer);
    if (!m_headless) {
        // Keep a copy of the frame before it is presented: screenshots read it.
        if (!m_capturePath.empty()) {
            // Created at the first capture and reused until the window closes.
            if (!m_lastFrame) m_lastFrame = SDL_CreateRGBSurfaceWithFormat(0, m_width, m_height, 32, SDL_PIXELFORMAT_ARGB8888);
            ReadFrame(m_lastFrame);
        }
        SDL_RenderPresent(m_renderer);
    }
    if (!m_capturePath.empty()) {
        // The request is cleared before saving, so it serves one frame even when the write fails.
        std::string path = std::move(m_capturePath);
        m_capturePath.clear();
        SaveScreenshot(path);
    }
}

bool Window::ReadFrame(SDL_Surface* into) {
    if (!into || !m_renderer) return false;
    return SDL_RenderReadPixels(m_renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, into->pixels, into->pitch) == 0;
}

bool Window::SaveScreenshot(const std::string& path) {
    // Reset first, so every early return below reports failure.
    m_lastScreenshotWritten = false;
    // With a window this is the copy made by the latest captured frame, null until there has been
    // one.
    SDL_Surface* src = m_headless ? m_surface : m_lastFrame;
    if (!src) {
        Log::Error("Screenshot: no frame has been drawn");
        return false;
    }
    if (IMG_SavePNG(src, path.c_str()) != 0) {
        Log::Error("Screenshot: could not write " + path + ": " + IMG_GetError());
        return false;
    }
    Log::Info("Screenshot written to " + path);
    m_lastScreenshotWritten = true;
    return true;
}

bool Window::ReadPixel(int x, int y, unsigned char& r, unsigned char& g, unsigned char& b) {
    SDL_Surface* src = m_headless ? m_surface : m_lastFrame;
    // On false, r, g and b are left untouched.
    if (!src || x < 0 || y < 0 || x >= src->w || y >= src->h) return false;
    SDL_LockSurface(src);
    // Rows are pitch bytes apart and pixels 4 bytes wide: with a pitch of 2880, pixel (10, 2)
    // starts at byte 2 * 2880 + 10 * 4 = 5800.
    Uint32 px = *reinterpret_cast<Uint32*>(static_cast<Uint8*>(src->pixels) + y * src->pitch + x * 4);
    SDL_UnlockSurface(src);
    SDL_GetRGB(px, src->format, &r, &g, &b);
    return true;
}

}  // namespace Engine
