#include "image_picker.h"

#include "core/log/log.h"

#include <QApplication>
#include <QCoroSignal>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QStandardPaths>
#include <memory>

namespace zen::others {

namespace {

// The pictures folder, or the home folder where there is none: the dialog takes a folder that does
// not exist for a file name and types it into its name box.
QString pictureStartFolder()
{
    const QString pictures = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
    return !pictures.isEmpty() && QFileInfo(pictures).isDir() ? pictures : QDir::homePath();
}

} // namespace

QCoro::Task<PickedImage> FileDialogImagePicker::pickImage(ImageSource)
{
    // The dialog needs the widgets application that start-up makes; without one there is nothing to
    // show it on.
    if (!qobject_cast<QApplication *>(QCoreApplication::instance())) {
        qCCritical(lcUtil) << "FileDialogImagePicker: no widgets application to show the file dialog on";
        co_return PickedImage{PickedImage::Outcome::Failed, {}, QStringLiteral("the file chooser can't be opened.")};
    }
    // Owned here until its answer is read: the end of the wait on `finished` is a queued call on the
    // dialog, which a dialog deleted on close would take with it, and the wait would never end.
    const auto dialog = std::make_unique<QFileDialog>(nullptr, QStringLiteral("Choose a picture"), pictureStartFolder(),
                                                      QStringLiteral("Images (*.png *.jpg *.jpeg *.webp *.gif *.bmp)"));
    dialog->setFileMode(QFileDialog::ExistingFile);
    dialog->setAcceptMode(QFileDialog::AcceptOpen);
    dialog->open();
    const int result = co_await qCoro(dialog.get(), &QFileDialog::finished);
    if (result != QDialog::Accepted)
        co_return PickedImage{PickedImage::Outcome::Cancelled, {}, {}};
    co_return PickedImage{PickedImage::Outcome::Picked, dialog->selectedFiles().value(0), {}};
}

} // namespace zen::others
