#pragma once
// A picture chooser that answers as the test scripts it: a path, a cancel or an error, one answer per
// pick, in order (a cancel once the script is used up).
#include "features/others/presentation/image_picker.h"

#include <QList>

namespace zentest {

class FakeImagePicker : public zen::others::ImagePicker {
public:
    using Outcome = zen::others::PickedImage::Outcome;

    QList<zen::others::PickedImage> script;
    int picks = 0;

    void answerPath(const QString &path) { script << zen::others::PickedImage{Outcome::Picked, path, {}}; }
    void answerCancel() { script << zen::others::PickedImage{Outcome::Cancelled, {}, {}}; }
    void answerError(const QString &text) { script << zen::others::PickedImage{Outcome::Failed, {}, text}; }

    QCoro::Task<zen::others::PickedImage> pickImage(zen::others::ImageSource) override
    {
        ++picks;
        co_return script.isEmpty() ? zen::others::PickedImage{Outcome::Cancelled, {}, {}} : script.takeFirst();
    }
};

} // namespace zentest
