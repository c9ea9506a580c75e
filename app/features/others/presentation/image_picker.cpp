#include "image_picker.h"

#include "core/log/log.h"

#include <QApplication>
#include <QCoroSignal>
#include <QFileDialog>
#include <QPointer>
#include <QStandardPaths>

namespace zen::others {

QCoro::Task<PickedImage> FileDialogImagePicker::pickImage(ImageSource)
{
    // The dialog needs the widgets application that start-up makes; without one there is nothing to
    // show it on.
    if (!qobject_cast<QApplication *>(QCoreApplication::instance())) {
        qCCritical(lcUtil) << "FileDialogImagePicker: no widgets application to show the file dialog on";
        co_return PickedImage{PickedImage::Outcome::Failed, {}, QStringLiteral("the file chooser can't be opened.")};
    }
    QPointer<QFileDialog> dialog = new QFileDialog(nullptr, QStringLiteral("Choose a picture"),
                                                   QStandardPaths::writableLocation(QStandardPaths::PicturesLocation),
                                                   QStringLiteral("Images (*.png *.jpg *.jpeg *.webp *.gif *.bmp)"));
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setFileMode(QFileDialog::ExistingFile);
    dialog->setAcceptMode(QFileDialog::AcceptOpen);
    dialog->open();
    const int result = co_await qCoro(dialog.data(), &QFileDialog::finished);
    if (!dialog || result != QDialog::Accepted)
        co_return PickedImage{PickedImage::Outcome::Cancelled, {}, {}};
    const QStringList files = dialog->selectedFiles();
    co_return PickedImage{PickedImage::Outcome::Picked, files.value(0), {}};
}

} // namespace zen::others
