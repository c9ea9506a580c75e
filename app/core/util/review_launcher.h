#pragma once
// Asking the student to review the application in its store. The platform's review facility sits
// behind this interface in the service locator; the desktop has none, so its implementation opens
// the store page of the application's product in the browser.
#include <QString>
#include <expected>
#include <memory>

namespace zen {

class UrlLauncher;

class ReviewLauncher {
public:
    virtual ~ReviewLauncher() = default;
    // Opens the review page; the error's text when it could not.
    virtual std::expected<void, QString> requestReview() = 0;
};

// The desktop's: "store-page-url" with the "id" query item set to "store-product-id", opened through
// the launcher. Fails when either setting is empty and when the launcher refuses the address or
// the desktop can't open it. The settings are read at each request.
class DesktopReviewLauncher : public ReviewLauncher {
public:
    explicit DesktopReviewLauncher(std::shared_ptr<UrlLauncher> launcher);
    std::expected<void, QString> requestReview() override;

private:
    std::shared_ptr<UrlLauncher> m_launcher;
};

} // namespace zen
