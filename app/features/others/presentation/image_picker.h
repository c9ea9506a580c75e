#pragma once
// The picture chooser of the profile: asks the student for one picture file. A platform service in
// `sl` (the desktop's file dialog; tests register one that answers as they script it).
#include <QCoroTask>
#include <QString>

namespace zen::others {

// Where the picture comes from; the desktop has only its files.
enum class ImageSource { Gallery, Camera };

struct PickedImage {
    enum class Outcome { Picked, Cancelled, Failed };
    Outcome outcome = Outcome::Cancelled;
    QString path;  // Picked: the chosen file (may be empty when the dialog gave no local file)
    QString error; // Failed: a text for the student (never an internal one)

    bool operator==(const PickedImage &) const = default;
};

class ImagePicker {
public:
    virtual ~ImagePicker() = default;
    virtual QCoro::Task<PickedImage> pickImage(ImageSource source) = 0;
};

// A file dialog over the pictures folder (the home folder without one) with image filters.
class FileDialogImagePicker : public ImagePicker {
public:
    QCoro::Task<PickedImage> pickImage(ImageSource source) override;
};

} // namespace zen::others
