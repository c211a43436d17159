/*
 * Answers questions about the device by passing them to one shared device object, and works out
 * physical measures from the screen. Current picks that object by platform on first use and keeps
 * it until SetDevice replaces it. The size figures take their numbers from Screen, where a value
 * set by SetScreen wins over the main window's.
 */
#include "Game/platform_bridge/Device.h"

#include <sys/utsname.h>

#include <cmath>

#include "Engine/Android/JavaLayer.h"
#include "Engine/Core/Application.h"
#include "Engine/Window/Window.h"

namespace Bustlefield::Utilities {

namespace {
// A missing class, a null field and an empty text end alike as "Unknown", so callers need no check
// of their own.
std::string BuildField(const char* className, const char* field) {
    // A fresh class handle for every read, as the platform hands them out.
    auto cls = Engine::Android::FindClass(className);
    if (!cls) return AndroidDevice::Unknown;
    auto value = Engine::Android::GetStaticField(className, field);
    std::string text = Engine::Android::IsNull(value) ? std::string() : Engine::Android::AsString(value);
    return text.empty() ? AndroidDevice::Unknown : text;
}

// A failed uname leaves the struct zeroed, so the callers' test of the first character turns it
// into "Unknown".
utsname Host() {
    utsname u{};
    if (uname(&u) != 0) u = utsname{};
    return u;
}
}  // namespace

std::string AndroidDevice::GetManufacturer() { return BuildField("android.os.Build", "MANUFACTURER"); }
std::string AndroidDevice::GetModel() { return BuildField("android.os.Build", "MODEL"); }
std::string AndroidDevice::GetBrand() { return BuildField("android.os.Build", "BRAND"); }
// The "$" is how Java names a nested class at run time: VERSION inside Build.
std::string AndroidDevice::GetOSVersion() { return BuildField("android.os.Build$VERSION", "RELEASE"); }

std::string DefaultDevice::GetModel() {
    auto u = Host();
    return u.machine[0] ? std::string(u.machine) : "Unknown";
}
std::string DefaultDevice::GetBrand() { return Engine::Application::platform(); }
std::string DefaultDevice::GetOSVersion() {
    auto u = Host();
    return u.sysname[0] ? std::string(u.sysname) + " " + u.release : "Unknown";
}
std::string DefaultDevice::GetOSName() {
    auto u = Host();
    return u.sysname[0] ? std::string(u.sysname) : "Unknown";
}

IDevice& Device::Current() {
    if (!s_device) {
        if (Engine::Application::platform() == "Android")
            s_device = std::make_unique<AndroidDevice>();
        else
            s_device = std::make_unique<DefaultDevice>();
    }
    return *s_device;
}

// References obtained from Current earlier dangle after this, as the old object is destroyed.
void Device::SetDevice(std::unique_ptr<IDevice> device) { s_device = std::move(device); }

ScreenMetrics Device::Screen() {
    if (s_screen) return *s_screen;
    ScreenMetrics m;
    if (auto* window = Engine::Window::Main()) {
        m.width = static_cast<float>(window->width());
        m.height = static_cast<float>(window->height());
    }
    return m;
}

void Device::SetScreen(std::optional<ScreenMetrics> screen) { s_screen = screen; }

float Device::DeviceDiagonalSizeInInches() {
    // The negated test also catches a NaN dpi, which "dpi <= 0" would let through.
    auto s = Screen();
    // Without a reported dpi there is no physical size to compute.
    if (!(s.dpi > 0)) return 0.f;
    // For example, 1200 by 1600 pixels at 200 dpi is 6 by 8 inches, so the diagonal is 10.
    float w = s.width / s.dpi, h = s.height / s.dpi;
    return std::sqrt(w * w + h * h);
}

std::string Device::GetDeviceType() {
    bool android = Engine::Application::platform() == "Android";
    return android && DeviceDiagonalSizeInInches() > 6.5f ? "tab" : "phone";
}

float Device::MmToPixels() {
    float dpi = Screen().dpi;
    if (!(dpi >= 100.f)) return 11.811024f;
    return dpi / 25.4f;
}

}  // namespace Bustlefield::Utilities
