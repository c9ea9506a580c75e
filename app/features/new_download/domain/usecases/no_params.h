#pragma once
// The empty parameter of the alert use cases without input. A type of this feature's own: those use
// cases take this one only, not the accounts' NoParams (neither converts to the other).

namespace zen::new_download {

struct NoParams {
    bool operator==(const NoParams &) const = default;
};

} // namespace zen::new_download
