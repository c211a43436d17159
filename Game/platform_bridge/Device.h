#pragma once
// Information about the device the game runs on, and a few figures computed
// from the screen (size in inches, phone or tablet, pixels per millimetre).
#include <memory>
#include <optional>
#include <string>

namespace Bustlefield::Utilities {

class IDevice {
public:
    virtual ~IDevice() = default;
    virtual std::string GetManufacturer() = 0;
    virtual std::string GetModel() = 0;
    virtual std::string GetBrand() = 0;
    virtual std::string GetOSVersion() = 0;
    virtual std::string GetOSName() = 0;
};

// Reads the phone's "android.os.Build" fields through the Java layer.
class AndroidDevice : public IDevice {
public:
    static constexpr const char* Unknown = "Unknown";
    std::string GetManufacturer() override;
    std::string GetModel() override;
    std::string GetBrand() override;
    std::string GetOSVersion() override;
    std::string GetOSName() override { return "Android"; }
};

// Any other platform: what the host system tells.
class DefaultDevice : public IDevice {
public:
    std::string GetManufacturer() override { return "Unknown"; }
    std::string GetModel() override;
    std::string GetBrand() override;
    std::string GetOSVersion() override;
    std::string GetOSName() override;
};

// The screen as the device reports it: size in pixels and dots per inch
// (0 when the device reports none).
struct ScreenMetrics {
    float width = 0;
    float height = 0;
    float dpi = 0;
};

class Device {
public:
    static std::string GetManufacturer() { return Current().GetManufacturer(); }
    static std::string GetModel() { return Current().GetModel(); }
    static std::string GetBrand() { return Current().GetBrand(); }
    static std::string GetOSVersion() { return Current().GetOSVersion(); }
    static std::string GetOSName() { return Current().GetOSName(); }

    // sqrt((width / dpi)^2 + (height / dpi)^2); 0 when no dpi is reported.
    static float DeviceDiagonalSizeInInches();
    // "tab" on Android with a diagonal of more than 6.5 inches, else "phone".
    static std::string GetDeviceType();
    // dpi / 25.4; below 100 dpi the fixed 11.811024 (300 dpi).
    static float MmToPixels();

    // The device object, created on first use: the Android one on Android.
    static IDevice& Current();
    // Replaces the device object (tests); null returns to the default.
    static void SetDevice(std::unique_ptr<IDevice> device);
    // The screen: the main window's size unless replaced; the dpi the
    // platform reports, none on the desktop.
    static ScreenMetrics Screen();
    static void SetScreen(std::optional<ScreenMetrics> screen);

private:
    static inline std::unique_ptr<IDevice> s_device;
    static inline std::optional<ScreenMetrics> s_screen;
};

}  // namespace Bustlefield::Utilities
