#pragma once
// Fills the service locator `sl` once at start-up.
#include <QUrl>
#include <memory>

namespace zen {

class PreferencesStore;
class HttpClient;
class DeviceInfoService;
class Clock;
class UrlLauncher;
namespace payment {
class PaymentGateway;
}
namespace others {
class ImagePicker;
}

// What start-up hands to init: the opened preferences store, the HTTP client and the
// device-information service (tests pass their own), the clock (none: the system's steady
// clock; tests pass a ManualClock) and the payment gateway (none: the web checkout at the setting
// "payment-checkout-url"; tests pass a scripted one) and the outside-address launcher (none: the
// desktop's; tests pass one that records what would be opened).
struct PlatformServices {
    std::shared_ptr<PreferencesStore> preferences;
    std::shared_ptr<HttpClient> httpClient;
    std::shared_ptr<DeviceInfoService> deviceInfo;
    std::shared_ptr<Clock> clock;
    std::shared_ptr<payment::PaymentGateway> paymentGateway;
    // The outside-address launcher; none given: the desktop's (tests give a fake platform).
    std::shared_ptr<UrlLauncher> urlLauncher;
    // The profile's picture chooser; none given: the desktop's file dialog (tests give a scripted one).
    std::shared_ptr<others::ImagePicker> imagePicker;
};

// Registers every type (creating none) and then the three platform services.
void init(PlatformServices services);

// The platform services of the application: the store under the XDG config directory (opened and
// loaded; throws when it can't be opened), a Qt HTTP client for `serviceHost`, the machine identifier.
PlatformServices defaultPlatformServices(const QUrl &serviceHost);

} // namespace zen
